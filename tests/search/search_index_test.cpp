// The search index written for a workspace: checked by the page's own engine
// against a scan of every record (check_index.js, run in node), repeatable,
// and holding exactly the records the master index links.

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "odb/ztODB.h"
#include "search/ztRFXSearchIndex.h"
#include "search/ztRFXSearchPage.h"
#include "test_support.h"
#include "ws_builder.h"

namespace {

const char* const kWords[] = {"Geo",  "Get",  "Set",   "Curve", "Cur", "List",
                              "Line", "Mesh", "Point", "HTTP",  "X",   "Item"};
const size_t kWordCount = sizeof kWords / sizeof kWords[0];

// A workspace of a few hundred records whose names share prefixes and humps
// in many ways, with namesakes, hostile texts and records the search skips.
void Populate(ztest::WsFixture& f) {
  ztODBFramework* base = f.Fw("GeoBase");
  ztODBFramework* curves = f.Fw("Geo\"Curves</script>");
  unsigned id = 1;
  for (size_t a = 0; a < kWordCount; ++a) {
    for (size_t b = 0; b < kWordCount; b += 2) {
      std::string cls = std::string(kWords[a]) + kWords[b];
      ztODBFramework* fw = (a + b) % 3 ? base : curves;
      ztODBClass& c =
          f.Class(cls, fw, cls, (a * b) % 5 == 1 ? ztODBCollectionBit : (a % 4 == 3 ? ztODBInterfaceBit : 0));
      c.setId(id++);
      if (a == 2 && b == 4) c.SetAlias("SetCurveAlias");
      for (size_t m = 0; m < kWordCount; m += 3) {
        std::string method = std::string(kWords[(a + m) % kWordCount]) + kWords[m];
        f.Method(method, fw, cls, cls.c_str(), "class", "()", "", m % 2).setId(id++);
      }
      f.Data("m_" + std::string(kWords[b]), fw, cls, cls.c_str(), b % 4 ? "class" : "struct").setId(id++);
    }
    f.Add<ztODBEnum>(std::string(kWords[a]) + "Kind", base, "GeoTypes").SetContainerName(kWords[a]);
    f.Add<ztODBDefine>(std::string("GEO_") + kWords[a], base, "GeoMacros");
    f.Add<ztODBTypedef>(std::string(kWords[a]) + "Ptr", curves, "GeoTypes");
    f.Add<ztODBStruct>(std::string(kWords[a]) + "Info", base, "GeoTypes");
    f.Method(std::string(kWords[a]) + "Distance", base, "GeoFunctions", nullptr, nullptr, "(int)");
  }
  // Namesakes that differ by case only, and exact duplicates.
  for (const char* name : {"GetEdge", "Getedge", "GETEDGE", "getEdge", "GetEdge"})
    f.Method(name, base, "GeoEdge", "GeoEdge", "class", "()").setId(id++);
  // Hostile and unusual texts.
  for (const char* name :
       {"</script><img src=x onerror=alert(1)>", "a\"b'c\\d", "line\xE2\x80\xA8sep", "bad\x80utf8",
        "D\xC3\xA9j\xC3\xA0Vu", "\xF0\x9F\x98\x80Smile", "operator==", "_private", "__proto__", "constructor", "x"})
    f.Method(name, curves, "Odd<Page>", "Odd::Container", "class", "()");
  // Records the search leaves out: no framework, no page file name.
  f.Add<ztODBDefine>("NoFramework", nullptr, "GeoMacros");
  f.Add<ztODBDefine>("NoPage", base, "");
}

std::vector<std::string> FilesUnder(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    std::vector<std::string> below = FilesUnder(path);
    if (below.empty() && e->d_type != DT_DIR) out.push_back(path);
    out.insert(out.end(), below.begin(), below.end());
  }
  closedir(d);
  return out;
}

std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& path : FilesUnder(dir)) files[path.substr(dir.size())] = ztest::ReadFile(path);
  return files;
}

class SearchIndex : public testing::Test {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
  void TearDown() override { ztODBContext::ResetForTests(); }

  int Write(const std::string& dir, const ztRFXSearchFlavour& flavour, const ztRFXSearchLimits& limits) {
    ztest::MakeDirs(dir);
    ztest::WsFixture f;
    Populate(f);
    return ztRFXWriteSearchIndex(dir, f.ws(), flavour, limits);
  }
  ztest::TempDir m_tmp;
};

// Many small blocks and summaries: every query of the check crosses them.
TEST_F(SearchIndex, EngineAgreesWithAScanOfEveryRecord) {
  for (const ztRFXSearchFlavour* flavour : {&kZtRFXSearchCpp, &kZtRFXSearchIdl}) {
    std::string dir = m_tmp / flavour->name;
    ztRFXSearchLimits limits;
    limits.blockBytes = 400;
    limits.shown = 4;
    ASSERT_EQ(Write(dir, *flavour, limits), 0);
    std::string command =
        "node " ZTRFX_SOURCE_DIR "/tests/search/check_index.js '" + dir + "' 400 > '" + dir + ".log' 2>&1";
    int status = std::system(command.c_str());
    if (status != 0) {
      // Kept for a look at the files the check refused.
      (void)!std::system(
          ("rm -rf /tmp/ztrfx-search-index-failed && cp -r '" + dir + "' /tmp/ztrfx-search-index-failed").c_str());
    }
    EXPECT_EQ(status, 0) << ztest::ReadFile(dir + ".log") << "(index kept in /tmp/ztrfx-search-index-failed)";
    EXPECT_TRUE(ztest::Exists(dir + "/data/n/s0.js")) << "no summary: the check proved less than it should";
  }
}

TEST_F(SearchIndex, SameInputSameBytes) {
  ztRFXSearchLimits limits;
  limits.blockBytes = 300;
  ASSERT_EQ(Write(m_tmp / "one", kZtRFXSearchCpp, limits), 0);
  ASSERT_EQ(Write(m_tmp / "two", kZtRFXSearchCpp, limits), 0);
  std::map<std::string, std::string> one = Snapshot(m_tmp / "one"), two = Snapshot(m_tmp / "two");
  EXPECT_GT(one.size(), 20u);
  EXPECT_TRUE(one == two);
}

// Every step is cut into parts on as many threads: the files do not tell.
TEST_F(SearchIndex, SameBytesForEveryThreadCount) {
  ztRFXSearchLimits limits;
  limits.blockBytes = 300;
  limits.shown = 3;
  limits.threads = 1;
  ASSERT_EQ(Write(m_tmp / "t1", kZtRFXSearchCpp, limits), 0);
  std::map<std::string, std::string> one = Snapshot(m_tmp / "t1");
  EXPECT_GT(one.size(), 100u);
  for (int threads : {2, 3, 7}) {
    std::string dir = m_tmp / ("t" + std::to_string(threads));
    limits.threads = threads;
    ASSERT_EQ(Write(dir, kZtRFXSearchCpp, limits), 0);
    EXPECT_TRUE(Snapshot(dir) == one) << threads << " threads";
  }
}

TEST_F(SearchIndex, ListsRecordsWithFrameworkNameAndPage) {
  std::string dir = m_tmp / "all";
  ASSERT_EQ(Write(dir, kZtRFXSearchCpp, ztRFXSearchLimits()), 0);
  std::string names = ztest::ReadFile(dir + "/data/n/b0.js");
  EXPECT_EQ(names.find("NoFramework"), std::string::npos);
  EXPECT_EQ(names.find("NoPage"), std::string::npos);
  // A class shows its alias, as in the master index.
  EXPECT_NE(names.find("[\"SetCurveAlias\",0,1,\"SetCur\"]"), std::string::npos);
  EXPECT_EQ(names.find("[\"SetCur\","), std::string::npos);
}

// [name, kind, framework, page, container]: the kind carries the master
// index's word and anchor rule for each flavour.
TEST_F(SearchIndex, RecordsCarryTheMasterIndexKindOfEachFlavour) {
  struct Case {
    const ztRFXSearchFlavour* flavour;
    const char* record;
  };
  const Case cases[] = {
      {&kZtRFXSearchCpp, "[\"m_Geo\",6,1,0,\"GeoGeo\"]"},   // struct member: no anchor
      {&kZtRFXSearchCpp, "[\"m_Set\",5,0,0,\"GeoSet\"]"},   // class member: anchor
      {&kZtRFXSearchCpp, "[\"GetCurve\",3,0,0,\"XGeo\"]"},  // a property is a method in C++
      {&kZtRFXSearchIdl, "[\"GetCurve\",4,0,0,\"XGeo\"]"},  // and a property in IDL
      {&kZtRFXSearchIdl, "[\"m_Set\",6,0,0,\"GeoSet\"]"},   // IDL data: no anchor
      {&kZtRFXSearchCpp, "[\"GeoDistance\",7,0,\"GeoFunctions\"]"},
      {&kZtRFXSearchCpp, "[\"GeoKind\",9,0,\"GeoTypes\",\"Geo\"]"},
      {&kZtRFXSearchCpp,
       "[\"\\u003C/script\\u003E\\u003Cimg src=x onerror=alert(1)\\u003E\",3,1,"
       "\"Odd\\u003CPage\\u003E\",\"Odd::Container\"]"},
  };
  std::map<const ztRFXSearchFlavour*, std::string> all;
  for (const ztRFXSearchFlavour* flavour : {&kZtRFXSearchCpp, &kZtRFXSearchIdl}) {
    std::string dir = m_tmp / flavour->name;
    ztRFXSearchLimits limits;
    limits.blockBytes = 1u << 20;
    ASSERT_EQ(Write(dir, *flavour, limits), 0);
    all[flavour] = ztest::ReadFile(dir + "/data/n/b0.js");
  }
  for (const Case& c : cases) EXPECT_NE(all[c.flavour].find(c.record), std::string::npos) << c.record;
}

TEST_F(SearchIndex, AFileThatCannotBeWrittenFailsTheRun) {
  std::string dir = m_tmp / "blocked";
  ztest::MakeDirs(dir);
  ztest::WriteFile(dir + "/data", "a file where the data directory should be");
  ztest::WsFixture f;
  Populate(f);
  ztest::Captured c = ztest::Capture([&] { return ztRFXWriteSearchIndex(dir, f.ws(), kZtRFXSearchCpp); });
  EXPECT_EQ(c.result, -1);
  EXPECT_NE(c.err.find("#Error while creating directory " + dir + "/data"), std::string::npos) << c.err;
}

TEST_F(SearchIndex, PageAssetsAreWrittenWhole) {
  ASSERT_EQ(ztRFXWriteSearchPage(m_tmp.path()), 0);
  for (size_t i = 0; i < kZtRFXSearchAssetCount; ++i) {
    std::string written = ztest::ReadFile(m_tmp / kZtRFXSearchAssets[i].name);
    EXPECT_EQ(written,
              std::string(reinterpret_cast<const char*>(kZtRFXSearchAssets[i].bytes), kZtRFXSearchAssets[i].size));
    EXPECT_EQ(written,
              ztest::ReadFile(std::string(ZTRFX_SOURCE_DIR "/src/search/assets/") + kZtRFXSearchAssets[i].name));
  }
}

}  // namespace
