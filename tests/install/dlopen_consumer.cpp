// Loads libztrfx at run time, as a plugin host would, and runs one command
// through the entry function it looks up:
//   dlopen_consumer LIBRARY DocDirectory
// Exit status: the run's result & 0xFF, or 100 when the library cannot be
// loaded or lacks the entry function.

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) return 100;
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    return 100;
  }
  // int ztRFXDataMain(int, char**)
  using Entry = int (*)(int, char**);
  Entry entry = reinterpret_cast<Entry>(dlsym(library, "_Z13ztRFXDataMainiPPc"));
  if (!entry) {
    std::fprintf(stderr, "dlsym: %s\n", dlerror());
    return 100;
  }
  char* args[] = {argv[0], argv[2], nullptr};
  const int result = entry(2, args);
  dlclose(library);
  return result & 0xFF;
}
