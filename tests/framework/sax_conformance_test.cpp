// The reader against the W3C XML conformance suite, for what it claims:
// standalone XML 1.0 documents (no external entities, namespace processing
// on, the name rules of the fourth edition, which are expat's). Not
// well-formed documents must fail with a line and column; valid and invalid
// ones are well-formed and must parse (nothing is validated).
//
// The suite's archive may only be redistributed unmodified, so it is not
// part of the tree: the test unpacks it from ZTRFX_XMLCONF_ZIP, or from
// ../shared/xmlconf beside the source tree, and is skipped when neither
// exists. The collection files are read with the reader itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "sax_test_handler.h"
#include "test_support.h"

namespace {

struct SuiteCase {
  std::string id, type, entities, uri, namespaces, version, edition;
  std::string directory;  // of the collection file, against which `uri` is read
};

// Writes down the TEST elements of one collection file.
class CollectionHandler : public VQTSAXDefaultHandler {
 public:
  explicit CollectionHandler(std::vector<SuiteCase>* cases, std::string directory)
      : m_cases(cases), m_directory(std::move(directory)) {}
  int StartElement(const VQTUnicodeString&, const VQTUnicodeString&, const VQTUnicodeString& qName,
                   const VQTISAXAttributes_var& attributes) override {
    if (!(qName == "TEST")) return 0;
    SuiteCase c;
    c.directory = m_directory;
    Get(attributes, "ID", c.id);
    Get(attributes, "TYPE", c.type);
    Get(attributes, "ENTITIES", c.entities);
    Get(attributes, "URI", c.uri);
    Get(attributes, "NAMESPACE", c.namespaces);
    Get(attributes, "VERSION", c.version);
    Get(attributes, "EDITION", c.edition);
    m_cases->push_back(c);
    return 0;
  }

 private:
  static void Get(const VQTISAXAttributes_var& attributes, const char* name, std::string& out) {
    VQTUnicodeString value;
    attributes->GetValue(name, value);
    out.assign(value.View());
  }
  std::vector<SuiteCase>* m_cases;
  std::string m_directory;
};

std::string FindArchive() {
  const char* given = std::getenv("ZTRFX_XMLCONF_ZIP");
  std::string candidates[] = {given ? given : "", std::string(ZTRFX_SOURCE_DIR) + "/../shared/xmlconf/xmlts20130923.zip"};
  for (const std::string& path : candidates)
    if (!path.empty() && ztest::Exists(path)) return path;
  return "";
}

int Parse(const std::string& path, const VQTISAXContentHandler_var& handler, std::string* error) {
  VQTIXMLSAX2Factory_var factory;
  VQTISAXXMLReader_var reader;
  int hr = CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX);
  if (hr >= 0) hr = factory->CreateXMLReader(reader);
  if (hr >= 0) hr = reader->SetContentHandler(handler);
  if (hr >= 0) hr = reader->Parse(VQTUnicodeString(path.c_str()));
  if (VQTError* e = VQTError::VQTGetLastError(hr, nullptr)) {
    if (error) error->assign(e->GetMessageText().View());
    e->Release();
  }
  VQTError::VQTCleanLastError();
  return hr;
}

// A case for this reader: a standalone XML 1.0 document meant for a
// namespace-aware processor, under the rules of an edition up to the fourth.
bool Applies(const SuiteCase& c) {
  if (c.entities != "none" || c.namespaces == "no") return false;
  if (!c.version.empty() && c.version.find("1.0") == std::string::npos) return false;
  if (c.type != "not-wf" && c.type != "valid" && c.type != "invalid") return false;
  if (c.edition.empty()) return true;
  for (char e : c.edition)
    if (e >= '1' && e <= '4') return true;
  return false;
}

TEST(SaxConformance, W3CSuiteStandaloneDocuments) {
  std::string archive = FindArchive();
  if (archive.empty()) GTEST_SKIP() << "W3C XML conformance archive not found (set ZTRFX_XMLCONF_ZIP)";
  ztest::TempDir dir;
  std::string unzip = "unzip -q '" + archive + "' -d '" + dir.path() + "' >/dev/null 2>&1";
  if (std::system(unzip.c_str()) != 0) GTEST_SKIP() << "cannot unpack " << archive << " (is unzip installed?)";
  const std::string root = dir / "xmlconf";

  // The index names each collection file as an external entity.
  std::string index = ztest::ReadFile(root + "/xmlconf.xml");
  std::regex collectionRef("SYSTEM \"([^\"]+\\.xml)\"");
  std::vector<SuiteCase> cases;
  int collections = 0;
  for (std::sregex_iterator it(index.begin(), index.end(), collectionRef), end; it != end; ++it) {
    std::string path = root + "/" + (*it)[1].str();
    std::string text = ztest::ReadFile(path);
    std::string toParse = path;
    if (text.find("<TESTCASES") == std::string::npos) {
      // A bare list of TEST elements, meant to be included: give it a root.
      if (text.compare(0, 5, "<?xml") == 0) text.erase(0, text.find("?>") + 2);
      toParse = dir / ("wrapped" + std::to_string(collections) + ".xml");
      ztest::WriteFile(toParse, "<w>" + text + "</w>");
    }
    VQTVar<CollectionHandler> handler =
        VQTVar<CollectionHandler>::Adopt(new CollectionHandler(&cases, path.substr(0, path.rfind('/'))));
    std::string error;
    ASSERT_EQ(Parse(toParse, VQTISAXContentHandler_var(handler), &error), 0) << path << ": " << error;
    ++collections;
  }
  ASSERT_GT(collections, 10);

  std::regex position(" at line [0-9]+, column [0-9]+$");
  std::vector<std::string> wrong;
  size_t applied = 0;
  for (const SuiteCase& c : cases) {
    if (!Applies(c)) continue;
    ++applied;
    std::string error;
    int hr = Parse(c.directory + "/" + c.uri, VQTISAXContentHandler_var(), &error);
    if (c.type == "not-wf") {
      if (hr >= 0) wrong.push_back(c.id + " (not well-formed) parsed");
      else if (!std::regex_search(error, position)) wrong.push_back(c.id + " error without place: " + error);
    } else if (hr < 0) {
      wrong.push_back(c.id + " (" + c.type + ") failed: " + error);
    }
  }
  RecordProperty("documents", static_cast<int>(applied));
  EXPECT_GT(applied, 1000u) << "the selection lost most of the suite";
  std::string report;
  for (const std::string& w : wrong) report += w + "\n";
  EXPECT_TRUE(wrong.empty()) << report;
}

}  // namespace
