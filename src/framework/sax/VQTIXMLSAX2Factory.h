#pragma once
// Creation of SAX2 readers: a factory is created for an implementation
// identifier, then gives as many readers as asked. The one implementation
// is CLSID_XML4C5_SAX, a reader over the expat parser.
//
//   VQTIXMLSAX2Factory_var factory;
//   if (CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX) >= 0) {
//     VQTISAXXMLReader_var reader;
//     if (factory->CreateXMLReader(reader) >= 0) ... reader->Parse(path) ...
//   }

#include "framework/sax/VQTBaseUnknown.h"
#include "framework/sax/VQTISAXXMLReader.h"

// Identifier of an implementation; two identifiers are the same when their
// names are equal.
struct VQTCLSID {
  const char* name;
};

extern const VQTCLSID CLSID_XML4C5_SAX;

class VQTIXMLSAX2Factory : public VQTBaseUnknown {
 public:
  // Sets `reader` to a new reader (namespace processing on, no validation,
  // no content handler). Negative on failure, `reader` then unset.
  virtual int CreateXMLReader(VQTISAXXMLReader_var& reader) = 0;
};

typedef VQTVar<VQTIXMLSAX2Factory> VQTIXMLSAX2Factory_var;

// Sets `factory` to a new factory for the implementation `clsid`. Returns 0;
// VQT_E_NOTIMPL (with a recorded error) for an unknown identifier, `factory`
// then unset.
int CreateVQTIXMLSAX2Factory(VQTIXMLSAX2Factory_var& factory, const VQTCLSID& clsid);
