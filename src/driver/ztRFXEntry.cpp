#include "driver/ztRFXEntry.h"

// Placeholder until the run driver lands.
int ztRFXDataMain(int, char*[]) { return 1; }
int idlRFXDataMain(int, char*[]) { return 1; }
