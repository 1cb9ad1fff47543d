#pragma once
// ztODBMethod: a method or property of a class (container name set, kind
// code 1) or a global function (no container name, kind code 2).

#include "odb/ztODBContainerTexts.h"
#include "odb/ztODBFwMember.h"

class ztODBMethod : public ztODBFwMember, public ztODBContainerTexts {
 public:
  const char* GetType() const override { return GetContainerName() ? s_TypeM : s_TypeF; }
  int GetMType() const override { return GetContainerName() ? ztODBKindMethod : ztODBKindGlobalFunction; }

  // Kept with the record's rare fields: few methods are properties.
  void setIsProperty(unsigned int flag) { SetPropertyFlag(flag); }
  unsigned int IsProperty() const { return PropertyFlag(); }
  void SetArgList(std::string_view args) { m_argList.Assign(args); }
  void GetArgList(VQTUnicodeString& out) const { out.Bytes().assign(m_argList.View()); }
  std::string_view ArgListView() const { return m_argList.View(); }

  static const char* s_TypeM;
  static const char* s_TypeF;

 private:
  ztODBText m_argList;
};
