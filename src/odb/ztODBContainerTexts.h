#pragma once
// Container name and type of a method, data member or enum: owned texts,
// null until set. The three kinds inherit these accessors. The first value set wins; a value is cut to 254 bytes; an
// empty value counts as set.

#include "framework/VQTUnicodeString.h"
#include "odb/ztODBText.h"

class ztODBContainerTexts {
 public:
  void SetContainerName(std::string_view name) { SetOnce(m_name, name); }
  void SetContainerType(std::string_view type) { SetOnce(m_type, type); }
  // Null when never set.
  const char* GetContainerName() const { return m_name.CStrOrNull(); }
  const char* GetContainerType() const { return m_type.CStrOrNull(); }
  // The same with their lengths, for the page writers; empty when never set.
  std::string_view ContainerNameView() const { return m_name.View(); }
  std::string_view ContainerTypeView() const { return m_type.View(); }

 private:
  static void SetOnce(ztODBText& field, std::string_view value);
  ztODBText m_name;
  ztODBText m_type;
};
