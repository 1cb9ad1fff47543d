#pragma once
// Result codes of the framework components and the record of the last failure.
//
// Every component operation returns an int: 0 (or another non-negative value)
// on success, a negative code on failure. An operation that fails records an
// error object carrying a message text; the caller fetches it with
// VQTError::VQTGetLastError, uses it and releases it. The record holds the
// most recent failure until the next failure replaces it or
// VQTError::VQTCleanLastError forgets it. One record per thread.

#include "framework/VQTUnicodeString.h"
#include "framework/sax/VQTBaseUnknown.h"

constexpr int VQT_S_OK = 0;
constexpr int VQT_E_FAIL = -1;         // the operation failed (a parse error, an unreadable file)
constexpr int VQT_E_INVALIDARG = -2;   // an argument is null or out of range
constexpr int VQT_E_NOTIMPL = -3;      // unknown implementation identifier or feature
constexpr int VQT_E_OUTOFMEMORY = -4;  // a parser could not be allocated

class VQTError : public VQTBaseUnknown {
 public:
  VQTError(int result, const VQTUnicodeString& message) : m_result(result), m_message(message) {}

  int GetResult() const { return m_result; }
  const VQTUnicodeString& GetMessageText() const { return m_message; }

  // The error recorded for the failure `result`, with a reference the caller
  // must Release; null when `result` is not negative or nothing is recorded.
  // `reserved` is null.
  static VQTError* VQTGetLastError(int result, const void* reserved);
  // Forgets the recorded error.
  static void VQTCleanLastError();
  // Records a new error, replacing the previous one; returns `result`.
  static int VQTSetLastError(int result, const VQTUnicodeString& message);

 private:
  int m_result;
  VQTUnicodeString m_message;
};

typedef VQTVar<VQTError> VQTError_var;
