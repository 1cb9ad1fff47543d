/*
 * Both printers go through VQTPrintFormatted; the progress printer fills its %s with the run
 * context's current date stamp.
 */
#include "driver/ztRFXMessages.h"

#include "framework/VQTMessage.h"
#include "odb/ztODBContext.h"

void ztRFXPrintLine(FILE* stream, const char* format, const char* argument) {
  VQTPrintFormatted(stream, format, argument);
}

void ztRFXPrintProgress(const char* format) {
  VQTUnicodeString stamp;
  ztODBContext::GetDate(stamp);
  ztRFXPrintLine(stdout, format, stamp.ConvertToChar());
}
