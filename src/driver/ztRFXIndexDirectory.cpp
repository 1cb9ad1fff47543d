#include <cstring>

#include "driver/ztRFXCheckFlavour.h"
#include "driver/ztRFXCommandLine.h"
#include "framework/VQTFileSystem.h"
#include "odb/ztODBContext.h"

namespace {

// 1 (with the message) at the first entry other than "." and ".."; the
// listing is closed either way and nothing in it is touched.
int RefuseNonEmpty(const ztRFXCheckFlavour& flavour, VQTDirectory* listing, const VQTUnicodeString& indexDir) {
  int result = 0;
  VQTDirEntry entry;
  int endFlag = 0;
  while (VQTReadDirectory(listing, entry, endFlag) == 0 && !endFlag) {
    if (strcmp(entry.name, ".") == 0 || strcmp(entry.name, "..") == 0) continue;
    ztRFXPrintError(flavour, "#Error le directory _index:%s already existe. Please delete it\n",
                    indexDir.ConvertToChar());
    result = 1;
    break;
  }
  VQTCloseDirectory(listing);
  return result;
}

int CheckIndexDirectory(const ztRFXCheckFlavour& flavour, VQTUnicodeString& docDirectory) {
  VQTUnicodeString indexDir(docDirectory);
  if (VQTMakePath(indexDir, "_index") < 0) {
    ztRFXPrintError(flavour, "#Error: cannot create _index path\n");
    return 1;
  }

  VQTDirectory* listing = nullptr;
  if (VQTOpenDirectory(indexDir.ConvertToChar(), listing) >= 0) return RefuseNonEmpty(flavour, listing, indexDir);

  // No _index yet: it is created only for a directory that holds object-index
  // files, so a mistyped path never gets an _index of its own.
  VQTUnicodeString fwIdxDir;
  if (ztODBContext::GetOutputXMLFwIdxDir(fwIdxDir) != 0 || fwIdxDir.IsEmpty() ||
      !VQTIsDirectory(fwIdxDir.ConvertToChar())) {
    ztRFXPrintError(flavour, "_xml directory must exist\n");
    return 1;
  }
  if (VQTCreateDirectory(indexDir.ConvertToChar()) < 0) {
    ztRFXPrintError(flavour, "#Error while creating directory %s \n", indexDir.ConvertToChar());
    return 1;
  }
  return 0;
}

}  // namespace

int checkIndexDirectory(VQTUnicodeString& docDirectory) { return CheckIndexDirectory(kCppCheckFlavour, docDirectory); }

int idlcheckIndexDirectory(VQTUnicodeString& docDirectory) {
  return CheckIndexDirectory(kIdlCheckFlavour, docDirectory);
}
