#pragma once
// Helpers shared by the test binaries: scratch directories, whole-file reads
// and writes, capture of what a call prints, and names for the cases of
// parameterised tests.

#include <functional>
#include <string>
#include <string_view>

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
// Number of file descriptors this process has open.
int OpenDescriptors();

struct Captured {
  std::string out;
  std::string err;
  int result = 0;
};
// Runs `call` with standard output and standard error redirected to files and
// returns what it printed on each and its result.
Captured Capture(const std::function<int()>& call);

// Names of the cases of a parameterised test, which may hold only letters,
// digits and '_'.
//
// CaseName: the words of a label, each begun with a capital, anything else
// dropped: "method: container name set" gives "MethodContainerNameSet".
std::string CaseName(std::string_view label);
// BytesName: every byte of a value told apart: letters and digits as they
// are, any other byte as '_' and two hex digits; "p:x y" gives "p_3Ax_20y",
// the empty value "Empty".
std::string BytesName(std::string_view bytes);

// Name generator for cases that carry a `label`:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::ValuesIn(kCases), ztest::LabelName());
struct LabelName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return CaseName(info.param.label);
  }
};

}  // namespace ztest
