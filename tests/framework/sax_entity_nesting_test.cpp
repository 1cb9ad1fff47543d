// Depth of internal entity expansion, followed as declarations arrive in any
// order, so that a chain too long for the parser's recursion is refused
// before anything is expanded.

#include <gtest/gtest.h>

#include <string>

#include "framework/sax/VQTSAXEntityNesting.h"

namespace {

std::string Name(int i) { return "e" + std::to_string(i); }
std::string Ref(int i) { return "&" + Name(i) + ";"; }

constexpr int kMax = VQTSAXEntityNesting::kMaxDepth;

TEST(SaxEntityNesting, ChainUpToTheLimitAccepted) {
  VQTSAXEntityNesting nesting;
  ASSERT_TRUE(nesting.Declare(Name(0), "x"));
  for (int i = 1; i < kMax; ++i) ASSERT_TRUE(nesting.Declare(Name(i), "a" + Ref(i - 1) + "b")) << i;
  EXPECT_FALSE(nesting.Declare(Name(kMax), Ref(kMax - 1)));  // one level more
}

// The chain is closed by its last declaration: depths grow backwards.
TEST(SaxEntityNesting, ChainDeclaredTopDownRefusedWhenItCloses) {
  VQTSAXEntityNesting nesting;
  for (int i = kMax; i >= 1; --i) ASSERT_TRUE(nesting.Declare(Name(i), Ref(i - 1))) << i;
  EXPECT_FALSE(nesting.Declare(Name(0), "x"));
}

TEST(SaxEntityNesting, CycleRefused) {
  VQTSAXEntityNesting self;
  EXPECT_FALSE(self.Declare("a", "&a;"));
  VQTSAXEntityNesting pair;
  EXPECT_TRUE(pair.Declare("a", "&b;"));
  EXPECT_FALSE(pair.Declare("b", "&a;"));
}

// Character references left in a replacement text ("&#38;" from "&#38;#38;")
// name no entity; a wide but shallow set of entities is fine; a second
// declaration of a name is ignored, as the parser ignores it.
TEST(SaxEntityNesting, ShallowTextsAccepted) {
  VQTSAXEntityNesting nesting;
  EXPECT_TRUE(nesting.Declare("co", "R&#38;D"));
  EXPECT_TRUE(nesting.Declare("amp-only", "a & b"));
  EXPECT_TRUE(nesting.Declare("unterminated", "&x"));
  for (int i = 0; i < 10000; ++i) ASSERT_TRUE(nesting.Declare(Name(i), "&co;&co;&base;"));
  EXPECT_TRUE(nesting.Declare("base", "plain"));
  EXPECT_TRUE(nesting.Declare("co", "&co;"));  // ignored: no cycle
}

}  // namespace
