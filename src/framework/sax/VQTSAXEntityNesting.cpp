#include "framework/sax/VQTSAXEntityNesting.h"

#include <algorithm>

namespace {

// The end of the markup that starts at `at` with `open` and ends with
// `close`, or npos when the text does not start it there.
size_t SkipMarkup(std::string_view text, size_t at, std::string_view open, std::string_view close) {
  if (text.compare(at, open.size(), open) != 0) return std::string_view::npos;
  size_t end = text.find(close, at + open.size());
  return end == std::string_view::npos ? text.size() : end + close.size();
}

}  // namespace

std::vector<std::string_view> VQTSAXEntityNesting::References(std::string_view text) {
  std::vector<std::string_view> names;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '<') {
      // Markup whose content is not parsed for references.
      size_t end = SkipMarkup(text, i, "<!--", "-->");
      if (end == std::string_view::npos) end = SkipMarkup(text, i, "<![CDATA[", "]]>");
      if (end == std::string_view::npos) end = SkipMarkup(text, i, "<?", "?>");
      i = end == std::string_view::npos ? i + 1 : end;
      continue;
    }
    if (c == '&' && i + 1 < text.size() && text[i + 1] != '#') {
      // "&#...;" left in the text is a character reference and names nothing.
      size_t end = text.find(';', i + 1);
      if (end == std::string_view::npos) break;
      names.push_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    ++i;
  }
  return names;
}

uint32_t VQTSAXEntityNesting::IndexOf(std::string_view name) {
  auto found = m_index.emplace(std::string(name), static_cast<uint32_t>(m_entities.size()));
  if (found.second) m_entities.emplace_back();
  return found.first->second;
}

bool VQTSAXEntityNesting::Raise(uint32_t entity, int depth) {
  m_pending.clear();
  if (m_entities[entity].depth >= depth) return true;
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

// Tarjan's strongly connected components without recursion, over the
// declared entities and their references to declared entities. A component
// is complete only after every component it refers to, so its depth (its
// size plus the deepest component it refers to) is known when it closes.
int VQTSAXEntityNesting::SetExactDepths() {
  const uint32_t n = static_cast<uint32_t>(m_entities.size());
  constexpr uint32_t kUnvisited = UINT32_MAX;
  std::vector<uint32_t> order(n, kUnvisited), low(n, 0), component(n, kUnvisited);
  std::vector<int> componentDepth;
  std::vector<uint32_t> stack;
  struct Frame {
    uint32_t entity;
    size_t next;  // position in its references
  };
  std::vector<Frame> frames;
  uint32_t counter = 0;
  int deepest = 0;
  for (uint32_t start = 0; start < n; ++start) {
    if (!m_entities[start].declared || order[start] != kUnvisited) continue;
    frames.push_back({start, 0});
    order[start] = low[start] = counter++;
    stack.push_back(start);
    while (!frames.empty()) {
      Frame& f = frames.back();
      const std::vector<uint32_t>& refs = m_entities[f.entity].references;
      if (f.next < refs.size()) {
        uint32_t next = refs[f.next++];
        if (!m_entities[next].declared) continue;
        if (order[next] == kUnvisited) {
          order[next] = low[next] = counter++;
          stack.push_back(next);
          frames.push_back({next, 0});  // `f` is not used after this
        } else if (component[next] == kUnvisited) {
          low[f.entity] = std::min(low[f.entity], order[next]);
        }
        continue;
      }
      const uint32_t done = f.entity;
      frames.pop_back();
      if (!frames.empty()) low[frames.back().entity] = std::min(low[frames.back().entity], low[done]);
      if (low[done] != order[done]) continue;
      // `done` closes a component: the entities above it on the stack.
      const uint32_t id = static_cast<uint32_t>(componentDepth.size());
      size_t first = stack.size();
      do --first;
      while (stack[first] != done);
      for (size_t k = first; k < stack.size(); ++k) component[stack[k]] = id;
      int below = 0;
      for (size_t k = first; k < stack.size(); ++k)
        for (uint32_t r : m_entities[stack[k]].references)
          if (m_entities[r].declared && component[r] != id) below = std::max(below, componentDepth[component[r]]);
      const int depth = static_cast<int>(
          std::min<size_t>(stack.size() - first + static_cast<size_t>(below), static_cast<size_t>(kMaxDepth) + 1));
      componentDepth.push_back(depth);
      deepest = std::max(deepest, depth);
      stack.resize(first);
    }
  }
  for (uint32_t e = 0; e < n; ++e) m_entities[e].depth = m_entities[e].declared ? componentDepth[component[e]] : 0;
  return deepest;
}

bool VQTSAXEntityNesting::Declare(std::string_view name, std::string_view text) {
  uint32_t self = IndexOf(name);
  if (m_entities[self].declared) return true;
  m_entities[self].declared = true;
  ++m_declared;
  int deepest = 0;
  for (std::string_view referenced : References(text)) {
    uint32_t named = IndexOf(referenced);
    // IndexOf may have moved the entities: index afresh.
    m_entities[self].references.push_back(named);
    m_entities[named].referencedBy.push_back(self);
    if (m_entities[named].declared) deepest = std::max(deepest, m_entities[named].depth);
  }
  if (!m_tracking) {
    // No expansion can be deeper than the number of entities.
    if (m_declared <= kMaxDepth) return true;
    m_tracking = true;
    return SetExactDepths() <= kMaxDepth;
  }
  if (Raise(self, deepest + 1)) return true;
  // Passing kMaxDepth while raising may come from going round a cycle.
  return SetExactDepths() <= kMaxDepth;
}
