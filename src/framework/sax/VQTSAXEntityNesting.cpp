#include "framework/sax/VQTSAXEntityNesting.h"

uint32_t VQTSAXEntityNesting::IndexOf(std::string_view name) {
  auto found = m_index.emplace(std::string(name), static_cast<uint32_t>(m_entities.size()));
  if (found.second) m_entities.emplace_back();
  return found.first->second;
}

// Sets the depth of `entity` to at least `depth` and carries the increase to
// every declared entity that names it, without recursion.
bool VQTSAXEntityNesting::Raise(uint32_t entity, int depth) {
  m_pending.clear();
  m_entities[entity].depth = depth;
  if (depth > kMaxDepth) return false;
  m_pending.push_back(entity);
  while (!m_pending.empty()) {
    uint32_t lower = m_pending.back();
    m_pending.pop_back();
    int above = m_entities[lower].depth + 1;
    for (uint32_t upper : m_entities[lower].referencedBy) {
      Entity& e = m_entities[upper];
      if (e.depth >= above) continue;
      e.depth = above;
      if (above > kMaxDepth) return false;
      m_pending.push_back(upper);
    }
  }
  return true;
}

bool VQTSAXEntityNesting::Declare(std::string_view name, std::string_view text) {
  uint32_t self = IndexOf(name);
  if (m_entities[self].declared) return true;
  m_entities[self].declared = true;
  int deepest = 0;
  // "&name;" is a reference; "&#...;" left in the text is a character
  // reference to expand later and names nothing.
  for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
    if (amp + 1 >= text.size() || text[amp + 1] == '#') continue;
    size_t end = text.find(';', amp + 1);
    if (end == std::string_view::npos) break;
    uint32_t named = IndexOf(text.substr(amp + 1, end - amp - 1));
    // IndexOf may have moved the entities: index afresh.
    m_entities[named].referencedBy.push_back(self);
    if (m_entities[named].declared && m_entities[named].depth > deepest) deepest = m_entities[named].depth;
  }
  return Raise(self, deepest + 1);
}
