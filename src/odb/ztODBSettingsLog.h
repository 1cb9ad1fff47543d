#pragma once
// ztODBSettingsLog: run settings taken from "fw" elements, kept in the order
// they were read instead of being stored in the run context at once. A file
// parsed apart from the others records its settings here; replaying the logs
// of all files in listing order leaves the run context exactly as reading
// the files one after the other would (a footer set to empty text reads the
// in-house flag at its turn, a mask is taken only while none is stored).

#include <string>
#include <vector>

class ztODBSettingsLog {
 public:
  void SetHtmlFooter(const std::string& footer) { m_entries.push_back({kFooter, footer, 0}); }
  void SetInNQ(int flag) { m_entries.push_back({kInNQ, std::string(), static_cast<long long>(flag)}); }
  void SetMaskFw(unsigned int mask) { m_entries.push_back({kMaskFw, std::string(), static_cast<long long>(mask)}); }
  void SetDepth(int depth) { m_entries.push_back({kDepth, std::string(), static_cast<long long>(depth)}); }
  void SetProductID(const std::string& id) { m_entries.push_back({kProductID, id, 0}); }

  // Applies the recorded settings to ztODBContext, in recording order.
  void Replay() const;
  bool IsEmpty() const { return m_entries.empty(); }

 private:
  enum Setting { kFooter, kInNQ, kMaskFw, kDepth, kProductID };
  struct Entry {
    Setting setting;
    std::string text;
    long long number;
  };
  std::vector<Entry> m_entries;
};
