#include "driver/ztRFXMessages.h"

#include "odb/ztODBContext.h"

void ztRFXPrintLine(FILE* stream, const char* format, const char* argument) {
  // The formats are the program's own, each with at most one %s.
  fprintf(stream, format, argument ? argument : "");
  fflush(stream);
}

void ztRFXPrintProgress(const char* format) {
  VQTUnicodeString stamp;
  ztODBContext::GetDate(stamp);
  ztRFXPrintLine(stdout, format, stamp.ConvertToChar());
}
