#pragma once
// The one way tests build workspaces: records made and filed the way the
// record builder files them, under the name as given, in the member
// dictionary and list and, for classes, in the class dictionary; a class
// without father name goes under the root class, one with a father name is
// attached by SolveFatherClass. The workspace owns every record filed.
//
// The functions take the workspace first, then name, framework and page file
// stem, then what the kind adds; WsFixture offers the same calls on a
// workspace it owns and registers in the run context.

#include <string>
#include <type_traits>
#include <utility>

#include "odb/ztODB.h"

namespace ztest {

// A page file stem, or none at all (null): the record's stem is then never set.
struct Stem {
  Stem(const char* stem) : set(stem != nullptr), text(stem ? stem : "") {}  // NOLINT: implicit on purpose
  Stem(std::string stem) : set(true), text(std::move(stem)) {}              // NOLINT: implicit on purpose
  bool set;
  std::string text;
};

inline ztODBFramework* Fw(ztODBWorkspace& ws, const char* name) {
  ztODBFramework* fw = new ztODBFramework(&ws);
  fw->SetName(name);
  ws.AppendInFrameworkList(fw);
  return fw;
}

// Files an existing record under its own name.
template <class T>
T& File(ztODBWorkspace& ws, T* record) {
  ws.AddMemberInHDico(record->GetName(), record);
  if constexpr (std::is_base_of_v<ztODBClass, T>) ws.AddClassInHDico(record->GetName(), record);
  return *record;
}

// A record of kind T with name, framework, page file stem, abstract and id.
template <class T>
T& Add(ztODBWorkspace& ws, const std::string& name, ztODBFramework* fw, const Stem& stem,
       const std::string& abstract = "", unsigned int id = 0) {
  T* m = new T;
  m->SetName(name.c_str());
  m->SetFramework(fw);
  if (stem.set) m->SetHtmlFileName(VQTUnicodeString(stem.text.c_str()));
  m->setAbstract(VQTUnicodeString(abstract.c_str()));
  m->setId(id);
  return File(ws, m);
}

// A class with the father name `father` (resolved by SolveFatherClass), or
// under the root class when `father` is null.
inline ztODBClass& Subclass(ztODBWorkspace& ws, const std::string& name, ztODBFramework* fw, const Stem& stem,
                            const char* father, int characteristics = 0, const std::string& abstract = "") {
  ztODBClass& cls = Add<ztODBClass>(ws, name, fw, stem, abstract);
  cls.AddCharacteristic(characteristics);
  if (father)
    cls.SetFatherName(father);
  else
    ws.AppendToRootClass(&cls);
  return cls;
}

// A class under the root class.
inline ztODBClass& Class(ztODBWorkspace& ws, const std::string& name, ztODBFramework* fw, const Stem& stem,
                         int characteristics = 0, const std::string& abstract = "") {
  return Subclass(ws, name, fw, stem, nullptr, characteristics, abstract);
}

// A method of a container (kind code 1), or a global function when
// `container` is null (kind code 2).
inline ztODBMethod& Method(ztODBWorkspace& ws, const std::string& name, ztODBFramework* fw, const Stem& stem,
                           const char* container, const char* containerType, const std::string& args,
                           const std::string& abstract = "", unsigned int isProperty = 0) {
  ztODBMethod& m = Add<ztODBMethod>(ws, name, fw, stem, abstract);
  if (container) m.SetContainerName(VQTUnicodeString(container));
  if (containerType) m.SetContainerType(VQTUnicodeString(containerType));
  m.SetArgList(VQTUnicodeString(args.c_str()));
  m.setIsProperty(isProperty);
  return m;
}

inline ztODBData& Data(ztODBWorkspace& ws, const std::string& name, ztODBFramework* fw, const Stem& stem,
                       const char* container, const char* containerType, const std::string& abstract = "") {
  ztODBData& d = Add<ztODBData>(ws, name, fw, stem, abstract);
  if (container) d.SetContainerName(VQTUnicodeString(container));
  if (containerType) d.SetContainerType(VQTUnicodeString(containerType));
  return d;
}

// A global function record with a name and an id, not filed.
inline ztODBMethod* NewFunction(const char* name, unsigned int id) {
  ztODBMethod* m = new ztODBMethod;
  m->SetName(name);
  m->setId(id);
  return m;
}

// A workspace built in test code, registered in the run context for the
// fixture's lifetime, with the builder calls above on it.
class WsFixture {
 public:
  WsFixture() : m_ws("root") { ztODBContext::SetWs(&m_ws); }
  ~WsFixture() { ztODBContext::SetWs(nullptr); }
  WsFixture(const WsFixture&) = delete;
  WsFixture& operator=(const WsFixture&) = delete;

  ztODBWorkspace& ws() { return m_ws; }

  ztODBFramework* Fw(const char* name) { return ztest::Fw(m_ws, name); }
  template <class T>
  T& Add(const std::string& name, ztODBFramework* fw, const Stem& stem, const std::string& abstract = "",
         unsigned int id = 0) {
    return ztest::Add<T>(m_ws, name, fw, stem, abstract, id);
  }
  ztODBClass& Class(const std::string& name, ztODBFramework* fw, const Stem& stem, int characteristics = 0,
                    const std::string& abstract = "") {
    return ztest::Class(m_ws, name, fw, stem, characteristics, abstract);
  }
  ztODBMethod& Method(const std::string& name, ztODBFramework* fw, const Stem& stem, const char* container,
                      const char* containerType, const std::string& args, const std::string& abstract = "",
                      unsigned int isProperty = 0) {
    return ztest::Method(m_ws, name, fw, stem, container, containerType, args, abstract, isProperty);
  }
  ztODBData& Data(const std::string& name, ztODBFramework* fw, const Stem& stem, const char* container,
                  const char* containerType, const std::string& abstract = "") {
    return ztest::Data(m_ws, name, fw, stem, container, containerType, abstract);
  }

 private:
  ztODBWorkspace m_ws;
};

}  // namespace ztest
