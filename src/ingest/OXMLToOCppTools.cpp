#include "ingest/OXMLToOCppTools.h"

#include "odb/ztODB.h"

namespace {

const char* const kName = "name";
const char* const kId = "id";
const char* const kHtmlFileName = "htmlFileName";
const char* const kDoublonFileName = "doublonFileName";
const char* const kAbstract = "abstract";
const char* const kDeprecated = "deprecated";
const char* const kArgList = "argList";
const char* const kIsProperty = "isProperty";
const char* const kContainerName = "containerName";
const char* const kContainer = "container";
const char* const kContainerType = "containerType";
const char* const kFatherClass = "fatherClass";
const char* const kNQCharacteristic = "NQCharacteristic";
const char* const kFooter = "footer";
const char* const kInNQ = "inNQ";
const char* const kMaskFw = "maskFw";
const char* const kDepth = "depth";
const char* const kHtmlProductID = "htmlProductID";

// An attribute's value where the parser holds it (no copy): null when the
// attribute is absent, valid during the element's event.
const char* Find(const VQTISAXAttributes_var& attributes, const char* name) { return attributes->Find(name); }

bool NonEmpty(const char* value) { return value && value[0] != '\0'; }

// One buffer for the values that go through the framework's conversions.
VQTUnicodeString s_value;

VQTUnicodeString& Held(const char* value) {
  s_value = value;
  return s_value;
}

unsigned int ReadUnsigned(const char* value) {
  unsigned int n = 0;
  Held(value).ConvertToNum(n, "%u");
  return n;
}

int ReadSigned(const char* value) {
  int n = 0;
  Held(value).ConvertToNum(n, "%d");
  return n;
}

void ReadId(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (const char* v = Find(a, kId)) m->setId(ReadUnsigned(v));
}

void ReadPage(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (const char* v = Find(a, kHtmlFileName)) m->SetHtmlFileName(v);
}

// Members other than classes are marked by the mere presence of the attribute.
void ReadDoublonIfPresent(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (const char* v = Find(a, kDoublonFileName)) {
    m->SetContainDoublon(1);
    m->SetDoublonFName(v);
  }
}

void ReadAbstract(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (const char* v = Find(a, kAbstract)) m->setAbstract(v);
}

void ReadDeprecatedIfPresent(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (const char* v = Find(a, kDeprecated)) m->setDeprecatedTag(v);
}

// id, page, doublon, abstract, deprecated: the common tail of most elements.
void ReadCommonTail(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  ReadId(a, m);
  ReadPage(a, m);
  ReadDoublonIfPresent(a, m);
  ReadAbstract(a, m);
  ReadDeprecatedIfPresent(a, m);
}

}  // namespace

OXMLToOCppTools::~OXMLToOCppTools() {
  m_ws = nullptr;
  m_currentFw = nullptr;
}

template <class Record>
Record* OXMLToOCppTools::CreateMember(const VQTISAXAttributes_var& attributes, bool isClass) {
  if (!m_ws || !m_currentFw || !attributes) return nullptr;
  const char* name = Find(attributes, kName);
  if (!name) return nullptr;
  Record* record = new Record;
  record->SetName(name);
  record->SetFramework(m_currentFw);
  // The dictionaries get the full name, even one too long for the record.
  m_ws->AddMemberInHDico(name, record);
  if (isClass) m_ws->AddClassInHDico(name, record);
  return record;
}

int OXMLToOCppTools::setFw(const VQTISAXAttributes_var& a) {
  if (!m_ws || !a) return 0;
  const char* name = Find(a, kName);
  if (!NonEmpty(name)) return 0;
  ztODBFramework* fw = new ztODBFramework(m_ws);
  m_currentFw = fw;
  fw->SetName(name);
  m_ws->AppendInFrameworkList(fw);
  // The footer goes before the flag: an empty footer is rebuilt with the
  // flag left by the previous "fw" element.
  if (const char* v = Find(a, kFooter)) ztODBContext::SetHtmlFooter(Held(v));
  if (const char* v = Find(a, kInNQ)) ztODBContext::SetInNQ(ReadSigned(v));
  if (const char* v = Find(a, kMaskFw)) ztODBContext::SetMaskFw(ReadUnsigned(v));
  if (const char* v = Find(a, kDepth)) ztODBContext::SetDepth(ReadSigned(v));
  if (const char* v = Find(a, kHtmlProductID)) ztODBContext::SetProductID(Held(v));
  return 0;
}

int OXMLToOCppTools::setClass(const VQTISAXAttributes_var& a) {
  ztODBClass* c = CreateMember<ztODBClass>(a, true);
  if (!c) return 0;
  if (const char* v = Find(a, kFatherClass))
    c->SetFatherName(v);
  else
    m_ws->AppendToRootClass(c);
  if (const char* v = Find(a, kNQCharacteristic)) c->AddCharacteristicFromXML(Held(v));
  ReadId(a, c);
  ReadPage(a, c);
  // A class is marked only by a non-empty doublon file name.
  const char* doublon = Find(a, kDoublonFileName);
  if (NonEmpty(doublon)) {
    c->SetContainDoublon(1);
    c->SetDoublonFName(doublon);
  }
  ReadAbstract(a, c);
  const char* deprecated = Find(a, kDeprecated);
  if (NonEmpty(deprecated)) c->setDeprecatedTag(deprecated);
  return 0;
}

int OXMLToOCppTools::setMethod(const VQTISAXAttributes_var& a) {
  ztODBMethod* m = CreateMember<ztODBMethod>(a, false);
  if (!m) return 0;
  ReadId(a, m);
  if (const char* v = Find(a, kIsProperty)) m->setIsProperty(ReadUnsigned(v));
  ReadPage(a, m);
  ReadDoublonIfPresent(a, m);
  if (const char* v = Find(a, kArgList)) m->SetArgList(v);
  ReadAbstract(a, m);
  ReadDeprecatedIfPresent(a, m);
  // Without a container name the method stays a global function.
  const char* container = Find(a, kContainerName);
  if (!NonEmpty(container)) return 0;
  m->SetContainerName(container);
  if (const char* v = Find(a, kContainerType)) m->SetContainerType(v);
  return 0;
}

int OXMLToOCppTools::setFunction(const VQTISAXAttributes_var& a) {
  ztODBMethod* m = CreateMember<ztODBMethod>(a, false);
  if (!m) return 0;
  ReadId(a, m);
  ReadPage(a, m);
  ReadDoublonIfPresent(a, m);
  if (const char* v = Find(a, kArgList)) m->SetArgList(v);
  ReadAbstract(a, m);
  ReadDeprecatedIfPresent(a, m);
  return 0;
}

int OXMLToOCppTools::setData(const VQTISAXAttributes_var& a) {
  ztODBData* d = CreateMember<ztODBData>(a, false);
  if (!d) return 0;
  const char* container = Find(a, kContainer);
  if (NonEmpty(container)) d->SetContainerName(container);
  ReadId(a, d);
  ReadPage(a, d);
  ReadDoublonIfPresent(a, d);
  if (const char* v = Find(a, kContainerType)) d->SetContainerType(v);
  ReadAbstract(a, d);
  ReadDeprecatedIfPresent(a, d);
  return 0;
}

int OXMLToOCppTools::setEnum(const VQTISAXAttributes_var& a) {
  ztODBEnum* e = CreateMember<ztODBEnum>(a, false);
  if (!e) return 0;
  ReadCommonTail(a, e);
  const char* container = Find(a, kContainerName);
  if (!NonEmpty(container)) return 0;
  e->SetContainerName(container);
  if (const char* v = Find(a, kContainerType)) e->SetContainerType(v);
  return 0;
}

int OXMLToOCppTools::setDefine(const VQTISAXAttributes_var& a) {
  if (ztODBDefine* d = CreateMember<ztODBDefine>(a, false)) ReadCommonTail(a, d);
  return 0;
}

int OXMLToOCppTools::setStruct(const VQTISAXAttributes_var& a) {
  if (ztODBStruct* s = CreateMember<ztODBStruct>(a, false)) ReadCommonTail(a, s);
  return 0;
}

int OXMLToOCppTools::setTypedef(const VQTISAXAttributes_var& a) {
  if (ztODBTypedef* t = CreateMember<ztODBTypedef>(a, false)) ReadCommonTail(a, t);
  return 0;
}
