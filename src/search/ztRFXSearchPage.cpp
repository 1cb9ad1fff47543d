#include "search/ztRFXSearchPage.h"

#include <cstdio>

#include "framework/VQTFileSystem.h"

int ztRFXWriteSearchPage(const std::string& searchDir) {
  for (size_t i = 0; i < kZtRFXSearchAssetCount; ++i) {
    const ztRFXSearchAsset& asset = kZtRFXSearchAssets[i];
    std::string path = searchDir + "/" + asset.name;
    VQTFileDescriptor fd;
    size_t written = 0;
    bool ok = VQTFOpen(path.c_str(), "wb", &fd) >= 0;
    if (ok) {
      ok = VQTFWrite(fd, asset.bytes, asset.size, &written) >= 0 && written == asset.size;
      ok = VQTFClose(fd) >= 0 && ok;
    }
    if (!ok) {
      fprintf(stderr, "#Error cannot write %s \n", path.c_str());
      fflush(stderr);
      return -1;
    }
  }
  return 0;
}
