#include <ztrfx/ztrfx.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "driver/ztRFXEntryGuard.h"
#include "driver/ztRFXMessages.h"
#include "driver/ztRFXParseAndCreateNaviData.h"
#include "driver/ztRFXRunWorkspace.h"
#include "framework/VQTFileSystem.h"
#include "odb/ztODBContext.h"
#include "odb/ztODBWorkspace.h"
#include "search/ztRFXSearchIndex.h"
#include "search/ztRFXSearchPage.h"

// `ztRFXSearch [--idl] DocDirectory`: see ztrfx/ztrfx.h. The checks of the
// documentation directory, the scan and their messages are those of the
// other two commands; the _search directory follows the rules of _index.

namespace {

void PrintUsage() {
  const char* const lines[] = {
      "\n",
      "--------------------------------------------------\n",
      " USAGE\n",
      "    ztRFXSearch [--idl] DocDirectory\n",
      "    ztRFXSearch -h | --version\n",
      "--------------------------------------------------\n",
      " DESCRIPTION\n",
      "    Writes a search page for the API reference in DocDirectory:\n",
      "    DocDirectory/_search/search.htm, its script, style and index.\n",
      "    Reads the object-index files of DocDirectory/_xml/fwIdx.\n",
      "    _search is created; if it already exists it must be empty.\n",
      "    Open _search/search.htm in a browser, from disk or a web server;\n",
      "    search.htm?q=NAME opens with the results for NAME.\n",
      " OPTIONS\n",
      "    --idl      link results as idlRFXData's master index does\n",
      "               (default: as ztRFXData's)\n",
      "    -h         print this text\n",
      "    --version  print the version\n",
      " EXAMPLE\n",
      "    ztRFXSearch /WS/Doc/Generated/refman\n",
      "--------------------------------------------------\n",
  };
  for (const char* line : lines) {
    fputs(line, stdout);
    fflush(stdout);
  }
}

void Error(const char* format, const char* argument = nullptr) {
  ztRFXPrintLine(stderr, format, argument ? argument : "(null)");
}

// The documentation directory as the other two commands check it: it must
// resolve and be a directory; it is stored, as typed, in the run context.
int AcceptDocDirectory(const char* argument) {
  VQTUnicodeString path(argument);
  VQTUnicodeString* resolved = nullptr;
  if (VQTGetRealPath(path, resolved, 0) < 0 || !resolved) {
    Error("##Error: Error when getting RealPath %s\n", argument);
    delete resolved;
    PrintUsage();
    return 1;
  }
  delete resolved;
  if (!VQTIsDirectory(argument)) {
    Error("#error while open directory %s \n. See usage -h\n", argument);
    return 1;
  }
  int stored = ztODBContext::SetOutputPath(path);
  if (stored != 0) PrintUsage();  // the run context printed why
  return stored;
}

// _search must be absent (created when _xml/fwIdx exists) or empty; a
// non-empty one is left untouched.
int PrepareSearchDirectory(const std::string& searchDir) {
  VQTDirectory* listing = nullptr;
  if (VQTOpenDirectory(searchDir.c_str(), listing) >= 0) {
    VQTDirEntry entry;
    int endFlag = 0;
    int result = 0;
    while (VQTReadDirectory(listing, entry, endFlag) == 0 && !endFlag) {
      if (strcmp(entry.name, ".") == 0 || strcmp(entry.name, "..") == 0) continue;
      Error("#Error: the directory _search:%s is not empty. Please delete it\n", searchDir.c_str());
      result = 1;
      break;
    }
    VQTCloseDirectory(listing);
    return result;
  }
  VQTUnicodeString fwIdxDir;
  if (ztODBContext::GetOutputXMLFwIdxDir(fwIdxDir) != 0 || fwIdxDir.IsEmpty() ||
      !VQTIsDirectory(fwIdxDir.ConvertToChar())) {
    Error("_xml directory must exist\n");
    return 1;
  }
  if (VQTCreateDirectory(searchDir.c_str()) < 0) {
    Error("#Error while creating directory %s \n", searchDir.c_str());
    return 1;
  }
  return 0;
}

// The pages step: index, then the page and its script and style.
int WriteSearch(const VQTUnicodeString& docDirectory, ztODBWorkspace& ws, const ztRFXSearchFlavour& flavour) {
  VQTUnicodeString* resolved = nullptr;
  if (VQTGetRealPath(docDirectory, resolved, 0) != 0 || !resolved || !VQTIsDirectory(resolved->ConvertToChar())) {
    Error("#Error while open directory %s \n", resolved ? resolved->ConvertToChar() : docDirectory.ConvertToChar());
    delete resolved;
    return 1;
  }
  std::string searchDir = std::string(resolved->ConvertToChar()) + "/_search";
  delete resolved;
  if (!VQTIsDirectory(searchDir.c_str())) {
    Error("#Error while open _search directory %s \n", searchDir.c_str());
    return 1;
  }
  ztRFXPrintProgress("## start step: writing SearchIndex at %s \n");
  int result = ztRFXWriteSearchIndex(searchDir, ws, flavour);
  if (result == 0) result = ztRFXWriteSearchPage(searchDir);
  ztRFXPrintProgress("## end   step: writing SearchIndex at %s \n\n");
  return result == 0 ? 0 : 1;
}

// One run: the arguments, the checks, the scan, then the search.
int RunSearch(int argc, char* argv[]) {
  int next = 1;
  const ztRFXSearchFlavour* flavour = &kZtRFXSearchCpp;
  if (argc >= 2 && argv && argv[1]) {
    if (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0) {
      PrintUsage();
      return 0;
    }
    if (strcmp(argv[1], "--version") == 0) {
      char version[48];
      snprintf(version, sizeof version, "%d.%d.%d", ZTRFX_VERSION_MAJOR, ZTRFX_VERSION_MINOR, ZTRFX_VERSION_PATCH);
      ztRFXPrintLine(stdout, "ztRFXSearch %s\n", version);
      return 0;
    }
    if (strcmp(argv[1], "--idl") == 0) {
      flavour = &kZtRFXSearchIdl;
      next = 2;
    }
  }
  if (argc - next != 1 || !argv || !argv[next]) {
    Error("##Error: ztRFXSearch requires one argument \n");
    PrintUsage();
    return 1;
  }
  int result = AcceptDocDirectory(argv[next]);
  if (result != 0) return result;
  VQTUnicodeString docDirectory(ztODBContext::GetOutputPath());
  std::string searchDir = std::string(docDirectory.ConvertToChar()) + "/_search";
  result = PrepareSearchDirectory(searchDir);
  if (result != 0) return result;

  return ztRFXScanThenWrite(docDirectory, [&](ztODBWorkspace& ws) { return WriteSearch(docDirectory, ws, *flavour); });
}

}  // namespace

// The library boundary, as for the other two commands (ztRFXEntryGuard.h).
int ztRFXSearchMain(int argc, char* argv[]) {
  return ztRFXGuardedRun([&] { return RunSearch(argc, argv); });
}
