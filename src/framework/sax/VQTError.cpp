#include "framework/sax/VQTError.h"

namespace {
// The handle gives the record back when the thread ends.
thread_local VQTError_var t_lastError;
}  // namespace

VQTError* VQTError::VQTGetLastError(int result, const void* /*reserved*/) {
  if (result >= 0 || t_lastError.IsNull()) return nullptr;
  t_lastError->AddRef();
  return t_lastError.Get();
}

void VQTError::VQTCleanLastError() { t_lastError.Reset(); }

int VQTError::VQTSetLastError(int result, const VQTUnicodeString& message) {
  try {
    t_lastError = VQTError_var::Adopt(new VQTError(result, message));
  } catch (...) {  // out of memory: the failure is still told by its result
    t_lastError.Reset();
  }
  return result;
}
