#include "driver/ztRFXEntry.h"

#include "driver/ztRFXCommandLine.h"
#include "odb/ztODBContext.h"

// For now a run is the two checks: the argument, then DocDirectory/_index.
int ztRFXDataMain(int argc, char* argv[]) {
  int result = analyzeCmd(argc, argv);
  if (result != 0) return result;
  VQTUnicodeString docDirectory(ztODBContext::GetOutputPath());
  return checkIndexDirectory(docDirectory);
}

int idlRFXDataMain(int argc, char* argv[]) {
  int result = idlanalyzeCmd(argc, argv);
  if (result != 0) return result;
  VQTUnicodeString docDirectory(ztODBContext::GetOutputPath());
  return idlcheckIndexDirectory(docDirectory);
}
