#pragma once
// Helpers shared by the test binaries: scratch directories, whole-file reads
// and writes, and capture of what a call prints.

#include <functional>
#include <string>

namespace ztest {

// A fresh empty directory under the system's temp area, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
void MakeDirs(const std::string& path);
bool Exists(const std::string& path);

struct Captured {
  std::string out;
  std::string err;
  int result = 0;
};
// Runs `call` with standard output and standard error redirected to files and
// returns what it printed on each and its result.
Captured Capture(const std::function<int()>& call);

}  // namespace ztest
