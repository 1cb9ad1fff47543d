#pragma once
// The SAX2 reader over expat, behind CLSID_XML4C5_SAX. Only the factory
// creates it; callers see VQTISAXXMLReader.

#include "framework/sax/VQTISAXXMLReader.h"

// A new reader holding one reference for the caller; null without memory.
VQTISAXXMLReader* VQTCreateExpatSAXReader();
