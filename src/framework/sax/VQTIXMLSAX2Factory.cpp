/*
 * Creates SAX2 factories by implementation name; the one name accepted gets a factory whose
 * readers come from VQTCreateExpatSAXReader, and every failure is recorded through
 * VQTSetLastError.
 */
#include "framework/sax/VQTIXMLSAX2Factory.h"

#include <cstring>
#include <new>

#include "framework/sax/VQTError.h"
#include "framework/sax/VQTExpatSAXReader.h"

const VQTCLSID CLSID_XML4C5_SAX = {"VQT.XML4C5.SAX"};

namespace {

class VQTExpatSAX2Factory final : public VQTIXMLSAX2Factory {
 public:
  int CreateXMLReader(VQTISAXXMLReader_var& reader) override {
    // Adopt takes over the one reference the new reader already holds, so none is added.
    reader = VQTISAXXMLReader_var::Adopt(VQTCreateExpatSAXReader());
    if (reader.IsNull())
      return VQTError::VQTSetLastError(VQT_E_OUTOFMEMORY, "cannot create a SAX2 reader: out of memory");
    return VQT_S_OK;
  }
};

}  // namespace

int CreateVQTIXMLSAX2Factory(VQTIXMLSAX2Factory_var& factory, const VQTCLSID& clsid) {
  // Cleared first so that `factory` is unset on each failure path below.
  factory.Reset();
  // Names are compared by content, so a copied identifier matches too.
  if (!clsid.name || std::strcmp(clsid.name, CLSID_XML4C5_SAX.name) != 0) {
    VQTUnicodeString message("no SAX2 parser implementation named ");
    message.Append(clsid.name ? clsid.name : "(null)");
    return VQTError::VQTSetLastError(VQT_E_NOTIMPL, message);
  }
  // With nothrow, a failed allocation yields null instead of throwing.
  factory = VQTIXMLSAX2Factory_var::Adopt(new (std::nothrow) VQTExpatSAX2Factory);
  if (factory.IsNull())
    return VQTError::VQTSetLastError(VQT_E_OUTOFMEMORY, "cannot create a SAX2 factory: out of memory");
  return VQT_S_OK;
}
