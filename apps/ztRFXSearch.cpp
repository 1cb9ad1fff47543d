#include <ztrfx/ztrfx.h>

// The exit status is the run's result in one byte (-1 gives 255).
int main(int argc, char* argv[]) { return ztRFXSearchMain(argc, argv) & 0xFF; }
