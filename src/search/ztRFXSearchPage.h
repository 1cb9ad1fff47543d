#pragma once
// The search page, its script and its style: the files of src/search/assets,
// built into the library, written unchanged into _search beside the index.

#include <cstddef>
#include <string>
#include <string_view>

struct ztRFXSearchAsset {
  const char* name;  // file name in _search
  const unsigned char* bytes;
  size_t size;
};

extern const ztRFXSearchAsset kZtRFXSearchAssets[];
extern const size_t kZtRFXSearchAssetCount;

// Writes `text` as the whole file `path` (created or truncated); false,
// printing nothing, when it cannot be.
bool ztRFXSaveSearchFile(const std::string& path, std::string_view text);

// Writes `text` as the whole file `path` (created or truncated); false, with
// "#Error cannot write PATH" on standard error, when it cannot be.
bool ztRFXWriteSearchFile(const std::string& path, std::string_view text);

// Prints `what`, `path` and " \n" on standard error, where the search prints
// its failures, and flushes.
void ztRFXSearchError(const char* what, const std::string& path);

// Writes every asset into `searchDir`. 0, or -1 when a file could not be
// written (the message names it on standard error).
int ztRFXWriteSearchPage(const std::string& searchDir);
