#pragma once
// libztrfx: the navigation pages of an API reference, read from the
// object-index XML files of a documentation directory.
//
// Each entry function runs one whole command from its argument vector, as the
// programs ztRFXData, idlRFXData and ztRFXSearch do: argv[0] (the command
// name) is not read, argv[1] is the documentation directory DocDirectory; the
// pages are written into DocDirectory/_index (DocDirectory/_search for the
// search), which must be absent or empty. A run
// prints its progress lines and messages on standard output and standard
// error, and returns one of the results below.
//
// A run is single-threaded and keeps its settings in process-wide statics:
// run one command at a time per process. Each call starts from a clean
// state: the settings an earlier call read (output path, footer, flags,
// mask, depth, product identifier) are put back to their initial values
// first, so a second call reads its own directory. No exception leaves a
// call: one that stops the run prints "##Error: out of memory"
// (std::bad_alloc) or "##Error: unexpected failure" (any other) on standard
// error and gives ZTRFX_FAILURE.
//
//   #include <ztrfx/ztrfx.h>
//   int main(int argc, char* argv[]) { return ztRFXDataMain(argc, argv) & 0xFF; }

// The version of these declarations; CMake reads the project version from
// these three lines.
#define ZTRFX_VERSION_MAJOR 1
#define ZTRFX_VERSION_MINOR 0
#define ZTRFX_VERSION_PATCH 0
#define ZTRFX_VERSION ((ZTRFX_VERSION_MAJOR * 10000) + (ZTRFX_VERSION_MINOR * 100) + ZTRFX_VERSION_PATCH)

// Marks what the library exports; everything else stays inside it. A static
// build of the library is used with ZTRFX_STATIC defined (its CMake package
// and ztrfx.pc define it).
#if defined(ZTRFX_STATIC)
#define ZTRFX_API
#elif defined(__GNUC__)
#define ZTRFX_API __attribute__((visibility("default")))
#else
#define ZTRFX_API
#endif

// Results of the entry functions. The programs exit with the result & 0xFF.
enum ztRFXResult : int {
  ZTRFX_SUCCESS = 0,         // every page and jslink.js were written
  ZTRFX_FAILURE = 1,         // a detected failure, named in a message
  ZTRFX_PARSE_FAILURE = -1,  // an object-index file could not be parsed
};

// The C++ reference: `ztRFXData DocDirectory`.
ZTRFX_API int ztRFXDataMain(int argc, char* argv[]);

// The IDL reference: `idlRFXData DocDirectory`.
ZTRFX_API int idlRFXDataMain(int argc, char* argv[]);

// The search page: `ztRFXSearch [--idl] DocDirectory` writes
// DocDirectory/_search (absent or empty) from the same object-index files,
// its results linked as the master index of ztRFXData (or, with --idl, of
// idlRFXData) links them; _index is neither read nor written. "-h" and
// "--version" print on standard output and give ZTRFX_SUCCESS.
ZTRFX_API int ztRFXSearchMain(int argc, char* argv[]);
