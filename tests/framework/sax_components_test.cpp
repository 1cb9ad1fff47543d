// The component model behind the parser interface: reference counts and
// handles, the factory and reader set-up, recorded errors, the attribute
// handle and the default handler.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/sax/VQTError.h"
#include "framework/sax/VQTIXMLSAX2Factory.h"
#include "framework/sax/VQTSAXDefaultHandler.h"

namespace {

std::string Str(const VQTUnicodeString& s) { return std::string(s.View()); }

// A handler that tells when it is destroyed.
class WatchedHandler : public VQTSAXDefaultHandler {
 public:
  explicit WatchedHandler(bool* destroyed) : m_destroyed(destroyed) {}
  ~WatchedHandler() override { *m_destroyed = true; }

 private:
  bool* m_destroyed;
};

// The life of a handler as the object-index scan leads it: created with one
// reference, cast to its interface handle, given to a reader, then released
// by each holder; it goes with the last reference.
TEST(SaxComponents, HandlerLivesUntilItsLastReference) {
  bool destroyed = false;
  WatchedHandler* handler = new WatchedHandler(&destroyed);
  EXPECT_EQ(handler->GetRefCount(), 1);
  VQTISAXContentHandler_var contentHandler = handler;  // the cast adds a reference
  EXPECT_EQ(handler->GetRefCount(), 2);
  {
    VQTIXMLSAX2Factory_var factory;
    ASSERT_EQ(CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX), 0);
    VQTISAXXMLReader_var reader;
    ASSERT_EQ(factory->CreateXMLReader(reader), 0);
    ASSERT_EQ(reader->SetContentHandler(contentHandler), 0);
    EXPECT_EQ(handler->GetRefCount(), 3);
    handler->Release();
    contentHandler.Reset();
    EXPECT_TRUE(contentHandler.IsNull());
    EXPECT_FALSE(destroyed);  // the reader still holds it
  }
  EXPECT_TRUE(destroyed);
}

TEST(SaxComponents, HandlesCopyMoveAndAdopt) {
  bool destroyed = false;
  VQTVar<WatchedHandler> adopted = VQTVar<WatchedHandler>::Adopt(new WatchedHandler(&destroyed));
  EXPECT_EQ(adopted->GetRefCount(), 1);
  VQTVar<WatchedHandler> copy = adopted;
  EXPECT_EQ(adopted->GetRefCount(), 2);
  VQTISAXContentHandler_var base = copy;  // a derived handle converts to its base
  EXPECT_EQ(adopted->GetRefCount(), 3);
  VQTISAXContentHandler_var moved = std::move(base);
  EXPECT_TRUE(base.IsNull());
  EXPECT_EQ(adopted->GetRefCount(), 3);
  copy = VQTVar<WatchedHandler>();
  moved = nullptr;
  EXPECT_EQ(adopted->GetRefCount(), 1);
  EXPECT_FALSE(destroyed);
  adopted.Reset();
  EXPECT_TRUE(destroyed);
}

TEST(SaxComponents, UnknownImplementationRefusedWithAnError) {
  VQTError::VQTCleanLastError();
  VQTIXMLSAX2Factory_var factory;
  int hr = CreateVQTIXMLSAX2Factory(factory, VQTCLSID{"no.such.parser"});
  EXPECT_LT(hr, 0);
  EXPECT_TRUE(factory.IsNull());
  VQTError* error = VQTError::VQTGetLastError(hr, nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(Str(error->GetMessageText()), "no SAX2 parser implementation named no.such.parser");
  error->Release();
  EXPECT_LT(CreateVQTIXMLSAX2Factory(factory, VQTCLSID{nullptr}), 0);
  VQTError::VQTCleanLastError();
}

TEST(SaxComponents, LastErrorKeptUntilCleanedAndOnlyForFailures) {
  VQTError::VQTCleanLastError();
  EXPECT_EQ(VQTError::VQTGetLastError(VQT_E_FAIL, nullptr), nullptr);
  EXPECT_EQ(VQTError::VQTSetLastError(VQT_E_FAIL, "first"), VQT_E_FAIL);
  VQTError::VQTSetLastError(VQT_E_INVALIDARG, "second");
  EXPECT_EQ(VQTError::VQTGetLastError(0, nullptr), nullptr);  // a success has no error
  VQTError* error = VQTError::VQTGetLastError(VQT_E_FAIL, nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(Str(error->GetMessageText()), "second");
  EXPECT_EQ(error->GetResult(), VQT_E_INVALIDARG);
  VQTError::VQTCleanLastError();
  // The caller's reference keeps the object readable after the record is cleaned.
  EXPECT_EQ(Str(error->GetMessageText()), "second");
  EXPECT_EQ(error->Release(), 0);
  EXPECT_EQ(VQTError::VQTGetLastError(VQT_E_FAIL, nullptr), nullptr);
}

TEST(SaxComponents, ReaderSettings) {
  VQTIXMLSAX2Factory_var factory;
  ASSERT_EQ(CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX), 0);
  VQTISAXXMLReader_var reader;
  ASSERT_EQ(factory->CreateXMLReader(reader), 0);
  ASSERT_FALSE(reader.IsNull());
  struct Case {
    const char* feature;
    bool value;
    bool accepted;
  };
  const Case cases[] = {
      {VQTSAXXMLReaderOptions::ValidationFeature, false, true},
      {VQTSAXXMLReaderOptions::ValidationFeature, true, false},
      {VQTSAXXMLReaderOptions::NamespacesFeature, true, true},
      {VQTSAXXMLReaderOptions::NamespacesFeature, false, true},
      {"http://xml.org/sax/features/external-general-entities", true, false},
      {nullptr, true, false},
  };
  for (const Case& c : cases) {
    int hr = reader->SetFeature(c.feature, c.value);
    EXPECT_EQ(hr >= 0, c.accepted) << (c.feature ? c.feature : "null") << " " << c.value;
  }
  EXPECT_LT(reader->SetReadChunkSize(0), 0);
  EXPECT_EQ(reader->SetReadChunkSize(1), 0);
  EXPECT_EQ(reader->SetContentHandler(VQTISAXContentHandler_var()), 0);
  VQTError::VQTCleanLastError();
}

// Lookup by qualified name over a bound array: present with a value, present
// and empty, absent (failure, value emptied).
TEST(SaxComponents, AttributeLookupAbsentVersusEmpty) {
  const char* pairs[] = {"name", "Foo", "abstract", "", "id", "12", nullptr};
  VQTISAXAttributes attributes(pairs);
  struct Case {
    const char* qName;
    int result;
    const char* value;
  };
  const Case cases[] = {
      {"name", 0, "Foo"}, {"abstract", 0, ""}, {"id", 0, "12"}, {"Name", -1, ""},
      {"nam", -1, ""},    {"names", -1, ""},   {"", -1, ""},
  };
  for (const Case& c : cases) {
    VQTUnicodeString value("previous");
    EXPECT_EQ(attributes.GetValue(c.qName, value), c.result) << c.qName;
    EXPECT_EQ(Str(value), c.value) << c.qName;
  }
  VQTUnicodeString value("previous");
  EXPECT_EQ(attributes.GetValue(static_cast<const char*>(nullptr), value), -1);
  EXPECT_EQ(attributes.GetLength(), 3);
  EXPECT_EQ(VQTISAXAttributes().GetLength(), 0);
  EXPECT_EQ(VQTISAXAttributes().GetValue("name", value), -1);
}

// FindAll answers as Find does for each name, whatever the order of the
// attributes and the names, with and without namespace processing.
TEST(SaxComponents, FindAllAnswersAsFindForEachName) {
  const char* plainPairs[] = {"b", "2", "a", "1", "c", "3", "a", "again", "e", "", nullptr};
  const char* nsPairs[] = {"urn:p\x01name\x01p", "prefixed", "name", "plain", "urn:q\x01only", "no prefix", nullptr};
  struct Case {
    const char* const* pairs;
    bool namespaces;
    std::vector<std::string_view> names;
  };
  const Case cases[] = {
      {plainPairs, false, {"a", "b", "c", "d", "e"}},
      {plainPairs, false, {"b", "a", "c"}},
      {plainPairs, false, {"e", "d", "c", "b", "a"}},
      {plainPairs, false, {"x"}},
      {nsPairs, true, {"name", "p:name", "only", "q:only", "p"}},
      {nsPairs, true, {"only", "name"}},
  };
  for (const Case& c : cases) {
    VQTISAXAttributes attributes(c.pairs, c.namespaces);
    std::vector<const char*> values(c.names.size(), "stale");
    attributes.FindAll(c.names.data(), c.names.size(), values.data());
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(values[i], attributes.Find(c.names[i])) << c.names[i];
  }
  // The first of two namesakes answers, as with Find.
  VQTISAXAttributes attributes(plainPairs);
  std::string_view a = "a";
  const char* value = nullptr;
  attributes.FindAll(&a, 1, &value);
  EXPECT_STREQ(value, "1");
}

// With namespace processing on, names come as "uri<0x01>local<0x01>prefix"
// and are found under the name written in the tag.
TEST(SaxComponents, AttributeLookupByQualifiedNameWithNamespaces) {
  const char* pairs[] = {"urn:p\x01name\x01p", "prefixed", "name", "plain", "urn:q\x01only", "no prefix", nullptr};
  VQTISAXAttributes attributes(pairs, true);
  struct Case {
    const char* qName;
    const char* found;  // null: absent
  };
  const Case cases[] = {
      {"p:name", "prefixed"}, {"name", "plain"},   {"only", "no prefix"}, {"urn:p:name", nullptr},
      {"p:nam", nullptr},     {"q:name", nullptr}, {"p", nullptr},        {"pxname", nullptr},
  };
  for (const Case& c : cases) {
    VQTUnicodeString value;
    int hr = attributes.GetValue(c.qName, value);
    EXPECT_EQ(hr, c.found ? 0 : -1) << c.qName;
    EXPECT_EQ(Str(value), c.found ? c.found : "") << c.qName;
  }
  VQTUnicodeString qName;
  EXPECT_EQ(attributes.GetQNameAt(0, qName), 0);
  EXPECT_EQ(Str(qName), "p:name");
  EXPECT_EQ(attributes.GetQNameAt(2, qName), 0);
  EXPECT_EQ(Str(qName), "only");
  EXPECT_EQ(attributes.GetQNameAt(3, qName), -1);
  EXPECT_EQ(attributes.GetValueAt(-1, qName), -1);
  EXPECT_TRUE(qName.IsEmpty());
}

TEST(SaxComponents, DefaultHandlerAcceptsEveryEvent) {
  VQTVar<VQTSAXDefaultHandler> handler = VQTVar<VQTSAXDefaultHandler>::Adopt(new VQTSAXDefaultHandler);
  VQTUnicodeString s("x");
  VQTISAXAttributes_var attributes = VQTISAXAttributes_var::Adopt(new VQTISAXAttributes);
  const int results[] = {
      handler->StartDocument(),
      handler->EndDocument(),
      handler->StartElement(s, s, s, attributes),
      handler->EndElement(s, s, s),
      handler->Characters("x", 1),
      handler->IgnorableWhiteSpace(" ", 1),
      handler->ProcessingInstruction(s, s),
      handler->SetDocumentLocator(nullptr),
      handler->StartPrefixMapping(s, s),
      handler->EndPrefixMapping(s),
      handler->SkippedEntity(s),
      handler->NotationDecl(s, s, s),
      handler->UnparsedEntityDecl(s, s, s, s),
      handler->ResolveEntity(s, s),
      handler->Error(s),
      handler->FatalError(s),
      handler->Warning(s),
  };
  for (int r : results) EXPECT_EQ(r, 0);
}

}  // namespace
