#pragma once
// What the ingest tests share: attribute lists built in test code, a dump of
// everything the ingest put into a workspace and the run context, and a parse
// of one file through the factory, a reader and a fresh IdxSAXHandler.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/sax/VQTISAXAttributes.h"
#include "framework/sax/VQTIXMLSAX2Factory.h"
#include "ingest/IdxSAXHandler.h"
#include "odb/ztODB.h"

namespace ingesttest {

// The attributes of one start tag, in the order written: an attribute handle
// over a private name/value array.
class Attrs {
 public:
  Attrs(std::initializer_list<std::pair<std::string, std::string>> pairs) : Attrs(std::vector(pairs)) {}
  explicit Attrs(std::vector<std::pair<std::string, std::string>> pairs) : m_pairs(std::move(pairs)) {
    for (const auto& p : m_pairs) {
      m_array.push_back(p.first.c_str());
      m_array.push_back(p.second.c_str());
    }
    m_array.push_back(nullptr);
    m_handle = VQTISAXAttributes_var::Adopt(new VQTISAXAttributes(m_array.data()));
  }
  Attrs(const Attrs&) = delete;
  Attrs& operator=(const Attrs&) = delete;

  const VQTISAXAttributes_var& handle() const { return m_handle; }
  operator const VQTISAXAttributes_var&() const { return m_handle; }  // NOLINT: passed straight to the builder
  const std::vector<std::pair<std::string, std::string>>& pairs() const { return m_pairs; }

 private:
  std::vector<std::pair<std::string, std::string>> m_pairs;
  std::vector<const char*> m_array;
  VQTISAXAttributes_var m_handle;
};

inline std::string Quoted(const char* text) { return text ? "'" + std::string(text) + "'" : "null"; }

inline bool IsRootChild(ztODBWorkspace& ws, const ztODBFwMember* m) {
  VQTListPtrztODBFwMember* list = ws.GetRootClass()->GetDerivedClassList();
  for (int i = 1; i <= list->Size(); ++i)
    if (list->Get(i) == m) return true;
  return false;
}

// One line for a record: type word and kind code, name, framework, then only
// the fields that differ from a new record's, in a fixed order. The key it is
// filed under is shown when it is not the record's name.
inline std::string DumpRecord(ztODBWorkspace& ws, const std::string& key, const ztODBFwMember* m) {
  std::string line = std::string(m->GetType()) + "/" + std::to_string(m->GetMType()) + " '" + m->GetName() + "'";
  if (key != m->GetName()) line += " key='" + key + "'";
  line += " fw=" + (m->GetFramework() ? Quoted(m->GetFramework()->GetName()) : std::string("none"));
  if (m->Id() != 0) line += " id=" + std::to_string(m->Id());
  if (!m->HtmlFileNameView().empty()) line += " html='" + std::string(m->HtmlFileNameView()) + "'";
  if (m->containDoublon()) line += " doublon=" + std::to_string(m->containDoublon());
  if (!m->getDoublonFName().IsEmpty()) line += " doublonFile='" + std::string(m->getDoublonFName().View()) + "'";
  if (!m->AbstractView().empty()) line += " abstract='" + std::string(m->AbstractView()) + "'";
  if (!m->DeprecatedTagView().empty()) line += " deprecated='" + std::string(m->DeprecatedTagView()) + "'";
  if (auto* c = dynamic_cast<const ztODBClass*>(m)) {
    if (IsRootChild(ws, c)) line += " root";
    if (c->GetFatherName()[0]) line += " father='" + std::string(c->GetFatherName()) + "'";
    if (c->GetCharacteristics()) line += " chars=" + std::to_string(c->GetCharacteristics());
  } else if (auto* f = dynamic_cast<const ztODBMethod*>(m)) {
    if (f->IsProperty()) line += " property=" + std::to_string(f->IsProperty());
    if (!f->ArgListView().empty()) line += " args='" + std::string(f->ArgListView()) + "'";
    if (f->GetContainerName()) line += " containerName=" + Quoted(f->GetContainerName());
    if (f->GetContainerType()) line += " containerType=" + Quoted(f->GetContainerType());
  } else if (auto* d = dynamic_cast<const ztODBData*>(m)) {
    if (d->GetContainerName()) line += " containerName=" + Quoted(d->GetContainerName());
    if (d->GetContainerType()) line += " containerType=" + Quoted(d->GetContainerType());
  } else if (auto* e = dynamic_cast<const ztODBEnum*>(m)) {
    if (e->GetContainerName()) line += " containerName=" + Quoted(e->GetContainerName());
    if (e->GetContainerType()) line += " containerType=" + Quoted(e->GetContainerType());
  }
  return line;
}

// The records in filing order (the member dictionary's own order), one line each.
inline std::vector<std::string> DumpMembers(ztODBWorkspace& ws) {
  std::vector<std::string> lines;
  VQTUnicodeString key;
  VQTUnicodeString previous;
  const VQTUnicodeString* from = nullptr;
  while (void* value = ws.GetHDicoOfMember()->Next(from, key)) {
    lines.push_back(DumpRecord(ws, std::string(key.View()), static_cast<const ztODBFwMember*>(value)));
    previous = key;
    from = &previous;
  }
  return lines;
}

inline std::vector<std::string> FrameworkNames(ztODBWorkspace& ws) {
  std::vector<std::string> names;
  for (int i = 1; i <= ws.GetFwList()->Size(); ++i) names.push_back(ws.GetFwList()->Get(i)->GetName());
  return names;
}

// The run settings a "fw" element can change.
inline std::string DumpSettings() {
  return "footer='" + std::string(ztODBContext::GetHtmlFooter().View()) +
         "' inNQ=" + std::to_string(ztODBContext::GetInNQ()) +
         " mask=" + std::to_string(ztODBContext::GetMaskFrameworks()) +
         " depth=" + std::to_string(ztODBContext::GetDepth()) + " product='" +
         std::string(ztODBContext::GetProductID().View()) + "'";
}

// Everything the ingest leaves behind: frameworks, records, class dictionary
// size and run settings.
inline std::string DumpAll(ztODBWorkspace& ws) {
  std::string out;
  for (const std::string& fw : FrameworkNames(ws)) out += "fw '" + fw + "'\n";
  for (const std::string& line : DumpMembers(ws)) out += line + "\n";
  out += "classes=" + std::to_string(ws.GetHDicoOfClass()->Size()) + "\n";
  out += DumpSettings() + "\n";
  return out;
}

// Parses `path` into `ws` the way the scan does (fresh handler, namespaces
// on, no validation), reading the file `chunk` bytes at a time (0: the
// reader's default). Returns the parse result.
inline int ParseInto(const std::string& path, ztODBWorkspace& ws, size_t chunk = 0) {
  VQTIXMLSAX2Factory_var factory;
  int hr = CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX);
  if (hr < 0) return hr;
  VQTISAXXMLReader_var reader;
  hr = factory->CreateXMLReader(reader);
  if (hr < 0) return hr;
  IdxSAXHandler* handler = new IdxSAXHandler;
  handler->setWs(&ws);
  VQTISAXContentHandler_var contentHandler = handler;
  handler->Release();
  reader->SetContentHandler(contentHandler);
  reader->SetFeature(VQTSAXXMLReaderOptions::ValidationFeature, false);
  reader->SetFeature(VQTSAXXMLReaderOptions::NamespacesFeature, true);
  if (chunk) reader->SetReadChunkSize(chunk);
  return reader->Parse(VQTUnicodeString(path.c_str()));
}

}  // namespace ingesttest
