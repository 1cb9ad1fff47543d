#pragma once
// A workspace built in test code, registered in the run context for the
// fixture's lifetime. Members are filed the way the record builder files
// them: under the name as given, in the member list and, for classes, in the
// class dictionary.

#include <string>

#include "odb/ztODB.h"

namespace ztest {

class WsFixture {
 public:
  WsFixture() : m_ws("root") { ztODBContext::SetWs(&m_ws); }
  ~WsFixture() { ztODBContext::SetWs(nullptr); }
  WsFixture(const WsFixture&) = delete;
  WsFixture& operator=(const WsFixture&) = delete;

  ztODBWorkspace& ws() { return m_ws; }

  ztODBFramework* Fw(const char* name) {
    ztODBFramework* fw = new ztODBFramework(&m_ws);
    fw->SetName(name);
    m_ws.AppendInFrameworkList(fw);
    return fw;
  }

  // Creates a record of kind T, sets name, framework, page file stem,
  // abstract and id, and files it. The workspace owns it.
  template <class T>
  T& Add(const std::string& name, ztODBFramework* fw, const std::string& html, const std::string& abstract = "",
         unsigned int id = 0) {
    T* m = new T;
    m->SetName(name.c_str());
    m->SetFramework(fw);
    m->SetHtmlFileName(VQTUnicodeString(html.c_str()));
    m->setAbstract(VQTUnicodeString(abstract.c_str()));
    m->setId(id);
    m_ws.AddMemberInHDico(name.c_str(), m);
    FileClass(m);
    return *m;
  }

  ztODBClass& Class(const std::string& name, ztODBFramework* fw, const std::string& html, int characteristics = 0,
                    const std::string& abstract = "") {
    ztODBClass& c = Add<ztODBClass>(name, fw, html, abstract);
    c.AddCharacteristic(characteristics);
    return c;
  }

  // A method of a container (kind code 1), or a global function when
  // `container` is null (kind code 2).
  ztODBMethod& Method(const std::string& name, ztODBFramework* fw, const std::string& html, const char* container,
                      const char* containerType, const std::string& args, const std::string& abstract = "",
                      unsigned int isProperty = 0) {
    ztODBMethod& m = Add<ztODBMethod>(name, fw, html, abstract);
    if (container) m.SetContainerName(VQTUnicodeString(container));
    if (containerType) m.SetContainerType(VQTUnicodeString(containerType));
    m.SetArgList(VQTUnicodeString(args.c_str()));
    m.setIsProperty(isProperty);
    return m;
  }

  ztODBData& Data(const std::string& name, ztODBFramework* fw, const std::string& html, const char* container,
                  const char* containerType, const std::string& abstract = "") {
    ztODBData& d = Add<ztODBData>(name, fw, html, abstract);
    if (container) d.SetContainerName(VQTUnicodeString(container));
    if (containerType) d.SetContainerType(VQTUnicodeString(containerType));
    return d;
  }

 private:
  void FileClass(ztODBFwMember* m) {
    if (auto* c = dynamic_cast<ztODBClass*>(m)) m_ws.AddClassInHDico(c->GetName(), c);
  }

  ztODBWorkspace m_ws;
};

}  // namespace ztest
