/*
 * Routes each start tag of an object-index file to the record builder. Its qualified name is
 * looked up in a fixed table of element names and builder operations, and a match calls that
 * operation on the element's attributes while a scope on the workspace's arena is held. Unknown
 * names and missing attributes return 0.
 */
#include "ingest/IdxSAXHandler.h"

#include <string_view>

#include "odb/ztODBWorkspace.h"

namespace {

typedef int (OXMLToOCppTools::*BuilderOperation)(const VQTISAXAttributes_var&);

struct Dispatch {
  std::string_view name;
  BuilderOperation operation;
};

// Tried in this order; the first equal name wins.
const Dispatch kDispatch[] = {
    {"method", &OXMLToOCppTools::setMethod},
    {"class", &OXMLToOCppTools::setClass},
    {"function", &OXMLToOCppTools::setFunction},
    {"define", &OXMLToOCppTools::setDefine},
    {"data", &OXMLToOCppTools::setData},
    {"typedef", &OXMLToOCppTools::setTypedef},
    {"enum", &OXMLToOCppTools::setEnum},
    {"struct", &OXMLToOCppTools::setStruct},
    {"fw", &OXMLToOCppTools::setFw},
};

}  // namespace

int IdxSAXHandler::StartElement(const VQTUnicodeString&, const VQTUnicodeString&, const VQTUnicodeString& qName,
                                const VQTISAXAttributes_var& attributes) {
  // The shortest table name, "fw", has two bytes, so any shorter name returns before the arena
  // scope is opened.
  if (!attributes || qName.Size() < 2) return 0;
  std::string_view name = qName.View();
  // The records' texts live in their workspace's arena.
  ztODBArena::Scope arena(m_ws ? m_ws->GetArena() : nullptr);
  for (const Dispatch& d : kDispatch)
    if (name == d.name) return (m_builder.*d.operation)(attributes);
  return 0;
}
