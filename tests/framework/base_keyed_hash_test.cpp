// The keyed hash: SipHash-1-3 as published, a key per process that tests can
// replace, and tables that keep the key they were built with.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/VQTHashDico.h"
#include "framework/VQTKeyedHash.h"

namespace {

// Messages 00 01 02 ... of the given length under the all-zero key, as the
// reference implementation of SipHash-1-3 gives them: every tail length of
// the first two blocks and a third block begun.
TEST(BaseKeyedHash, SipHash13ReferenceValues) {
  struct Case {
    size_t length;
    uint64_t expected;
  };
  const Case cases[] = {
      {0, 0xd1fba762150c532cull},  {1, 0x68a914128e01e473ull},  {2, 0x010bac45c41e3669ull},
      {3, 0x4d4c9a4a8ef6e0adull},  {4, 0x7cc43f98813e4dbdull},  {5, 0x5abe2169dff36275ull},
      {6, 0xe3c25f87624f1cdbull},  {7, 0x2f098ab0c751325aull},  {8, 0xead411e67ebe2eeaull},
      {9, 0x75927f9d95124362ull},  {10, 0xaf9f77a65ab51a1dull}, {11, 0xfe64ce8b6617fcffull},
      {12, 0xa6baf4fb0f9fe1c2ull}, {13, 0xa0cf3211850f8e0dull}, {14, 0x7f86049379fbfe67ull},
      {15, 0xf30eb725bb91c9eaull}, {16, 0x8972188433a5c5b7ull}, {17, 0x4883c49a2c009c1dull},
      {18, 0xadc2c0b63044067dull}, {19, 0x091f4a3329f87d19ull}, {20, 0x639e355ae68c0100ull},
  };
  for (const Case& c : cases) {
    std::string message;
    for (size_t i = 0; i < c.length; ++i) message.push_back(static_cast<char>(i));
    EXPECT_EQ(VQTSipHash13(VQTHashKey{}, message), c.expected) << "length " << c.length;
  }
}

TEST(BaseKeyedHash, KeyChangesTheHash) {
  const VQTHashKey a{1, 2}, b{1, 3}, c{2, 2};
  const std::string name = "GeoCurve::Evaluate";
  EXPECT_EQ(VQTSipHash13(a, name), VQTSipHash13(a, name));
  EXPECT_NE(VQTSipHash13(a, name), VQTSipHash13(b, name));
  EXPECT_NE(VQTSipHash13(a, name), VQTSipHash13(c, name));
  EXPECT_NE(VQTSipHash13(a, name), VQTSipHash13(a, name + " "));
}

// Restores the process key when a test ends.
class ProcessKeyGuard {
 public:
  ProcessKeyGuard() : m_saved(VQTProcessHashKey()) {}
  ~ProcessKeyGuard() { VQTSetProcessHashKey(m_saved); }

 private:
  VQTHashKey m_saved;
};

TEST(BaseKeyedHash, ProcessKeyIsDrawnOnceAndCanBeReplaced) {
  ProcessKeyGuard guard;
  const VQTHashKey drawn = VQTProcessHashKey();
  EXPECT_FALSE(drawn.k0 == 0 && drawn.k1 == 0);
  EXPECT_EQ(VQTProcessHashKey().k0, drawn.k0);  // the same for the whole process
  EXPECT_EQ(VQTProcessHashKey().k1, drawn.k1);
  VQTSetProcessHashKey(VQTHashKey{7, 9});
  EXPECT_EQ(VQTProcessHashKey().k0, 7u);
  EXPECT_EQ(VQTProcessHashKey().k1, 9u);
  EXPECT_EQ(VQTKeyedHasher()("name"), static_cast<size_t>(VQTSipHash13(VQTHashKey{7, 9}, "name")));
}

// A dictionary keeps the key it was built with: replacing the process key
// afterwards does not lose its entries.
TEST(BaseKeyedHash, TableKeepsItsKey) {
  ProcessKeyGuard guard;
  VQTSetProcessHashKey(VQTHashKey{1, 1});
  VQTHashDico dico;
  VQTTextSet set;
  dico.Insert(std::string_view("GeoObject"), &dico);
  set.insert("GeoObject");
  VQTSetProcessHashKey(VQTHashKey{2, 2});
  dico.Insert(std::string_view("GeoCurve"), &set);
  EXPECT_EQ(dico.Locate(std::string_view("GeoObject")), &dico);
  EXPECT_EQ(dico.Locate(std::string_view("GeoCurve")), &set);
  EXPECT_EQ(set.count("GeoObject"), 1u);
}

}  // namespace
