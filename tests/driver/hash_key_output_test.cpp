// The pages do not depend on the hash key of the process: a whole run of
// either command writes the same _index bytes under two different keys, over
// the examples and over generated trees that fill every text-keyed table
// (namesakes, fathers, shared container texts, releases, doublons, names too
// long to keep).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "collision_fixtures.h"
#include "driver_test_support.h"
#include "framework/VQTKeyedHash.h"
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using drivertest::Flavour;

// Every file of `dir` with its bytes, by name.
std::map<std::string, std::string> ReadTree(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    files[e.path().filename()] = ztest::ReadFile(e.path());
  return files;
}

// Runs `flavour` under `key` on a fresh documentation directory laid out by
// `plant`; returns the files of its _index.
std::map<std::string, std::string> RunUnderKey(const Flavour& flavour, const VQTHashKey& key,
                                               const std::function<void(const std::string&)>& plant) {
  VQTSetProcessHashKey(key);
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  plant(dir.path());
  std::string command = flavour.command;
  std::string argument = dir.path();
  char* argv[] = {command.data(), argument.data(), nullptr};
  ztest::Captured got = ztest::Capture([&] { return flavour.entry(2, argv); });
  EXPECT_EQ(got.result, 0) << got.out << got.err;
  return ReadTree(dir / "_index");
}

void PlantExample(const std::string& doc, const char* which) {
  fs::copy(std::string(ZTRFX_SOURCE_DIR) + "/examples/" + which, doc, fs::copy_options::recursive);
}

// A few thousand members with everything a keyed table sees: classes with
// namesakes and fathers (some undocumented), methods and data members whose
// containers repeat, enums, deprecations over many releases (short tags and
// unknown ones among them), doublons shared by several members, and names of
// 255 bytes and more.
std::string GeneratedIndex() {
  std::string x = "<?xml version=\"1.0\"?>\n<objectIndex>\n";
  for (int f = 0; f < 3; ++f) {
    x += "<fw name=\"Fw" + std::to_string(f) + "\"/>\n";
    for (int i = 0; i < 300; ++i) {
      const std::string n = std::to_string(i);
      const std::string cls = "Cls" + std::to_string(i % 240);  // namesakes across and within frameworks
      const std::string father = i % 7 == 0 ? "" : " fatherClass=\"Cls" + std::to_string((i * 13) % 250) + "\"";
      const std::string deprecated =
          i % 5 == 0
              ? " deprecated=\"" + std::string(i % 3 ? "V5R" : (i % 2 ? "v6R" : "X")) + std::to_string(i % 17) + "\""
              : "";
      const std::string doublon = i % 11 == 0 ? " doublonFileName=\"Doublon_" + std::to_string(i % 4) + "\"" : "";
      x += "<class name=\"" + cls + "\" id=\"" + n + "\" htmlFileName=\"" + cls + "\"" + father + deprecated + doublon +
           " abstract=\"Class " + n + ".\"/>\n";
      x += "<method name=\"Run" + std::to_string(i % 9) + "\" id=\"" + n + "\" htmlFileName=\"" + cls +
           "\" argList=\"()\" containerName=\"" + cls + "\" containerType=\"" + (i % 4 ? "class" : "interface") + "\"" +
           deprecated + " isProperty=\"" + std::to_string(i % 2) + "\"/>\n";
      x += "<data name=\"m" + n + "\" container=\"" + cls + "\" containerType=\"class\" htmlFileName=\"" + cls + "\"" +
           deprecated + "/>\n";
      x += "<function name=\"Fn" + std::to_string(i % 50) + "\" id=\"" + n + "\" htmlFileName=\"Globals\"" + doublon +
           "/>\n";
      if (i % 10 == 0) {
        x += "<enum name=\"E" + n + "\" htmlFileName=\"" + cls + "\" containerName=\"" + cls +
             "\" containerType=\"class\"/>\n";
        x += "<typedef name=\"" + std::string(250 + i % 10, 'T') + "\" htmlFileName=\"T\"/>\n";
        x += "<define name=\"" + std::string(300, 'D') + "\"/>\n";
      }
    }
  }
  return x + "</objectIndex>\n";
}

// The collision fixtures filed in every keyed table: classes and functions
// under names sharing an FNV-1a value (with namesakes, fathers and a name too
// long to keep, so both dictionaries are indexed), methods whose container
// texts, members whose release tags and doublon names share a std::hash value.
std::string CollidingIndex() {
  const std::vector<std::string> fnv = ztest::CollidingNames("fnv1a32");
  const std::vector<std::string> texts = ztest::CollidingNames("stdhash");
  const std::vector<std::string> tags = ztest::CollidingNames("stdhash_tags");
  std::string x = "<?xml version=\"1.0\"?>\n<objectIndex>\n<fw name=\"Flood\"/>\n";
  for (size_t i = 0; i < fnv.size(); ++i) {
    const std::string n = std::to_string(i);
    const std::string father = i % 3 ? " fatherClass=\"" + fnv[(i * 7) % fnv.size()] + "\"" : "";
    x += "<class name=\"" + fnv[i] + "\" id=\"" + n + "\" htmlFileName=\"C" + n + "\"" + father + "/>\n";
    x += "<class name=\"" + fnv[i / 2] + "\" id=\"" + n + "\" htmlFileName=\"D" + n + "\"/>\n";
    x += "<function name=\"" + fnv[i] + "\" id=\"" + n + "\" htmlFileName=\"Globals\"/>\n";
    x += "<method name=\"m" + n + "\" id=\"" + n + "\" htmlFileName=\"C" + n + "\" containerName=\"" + texts[i] +
         "\" containerType=\"" + texts[(i + 1) % texts.size()] + "\" deprecated=\"" + tags[i] + "\"/>\n";
    x += "<define name=\"d" + n + "\" htmlFileName=\"Defines\" doublonFileName=\"" + texts[i / 2] + "\" deprecated=\"" +
         tags[i / 3] + "\"/>\n";
  }
  x += "<function name=\"" + std::string(300, 'L') + "\" htmlFileName=\"Globals\"/>\n";
  return x + "</objectIndex>\n";
}

struct Tree {
  const char* name;
  std::function<void(const std::string& doc, const Flavour& flavour)> plant;
  // Texts some page must hold: the run read what the tree was made for.
  std::vector<std::string> written;
};

void PrintTo(const Tree& tree, std::ostream* os) { *os << tree.name; }

const Tree kTrees[] = {
    {"Example",
     [](const std::string& doc, const Flavour& flavour) {
       PlantExample(doc, std::string(flavour.command) == "idlRFXData" ? "idl" : "cpp");
     },
     {}},
    {"Generated",
     [](const std::string& doc, const Flavour&) {
       ztest::MakeDirs(doc + "/_xml/fwIdx");
       ztest::WriteFile(doc + "/_xml/fwIdx/generated.xml", GeneratedIndex());
     },
     {"Doublon_3.htm", "V5R16", "v6R11", "Cls239", "Run8", "Fn49", "E290"}},
    {"Colliding",
     [](const std::string& doc, const Flavour&) {
       ztest::MakeDirs(doc + "/_xml/fwIdx");
       ztest::WriteFile(doc + "/_xml/fwIdx/colliding.xml", CollidingIndex());
     },
     {ztest::CollidingNames("fnv1a32")[299], ztest::CollidingNames("stdhash_tags")[299],
      ztest::CollidingNames("stdhash")[149] + ".htm"}},
};

class HashKeyOutputTest : public ::testing::TestWithParam<std::tuple<Flavour, Tree>> {};

TEST_P(HashKeyOutputTest, SameBytesUnderTwoKeys) {
  const Flavour& flavour = std::get<0>(GetParam());
  const Tree& tree = std::get<1>(GetParam());
  const VQTHashKey saved = VQTProcessHashKey();
  auto plant = [&](const std::string& doc) { tree.plant(doc, flavour); };
  std::map<std::string, std::string> first = RunUnderKey(flavour, VQTHashKey{0x0123456789abcdefull, 1}, plant);
  std::map<std::string, std::string> second = RunUnderKey(flavour, VQTHashKey{~0ull, 0xfedcba9876543210ull}, plant);
  VQTSetProcessHashKey(saved);
  ztODBContext::ResetForTests();
  ASSERT_FALSE(first.empty());
  for (const std::string& text : tree.written) {
    bool found = false;
    for (const auto& file : first) found = found || file.second.find(text) != std::string::npos;
    EXPECT_TRUE(found) << text;
  }
  EXPECT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    auto other = second.find(name);
    ASSERT_NE(other, second.end()) << name;
    EXPECT_TRUE(bytes == other->second) << name << " differs between the two keys";
  }
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, HashKeyOutputTest,
                         ::testing::Combine(::testing::Values(drivertest::kCpp, drivertest::kIdl),
                                            ::testing::ValuesIn(kTrees)),
                         [](const ::testing::TestParamInfo<std::tuple<Flavour, Tree>>& p) {
                           return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name;
                         });

}  // namespace
