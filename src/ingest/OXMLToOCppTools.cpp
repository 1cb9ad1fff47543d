#include "ingest/OXMLToOCppTools.h"

#include "odb/ztODB.h"

namespace {

// One value buffer shared by every lookup: a lookup writes the value found
// (or empties it), and the operation copies what it needs before the next.
VQTUnicodeString s_value;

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

bool Present(const VQTISAXAttributes_var& attributes, const char* name) {
  return attributes->GetValue(name, s_value) == 0;
}

bool NonEmpty(const VQTISAXAttributes_var& attributes, const char* name) {
  return Present(attributes, name) && !s_value.IsEmpty();
}

unsigned int ReadUnsigned() {
  unsigned int n = 0;
  s_value.ConvertToNum(n, "%u");
  return n;
}

int ReadSigned() {
  int n = 0;
  s_value.ConvertToNum(n, "%d");
  return n;
}

void ReadId(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (Present(a, kId)) m->setId(ReadUnsigned());
}

void ReadPage(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (Present(a, kHtmlFileName)) m->SetHtmlFileName(s_value);
}

// Members other than classes are marked by the mere presence of the attribute.
void ReadDoublonIfPresent(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (Present(a, kDoublonFileName)) {
    m->SetContainDoublon(1);
    m->SetDoublonFName(s_value);
  }
}

void ReadAbstract(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (Present(a, kAbstract)) m->setAbstract(s_value);
}

void ReadDeprecatedIfPresent(const VQTISAXAttributes_var& a, ztODBFwMember* m) {
  if (Present(a, kDeprecated)) m->setDeprecatedTag(s_value);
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
  if (!Present(attributes, kName)) return nullptr;
  Record* record = new Record;
  record->SetName(s_value.ConvertToChar());
  record->SetFramework(m_currentFw);
  // The dictionaries get the full name, even one too long for the record.
  m_ws->AddMemberInHDico(s_value.ConvertToChar(), record);
  if (isClass) m_ws->AddClassInHDico(s_value.ConvertToChar(), record);
  return record;
}

int OXMLToOCppTools::setFw(const VQTISAXAttributes_var& a) {
  if (!m_ws || !a) return 0;
  if (!NonEmpty(a, kName)) return 0;
  ztODBFramework* fw = new ztODBFramework(m_ws);
  m_currentFw = fw;
  fw->SetName(s_value.ConvertToChar());
  m_ws->AppendInFrameworkList(fw);
  // The footer goes before the flag: an empty footer is rebuilt with the
  // flag left by the previous "fw" element.
  if (Present(a, kFooter)) ztODBContext::SetHtmlFooter(s_value);
  if (Present(a, kInNQ)) ztODBContext::SetInNQ(ReadSigned());
  if (Present(a, kMaskFw)) ztODBContext::SetMaskFw(ReadUnsigned());
  if (Present(a, kDepth)) ztODBContext::SetDepth(ReadSigned());
  if (Present(a, kHtmlProductID)) ztODBContext::SetProductID(s_value);
  return 0;
}

int OXMLToOCppTools::setClass(const VQTISAXAttributes_var& a) {
  ztODBClass* c = CreateMember<ztODBClass>(a, true);
  if (!c) return 0;
  if (Present(a, kFatherClass))
    c->SetFatherName(s_value.ConvertToChar());
  else
    m_ws->AppendToRootClass(c);
  if (Present(a, kNQCharacteristic)) c->AddCharacteristicFromXML(s_value);
  ReadId(a, c);
  ReadPage(a, c);
  // A class is marked only by a non-empty doublon file name.
  if (NonEmpty(a, kDoublonFileName)) {
    c->SetContainDoublon(1);
    c->SetDoublonFName(s_value);
  }
  ReadAbstract(a, c);
  if (NonEmpty(a, kDeprecated)) c->setDeprecatedTag(s_value);
  return 0;
}

int OXMLToOCppTools::setMethod(const VQTISAXAttributes_var& a) {
  ztODBMethod* m = CreateMember<ztODBMethod>(a, false);
  if (!m) return 0;
  ReadId(a, m);
  if (Present(a, kIsProperty)) m->setIsProperty(ReadUnsigned());
  ReadPage(a, m);
  ReadDoublonIfPresent(a, m);
  if (Present(a, kArgList)) m->SetArgList(s_value);
  ReadAbstract(a, m);
  ReadDeprecatedIfPresent(a, m);
  // Without a container name the method stays a global function.
  if (!NonEmpty(a, kContainerName)) return 0;
  m->SetContainerName(s_value);
  if (Present(a, kContainerType)) m->SetContainerType(s_value);
  return 0;
}

int OXMLToOCppTools::setFunction(const VQTISAXAttributes_var& a) {
  ztODBMethod* m = CreateMember<ztODBMethod>(a, false);
  if (!m) return 0;
  ReadId(a, m);
  ReadPage(a, m);
  ReadDoublonIfPresent(a, m);
  if (Present(a, kArgList)) m->SetArgList(s_value);
  ReadAbstract(a, m);
  ReadDeprecatedIfPresent(a, m);
  return 0;
}

int OXMLToOCppTools::setData(const VQTISAXAttributes_var& a) {
  ztODBData* d = CreateMember<ztODBData>(a, false);
  if (!d) return 0;
  if (NonEmpty(a, kContainer)) d->SetContainerName(s_value);
  ReadId(a, d);
  ReadPage(a, d);
  ReadDoublonIfPresent(a, d);
  if (Present(a, kContainerType)) d->SetContainerType(s_value);
  ReadAbstract(a, d);
  ReadDeprecatedIfPresent(a, d);
  return 0;
}

int OXMLToOCppTools::setEnum(const VQTISAXAttributes_var& a) {
  ztODBEnum* e = CreateMember<ztODBEnum>(a, false);
  if (!e) return 0;
  ReadCommonTail(a, e);
  if (!NonEmpty(a, kContainerName)) return 0;
  e->SetContainerName(s_value);
  if (Present(a, kContainerType)) e->SetContainerType(s_value);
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
