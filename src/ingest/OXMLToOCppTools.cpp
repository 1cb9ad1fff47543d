#include "ingest/OXMLToOCppTools.h"

#include <initializer_list>
#include <memory>
#include <string_view>

#include "odb/ztODB.h"

namespace {

// Every attribute the builder reads.
enum Attr {
  kName,
  kId,
  kHtmlFileName,
  kDoublonFileName,
  kAbstract,
  kDeprecated,
  kArgList,
  kIsProperty,
  kContainerName,
  kContainer,
  kContainerType,
  kFatherClass,
  kNQCharacteristic,
  kFooter,
  kInNQ,
  kMaskFw,
  kDepth,
  kHtmlProductID,
  kAttrCount
};

const std::string_view kAttrNames[kAttrCount] = {
    "name",          "id",          "htmlFileName",     "doublonFileName", "abstract",
    "deprecated",    "argList",     "isProperty",       "containerName",   "container",
    "containerType", "fatherClass", "NQCharacteristic", "footer",          "inNQ",
    "maskFw",        "depth",       "htmlProductID",
};

// The values of the attributes an operation reads, found in one pass over
// the element's attributes and held where the parser holds them (no copy):
// null for an absent attribute, valid during the element's event. `wanted`
// lists them in the order elements usually carry them.
class ElementValues {
 public:
  ElementValues(const VQTISAXAttributes_var& attributes, std::initializer_list<Attr> wanted) {
    std::string_view names[kAttrCount];
    const char* found[kAttrCount];
    size_t n = 0;
    for (Attr a : wanted)
      if (n < kAttrCount) names[n++] = kAttrNames[a];
    attributes->FindAll(names, n, found);
    for (size_t i = 0; i < n; ++i) m_values[wanted.begin()[i]] = found[i];
  }
  const char* operator[](Attr a) const { return m_values[a]; }

 private:
  const char* m_values[kAttrCount] = {};
};

bool NonEmpty(const char* value) { return value && value[0] != '\0'; }

// One buffer for the values that go through the framework's conversions
// (one per thread: files may be read on several threads at once).
thread_local VQTUnicodeString s_value;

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

void ReadId(const ElementValues& v, ztODBFwMember* m) {
  if (v[kId]) m->setId(ReadUnsigned(v[kId]));
}

void ReadPage(const ElementValues& v, ztODBFwMember* m) {
  if (v[kHtmlFileName]) m->SetHtmlFileName(v[kHtmlFileName]);
}

// Members other than classes are marked by the mere presence of the attribute.
void ReadDoublonIfPresent(const ElementValues& v, ztODBFwMember* m) {
  if (v[kDoublonFileName]) {
    m->SetContainDoublon(1);
    m->SetDoublonFName(v[kDoublonFileName]);
  }
}

void ReadAbstract(const ElementValues& v, ztODBFwMember* m) {
  if (v[kAbstract]) m->setAbstract(v[kAbstract]);
}

void ReadDeprecatedIfPresent(const ElementValues& v, ztODBFwMember* m) {
  if (v[kDeprecated]) m->setDeprecatedTag(v[kDeprecated]);
}

// id, page, doublon, abstract, deprecated: the common tail of most elements.
void ReadCommonTail(const ElementValues& v, ztODBFwMember* m) {
  ReadId(v, m);
  ReadPage(v, m);
  ReadDoublonIfPresent(v, m);
  ReadAbstract(v, m);
  ReadDeprecatedIfPresent(v, m);
}

}  // namespace

OXMLToOCppTools::~OXMLToOCppTools() {
  m_ws = nullptr;
  m_currentFw = nullptr;
}

template <class Record>
Record* OXMLToOCppTools::CreateMember(const char* name, bool isClass) {
  if (!m_ws || !m_currentFw || !name) return nullptr;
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
  ElementValues v(a, {kName, kHtmlProductID, kDepth, kFooter, kInNQ, kMaskFw});
  if (!NonEmpty(v[kName])) return 0;
  // Owned here until the workspace's list holds it (an allocation may fail between).
  auto owned = std::make_unique<ztODBFramework>(m_ws);
  owned->SetName(v[kName]);
  m_ws->AppendInFrameworkList(owned.get());
  ztODBFramework* fw = owned.release();
  m_currentFw = fw;
  // The footer goes before the flag: an empty footer is rebuilt with the
  // flag left by the previous "fw" element.
  if (m_settings) {
    if (v[kFooter]) m_settings->SetHtmlFooter(v[kFooter]);
    if (v[kInNQ]) m_settings->SetInNQ(ReadSigned(v[kInNQ]));
    if (v[kMaskFw]) m_settings->SetMaskFw(ReadUnsigned(v[kMaskFw]));
    if (v[kDepth]) m_settings->SetDepth(ReadSigned(v[kDepth]));
    if (v[kHtmlProductID]) m_settings->SetProductID(v[kHtmlProductID]);
    return 0;
  }
  if (v[kFooter]) ztODBContext::SetHtmlFooter(Held(v[kFooter]));
  if (v[kInNQ]) ztODBContext::SetInNQ(ReadSigned(v[kInNQ]));
  if (v[kMaskFw]) ztODBContext::SetMaskFw(ReadUnsigned(v[kMaskFw]));
  if (v[kDepth]) ztODBContext::SetDepth(ReadSigned(v[kDepth]));
  if (v[kHtmlProductID]) ztODBContext::SetProductID(Held(v[kHtmlProductID]));
  return 0;
}

int OXMLToOCppTools::setClass(const VQTISAXAttributes_var& a) {
  if (!a) return 0;
  ElementValues v(
      a, {kName, kFatherClass, kNQCharacteristic, kId, kHtmlFileName, kDoublonFileName, kAbstract, kDeprecated});
  ztODBClass* c = CreateMember<ztODBClass>(v[kName], true);
  if (!c) return 0;
  if (v[kFatherClass])
    c->SetFatherName(v[kFatherClass]);
  else
    m_ws->AppendToRootClass(c);
  if (v[kNQCharacteristic]) c->AddCharacteristicFromXML(Held(v[kNQCharacteristic]));
  ReadId(v, c);
  ReadPage(v, c);
  // A class is marked only by a non-empty doublon file name.
  if (NonEmpty(v[kDoublonFileName])) {
    c->SetContainDoublon(1);
    c->SetDoublonFName(v[kDoublonFileName]);
  }
  ReadAbstract(v, c);
  if (NonEmpty(v[kDeprecated])) c->setDeprecatedTag(v[kDeprecated]);
  return 0;
}

int OXMLToOCppTools::setMethod(const VQTISAXAttributes_var& a) {
  if (!a) return 0;
  ElementValues v(a, {kName, kId, kHtmlFileName, kDoublonFileName, kAbstract, kDeprecated, kArgList, kIsProperty,
                      kContainerName, kContainerType});
  ztODBMethod* m = CreateMember<ztODBMethod>(v[kName], false);
  if (!m) return 0;
  ReadId(v, m);
  if (v[kIsProperty]) m->setIsProperty(ReadUnsigned(v[kIsProperty]));
  ReadPage(v, m);
  ReadDoublonIfPresent(v, m);
  if (v[kArgList]) m->SetArgList(v[kArgList]);
  ReadAbstract(v, m);
  ReadDeprecatedIfPresent(v, m);
  // Without a container name the method stays a global function.
  if (!NonEmpty(v[kContainerName])) return 0;
  m->SetContainerName(v[kContainerName]);
  if (v[kContainerType]) m->SetContainerType(v[kContainerType]);
  return 0;
}

int OXMLToOCppTools::setFunction(const VQTISAXAttributes_var& a) {
  if (!a) return 0;
  ElementValues v(a, {kName, kId, kHtmlFileName, kDoublonFileName, kAbstract, kDeprecated, kArgList});
  ztODBMethod* m = CreateMember<ztODBMethod>(v[kName], false);
  if (!m) return 0;
  ReadId(v, m);
  ReadPage(v, m);
  ReadDoublonIfPresent(v, m);
  if (v[kArgList]) m->SetArgList(v[kArgList]);
  ReadAbstract(v, m);
  ReadDeprecatedIfPresent(v, m);
  return 0;
}

int OXMLToOCppTools::setData(const VQTISAXAttributes_var& a) {
  if (!a) return 0;
  ElementValues v(a, {kName, kContainer, kId, kHtmlFileName, kDoublonFileName, kAbstract, kDeprecated, kContainerType});
  ztODBData* d = CreateMember<ztODBData>(v[kName], false);
  if (!d) return 0;
  if (NonEmpty(v[kContainer])) d->SetContainerName(v[kContainer]);
  ReadId(v, d);
  ReadPage(v, d);
  ReadDoublonIfPresent(v, d);
  if (v[kContainerType]) d->SetContainerType(v[kContainerType]);
  ReadAbstract(v, d);
  ReadDeprecatedIfPresent(v, d);
  return 0;
}

int OXMLToOCppTools::setEnum(const VQTISAXAttributes_var& a) {
  if (!a) return 0;
  ElementValues v(
      a, {kName, kId, kHtmlFileName, kDoublonFileName, kAbstract, kDeprecated, kContainerName, kContainerType});
  ztODBEnum* e = CreateMember<ztODBEnum>(v[kName], false);
  if (!e) return 0;
  ReadCommonTail(v, e);
  if (!NonEmpty(v[kContainerName])) return 0;
  e->SetContainerName(v[kContainerName]);
  if (v[kContainerType]) e->SetContainerType(v[kContainerType]);
  return 0;
}

int OXMLToOCppTools::setDefine(const VQTISAXAttributes_var& a) {
  if (!a) return 0;
  ElementValues v(a, {kName, kId, kHtmlFileName, kDoublonFileName, kAbstract, kDeprecated});
  if (ztODBDefine* d = CreateMember<ztODBDefine>(v[kName], false)) ReadCommonTail(v, d);
  return 0;
}

int OXMLToOCppTools::setStruct(const VQTISAXAttributes_var& a) {
  if (!a) return 0;
  ElementValues v(a, {kName, kId, kHtmlFileName, kDoublonFileName, kAbstract, kDeprecated});
  if (ztODBStruct* s = CreateMember<ztODBStruct>(v[kName], false)) ReadCommonTail(v, s);
  return 0;
}

int OXMLToOCppTools::setTypedef(const VQTISAXAttributes_var& a) {
  if (!a) return 0;
  ElementValues v(a, {kName, kId, kHtmlFileName, kDoublonFileName, kAbstract, kDeprecated});
  if (ztODBTypedef* t = CreateMember<ztODBTypedef>(v[kName], false)) ReadCommonTail(v, t);
  return 0;
}
