#pragma once
// ztODBDescription: a text with its kind. Offered to callers outside the
// system; nothing here creates one.

#include "framework/VQTLists.h"
#include "framework/VQTUnicodeString.h"

enum ztODBDescriptionType { ztODBDescriptionAbstract = 0, ztODBDescriptionDetail = 1, ztODBDescriptionNote = 2 };

class ztODBDescription {
 public:
  ztODBDescription(const VQTUnicodeString& text, ztODBDescriptionType type) : m_text(text), m_type(type) {}
  virtual ~ztODBDescription() = default;
  const VQTUnicodeString& GetText() const { return m_text; }
  ztODBDescriptionType GetDescriptionType() const { return m_type; }

 private:
  VQTUnicodeString m_text;
  ztODBDescriptionType m_type;
};

typedef VQTListPtr<ztODBDescription> VQTListPtrztODBDescription;
