#pragma once
// ztODBMethod: a method or property of a class (container name set, kind
// code 1) or a global function (no container name, kind code 2).

#include "odb/ztODBContainerTexts.h"
#include "odb/ztODBFwMember.h"

class ztODBMethod : public ztODBFwMember {
 public:
  const char* GetType() const override { return m_container.Name() ? s_TypeM : s_TypeF; }
  int GetMType() const override { return m_container.Name() ? ztODBKindMethod : ztODBKindGlobalFunction; }

  void setIsProperty(unsigned int flag) { m_isProperty = flag; }
  unsigned int IsProperty() const { return m_isProperty; }
  void SetArgList(const VQTUnicodeString& args) { m_argList.Assign(args.View()); }
  void GetArgList(VQTUnicodeString& out) const { out.Bytes().assign(m_argList.View()); }
  std::string_view ArgListView() const { return m_argList.View(); }

  void SetContainerName(const VQTUnicodeString& name) { m_container.SetName(name); }
  void SetContainerType(const VQTUnicodeString& type) { m_container.SetType(type); }
  // Null when never set.
  const char* GetContainerName() const { return m_container.Name(); }
  const char* GetContainerType() const { return m_container.Type(); }

  static const char* s_TypeM;
  static const char* s_TypeF;

 private:
  unsigned int m_isProperty = 0;
  ztODBText m_argList;
  ztODBContainerTexts m_container;
};
