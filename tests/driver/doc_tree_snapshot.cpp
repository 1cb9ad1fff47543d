/*
 * Builds what the robustness tests compare before and after a run. SnapshotOutsideIndex records
 * every entry under a documentation directory except the _index subtree, and ListDirectory records
 * one directory level. Both describe each entry through Describe, so the two maps compare the same
 * way. The file also holds the page names a complete run writes for each flavour, and MaskStamps,
 * which makes progress output from runs at different times comparable.
 */
#include "doc_tree_snapshot.h"

#include <filesystem>

#include "test_support.h"

namespace fs = std::filesystem;

namespace drivertest {

namespace {

// Uses symlink_status, not status, so a link is reported by its target text and is never read
// through, even when it points at a file or directory.
std::string Describe(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  if (fs::is_symlink(status)) return "link -> " + fs::read_symlink(path).string();
  if (fs::is_directory(status)) return "dir";
  if (fs::is_regular_file(status)) return "file " + ztest::ReadFile(path.string());
  return "other";
}

}  // namespace

std::map<std::string, std::string> SnapshotOutsideIndex(const std::string& docDirectory) {
  std::map<std::string, std::string> entries;
  const fs::path root(docDirectory);
  // The iterator lists entries in the filesystem's own order; keying a std::map by relative path
  // makes two snapshots comparable whatever that order is.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = it->path().lexically_relative(root);
    // Only the top-level _index matches, since the whole relative path is compared: "a/_index" is
    // still recorded. disable_recursion_pending skips its contents, and continue keeps _index
    // itself out of the map.
    if (relative == "_index") {
      it.disable_recursion_pending();
      continue;
    }
    entries[relative.string()] = Describe(it->path());
  }
  return entries;
}

std::map<std::string, std::string> ListDirectory(const std::string& directory) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    entries[entry.path().filename().string()] = Describe(entry.path());
  return entries;
}

const char* const kCppPages[19] = {"main.htm",          "tree.htm",
                                   "jsTree.js",         "MasterIdx.htm",
                                   "Deprecated.htm",    "InterfaceIdx.htm",
                                   "ClassIdx.htm",      "MethodIdx.htm",
                                   "DataMemberIdx.htm", "GlobalFunctionIdx.htm",
                                   "EnumIdx.htm",       "MacroIdx.htm",
                                   "TypedefIdx.htm",    "StructIdx.htm",
                                   "ExceptionIdx.htm",  "NotificationIdx.htm",
                                   "CollectionIdx.htm", "HomeIdx.htm",
                                   "jslink.js"};

const char* const kIdlPages[12] = {"main.htm",
                                   "tree.htm",
                                   "jsTree.js",
                                   "PYQMasterIdx.htm",
                                   "PYQDeprecatedIdx.htm",
                                   "PYQInterfaceIdx.htm",
                                   "PYQMethodIdx.htm",
                                   "PYQPropertyIdx.htm",
                                   "PYQEnumIdx.htm",
                                   "PYQTypedefIdx.htm",
                                   "PYQHomeIdx.htm",
                                   "jslink.js"};

// For " at 01-02.03:04 \n", the 17 characters from " at " match the pattern, so the 11 characters
// starting four past " at " become "MM-DD.hh:mm".
std::string MaskStamps(const std::string& out) {
  // " at " then "%m-%d.%H:%M" then " \n": digits where the pattern has 9.
  static const std::string pattern = " at 99-99.99:99 \n";
  std::string masked = out;
  for (size_t at = masked.find(" at "); at != std::string::npos; at = masked.find(" at ", at + 1)) {
    // Fewer than 17 characters remain from here. Any later " at " would have even fewer, so the
    // search can end.
    if (masked.size() - at < pattern.size()) break;
    bool stamp = true;
    for (size_t i = 0; i < pattern.size() && stamp; ++i) {
      const char c = masked[at + i];
      stamp = pattern[i] == '9' ? (c >= '0' && c <= '9') : c == pattern[i];
    }
    // The replacement has the same length as the stamp, so later positions in the string stay
    // valid. The search resumes at at + 1.
    if (stamp) masked.replace(at + 4, 11, "MM-DD.hh:mm");
  }
  return masked;
}

}  // namespace drivertest
