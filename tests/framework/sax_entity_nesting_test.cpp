// Depth of internal entity expansion, followed as declarations arrive in any
// order, so that a chain too long for the parser's recursion is refused
// before anything is expanded; nothing shallower is refused, cycles
// included (the parser reports a referenced one itself).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

TEST(SaxEntityNesting, CyclesAcceptedForTheParserToReport) {
  VQTSAXEntityNesting self;
  EXPECT_TRUE(self.Declare("a", "&a;"));
  VQTSAXEntityNesting pair;
  EXPECT_TRUE(pair.Declare("a", "&b;"));
  EXPECT_TRUE(pair.Declare("b", "&a;"));
  EXPECT_TRUE(pair.Declare("c", "&a;&b;"));
}

// Past kMax declared entities depths are followed: a cycle still weighs only
// its entities, and a chain through one is measured by them.
TEST(SaxEntityNesting, CyclesAmongManyEntities) {
  VQTSAXEntityNesting nesting;
  for (int i = 0; i < 2 * kMax; ++i) ASSERT_TRUE(nesting.Declare("flat" + std::to_string(i), "x")) << i;
  EXPECT_TRUE(nesting.Declare("a", "&b;"));
  EXPECT_TRUE(nesting.Declare("b", "&a;&c;"));  // goes round the cycle while raising
  EXPECT_TRUE(nesting.Declare("c", "y"));
  EXPECT_TRUE(nesting.Declare("self", "&self;"));
  // A chain above the cycle: a, b and the chain's links, c below them.
  ASSERT_TRUE(nesting.Declare(Name(0), "&a;"));
  for (int i = 1; i <= kMax - 4; ++i) ASSERT_TRUE(nesting.Declare(Name(i), Ref(i - 1))) << i;
  EXPECT_FALSE(nesting.Declare(Name(kMax - 3), Ref(kMax - 4)));
}

// References inside comments, processing instructions and CDATA sections of
// a replacement text are not references; inside a tag's attribute they are.
TEST(SaxEntityNesting, OnlyRealReferencesCount) {
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(VQTSAXEntityNesting::References("a&b;<!-- &c; --><?pi &d;?><![CDATA[&e;]]><x y='&f;'/>&#38;&g"),
            (Names{"b", "f"}));
  EXPECT_EQ(VQTSAXEntityNesting::References("<!-- &c;"), Names{});
  EXPECT_EQ(VQTSAXEntityNesting::References("<&a;<!&b;"), (Names{"a", "b"}));
  VQTSAXEntityNesting nesting;
  EXPECT_TRUE(nesting.Declare("c", "<!-- &c; -->"));
  EXPECT_TRUE(nesting.Declare("p", "<?p &p;?>"));
  EXPECT_TRUE(nesting.Declare("d", "<![CDATA[&d;]]>"));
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
