/*
 * Answers a class record's shown name, type word and kind code from its alias and characteristic
 * bits. It also turns the keywords read from XML into those bits.
 */
#include "odb/ztODBClass.h"

#include <cstring>

const char* ztODBClass::s_TypeC = "class";
const char* ztODBClass::s_TypeI = "interface";

const char* ztODBClass::GetName() const {
  const char* alias = m_alias.CStr();
  return alias[0] != '\0' ? alias : ztODBFwMember::GetName();
}

const char* ztODBClass::GetType() const { return (m_characteristics & ztODBInterfaceBit) ? s_TypeI : s_TypeC; }

int ztODBClass::GetMType() const {
  return (m_characteristics & ztODBInterfaceBit) ? ztODBKindInterface : ztODBKindClass;
}

int ztODBClass::AddCharacteristicFromXML(const VQTUnicodeString& value) {
  static const struct {
    const char* keyword;
    int bit;
  } kKeywords[] = {{"interface", ztODBInterfaceBit},
                   {"exception", ztODBExceptionBit},
                   {"notification", ztODBNotificationBit},
                   {"collection", ztODBCollectionBit}};
  size_t n = value.Size();
  // Texts of five bytes or fewer set nothing: "inter" is ignored. "interf" (6 bytes) is a prefix
  // of "interface" and sets bit 1. "interfaces" is longer than the keyword and matches none.
  if (n <= 5) return 0;
  for (const auto& k : kKeywords) {
    if (n <= strlen(k.keyword) && memcmp(value.ConvertToChar(), k.keyword, n) == 0) {
      m_characteristics |= k.bit;
      break;
    }
  }
  return 0;
}

int ztODBClass::GetNQCharacteristicEdX(VQTUnicodeString& out) const {
  out.Reset();
  // The whole set is compared, so combined bits such as 1|2 = 3 fall to "class".
  switch (m_characteristics) {
    case ztODBInterfaceBit: out.Append("interface"); break;
    case ztODBExceptionBit: out.Append("exception"); break;
    case ztODBCollectionBit: out.Append("collection"); break;
    case ztODBNotificationBit: out.Append("notification"); break;
    default: out.Append("class"); break;
  }
  return 0;
}
