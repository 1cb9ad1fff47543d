#include "framework/sax/VQTISAXAttributes.h"

#include "framework/sax/VQTSAXNames.h"

int VQTISAXAttributes::GetValue(std::string_view qName, VQTUnicodeString& value) const {
  // Elements carry about ten attributes: a scan beats building any index.
  for (const char* const* pair = m_pairs; pair && pair[0]; pair += 2) {
    if (VQTSAXNameIs(pair[0], qName, m_namespaces)) {
      value.Bytes().assign(pair[1]);
      return 0;
    }
  }
  value.Reset();
  return -1;
}

int VQTISAXAttributes::GetLength() const {
  int n = 0;
  for (const char* const* pair = m_pairs; pair && pair[0]; pair += 2) ++n;
  return n;
}

int VQTISAXAttributes::GetQNameAt(int i, VQTUnicodeString& qName) const {
  if (i < 0 || i >= GetLength()) {
    qName.Reset();
    return -1;
  }
  VQTAssignQName(VQTSplitSAXName(m_pairs[2 * i], m_namespaces), qName);
  return 0;
}

int VQTISAXAttributes::GetValueAt(int i, VQTUnicodeString& value) const {
  if (i < 0 || i >= GetLength()) {
    value.Reset();
    return -1;
  }
  value.Bytes().assign(m_pairs[2 * i + 1]);
  return 0;
}
