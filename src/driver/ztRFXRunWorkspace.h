#pragma once
// One run's workspace, as every command makes it: registered as the run's
// (ztODBContext), filled by the scan of the documentation directory, handed
// to the command's writer when the scan succeeded, its records freed on the
// run's threads at the end. The registration goes however the call leaves.

#include "driver/ztRFXParseAndCreateNaviData.h"
#include "driver/ztRFXThreads.h"
#include "framework/VQTUnicodeString.h"
#include "odb/ztODBContext.h"
#include "odb/ztODBWorkspace.h"

// The scan's result, or write(ws)'s when the scan succeeded.
template <class Write>
int ztRFXScanThenWrite(VQTUnicodeString& docDirectory, Write write) {
  ztODBWorkspace ws("root");
  struct Registration {
    explicit Registration(ztODBWorkspace* w) { ztODBContext::SetWs(w); }
    ~Registration() { ztODBContext::SetWs(nullptr); }
  } registration(&ws);
  ztRFXParseAndCreateNaviData driver;
  int result = driver.start(docDirectory, ws);
  if (result == 0) result = write(ws);
  ws.FreeMembers(ztRFXThreadCount());
  return result;
}
