#pragma once
// What the robustness tests compare before and after a run: every entry of a
// documentation directory outside its _index directory.

#include <map>
#include <string>

namespace drivertest {

// Each path under `docDirectory` (relative to it, _index and all below it
// left out) with what it is: "dir", "link -> TARGET" or "file " followed by
// the file's bytes. Links are not followed.
std::map<std::string, std::string> SnapshotOutsideIndex(const std::string& docDirectory);

// The names of the entries of `directory` (not recursive), sorted.
std::map<std::string, std::string> ListDirectory(const std::string& directory);

// The pages a complete run writes into _index, per flavour.
extern const char* const kCppPages[19];
extern const char* const kIdlPages[12];

// Replaces the time stamp of every progress line by MM-DD.hh:mm.
std::string MaskStamps(const std::string& out);

}  // namespace drivertest
