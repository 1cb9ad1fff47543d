#pragma once
// Container name and type of a method, data member or enum: owned texts,
// null until set. The first value set wins; a value is cut to 254 bytes; an
// empty value counts as set.

#include "framework/VQTUnicodeString.h"
#include "odb/ztODBText.h"

class ztODBContainerTexts {
 public:
  void SetName(const VQTUnicodeString& value) { SetOnce(m_name, value); }
  void SetType(const VQTUnicodeString& value) { SetOnce(m_type, value); }
  const char* Name() const { return m_name.CStrOrNull(); }
  const char* Type() const { return m_type.CStrOrNull(); }

 private:
  static void SetOnce(ztODBText& field, const VQTUnicodeString& value);
  ztODBText m_name;
  ztODBText m_type;
};
