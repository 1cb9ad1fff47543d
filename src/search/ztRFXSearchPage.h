#pragma once
// The search page, its script and its style: the files of src/search/assets,
// built into the library, written unchanged into _search beside the index.

#include <cstddef>
#include <string>

struct ztRFXSearchAsset {
  const char* name;  // file name in _search
  const unsigned char* bytes;
  size_t size;
};

extern const ztRFXSearchAsset kZtRFXSearchAssets[];
extern const size_t kZtRFXSearchAssetCount;

// Writes every asset into `searchDir`. 0, or -1 when a file could not be
// written (the message names it on standard error).
int ztRFXWriteSearchPage(const std::string& searchDir);
