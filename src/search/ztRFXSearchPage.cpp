/*
 * Writes the search page's built-in assets into the search directory, one whole file each, and
 * prints any failure on standard error.
 */
#include "search/ztRFXSearchPage.h"

#include <cstdio>

#include "framework/VQTOutputFile.h"

bool ztRFXSaveSearchFile(const std::string& path, std::string_view text) {
  VQTOutputFile file;
  if (!file.Open(path.c_str())) return false;
  file.Out() << text;
  // The close result is checked too, so a write that fails only when the file is flushed still
  // counts as a failure.
  return file.Close() == 0;
}

bool ztRFXWriteSearchFile(const std::string& path, std::string_view text) {
  if (ztRFXSaveSearchFile(path, text)) return true;
  ztRFXSearchError("#Error cannot write ", path);
  return false;
}

void ztRFXSearchError(const char* what, const std::string& path) {
  fputs(what, stderr);
  fputs(path.c_str(), stderr);
  fputs(" \n", stderr);
  fflush(stderr);
}

int ztRFXWriteSearchPage(const std::string& searchDir) {
  for (size_t i = 0; i < kZtRFXSearchAssetCount; ++i) {
    const ztRFXSearchAsset& asset = kZtRFXSearchAssets[i];
    std::string_view bytes(reinterpret_cast<const char*>(asset.bytes), asset.size);
    // Stops at the first file that fails; the files written before it stay.
    if (!ztRFXWriteSearchFile(searchDir + "/" + asset.name, bytes)) return -1;
  }
  return 0;
}
