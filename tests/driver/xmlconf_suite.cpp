#include "xmlconf_suite.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <system_error>

#include "framework/sax/VQTError.h"
#include "framework/sax/VQTIXMLSAX2Factory.h"
#include "framework/sax/VQTSAXDefaultHandler.h"
#include "test_support.h"

namespace xmlconf {

namespace {

constexpr char kArchiveName[] = "xmlts20130923.zip";

// Whether the blank-separated `list` holds one of `tokens`.
bool HasToken(const std::string& list, std::initializer_list<const char*> tokens) {
  std::istringstream words(list);
  std::string word;
  while (words >> word)
    for (const char* token : tokens)
      if (word == token) return true;
  return false;
}

// The TEST attributes that decide whether a case applies. The collection
// files name their document type but it is not read, so the defaults it
// declares are filled in here.
struct TestAttributes {
  std::string id, type, uri;
  std::string entities = "none";  // which external entities the case needs
  std::string version;            // XML versions the case is for; empty: all
  std::string edition;            // editions of XML 1.0 the case is for; empty: all
};

bool Applies(const TestAttributes& t, Verdict* verdict) {
  if (!t.version.empty() && !HasToken(t.version, {"1.0"})) return false;
  // Fifth edition only: its wider name rules are not expat's.
  if (!t.edition.empty() && !HasToken(t.edition, {"1", "2", "3", "4"})) return false;
  if (t.type == "valid" || t.type == "invalid") {
    // Well-formed with its external entities, so well-formed without them:
    // they are never read.
    *verdict = Verdict::kMustParse;
  } else if (t.type == "not-wf") {
    // The fault of a document that needs external entities may lie in one of
    // them, which is never read.
    *verdict = t.entities == "none" ? Verdict::kMustFail : Verdict::kEither;
  } else if (t.type == "error") {
    *verdict = Verdict::kEither;
  } else {
    return false;
  }
  return true;
}

// Writes down the TEST elements of one collection file that apply.
class CollectionHandler : public VQTSAXDefaultHandler {
 public:
  CollectionHandler(std::vector<SuiteCase>* cases, std::string directory)
      : m_cases(cases), m_directory(std::move(directory)) {}

  int StartElement(const VQTUnicodeString&, const VQTUnicodeString&, const VQTUnicodeString& qName,
                   const VQTISAXAttributes_var& attributes) override {
    if (!(qName == "TEST")) return 0;
    TestAttributes t;
    Get(attributes, "ID", &t.id);
    Get(attributes, "TYPE", &t.type);
    Get(attributes, "URI", &t.uri);
    Get(attributes, "ENTITIES", &t.entities);
    Get(attributes, "VERSION", &t.version);
    Get(attributes, "EDITION", &t.edition);
    SuiteCase c;
    if (!Applies(t, &c.verdict)) return 0;
    c.id = t.id;
    c.type = t.type;
    c.path = m_directory + "/" + t.uri;
    m_cases->push_back(c);
    return 0;
  }

 private:
  // Leaves `out` alone when the attribute is absent.
  static void Get(const VQTISAXAttributes_var& attributes, const char* name, std::string* out) {
    VQTUnicodeString value;
    if (attributes->GetValue(name, value) == 0) out->assign(value.View());
  }

  std::vector<SuiteCase>* m_cases;
  std::string m_directory;
};

int Parse(const std::string& path, const VQTISAXContentHandler_var& handler, std::string* error) {
  VQTIXMLSAX2Factory_var factory;
  VQTISAXXMLReader_var reader;
  int hr = CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX);
  if (hr >= 0) hr = factory->CreateXMLReader(reader);
  if (hr >= 0) hr = reader->SetContentHandler(handler);
  if (hr >= 0) hr = reader->Parse(VQTUnicodeString(path.c_str()));
  if (VQTError* e = VQTError::VQTGetLastError(hr, nullptr)) {
    error->assign(e->GetMessageText().View());
    e->Release();
  }
  VQTError::VQTCleanLastError();
  return hr;
}

}  // namespace

std::string FindArchive(std::string* error) {
  const char* given = std::getenv("ZTRFX_XMLCONF_ZIP");
  const std::string archive =
      given && *given ? std::string(given) : std::string(ZTRFX_TEST_DATA) + "/xmlconf/" + kArchiveName;
  if (ztest::Exists(archive)) return archive;
  *error = "W3C XML conformance archive not found: " + archive +
           (given && *given ? " (named by ZTRFX_XMLCONF_ZIP)" : " (part of the source tree)");
  return "";
}

std::string Unpack(const std::string& archive, std::string* error) {
  namespace fs = std::filesystem;
  const std::string folder = std::string(ZTRFX_BINARY_DIR) + "/xmlconf/" + fs::path(archive).stem().string();
  const std::string root = folder + "/xmlconf";
  if (ztest::Exists(root + "/xmlconf.xml")) return root;

  // Unpacked beside, then renamed into place: a run cut short leaves no
  // half-filled folder that a later run would take for the suite.
  std::error_code ec;
  const std::string part = folder + ".part" + std::to_string(getpid());
  fs::remove_all(part, ec);
  fs::create_directories(part, ec);
  std::string command = "unzip -q -o '" + archive + "' -d '" + part + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    fs::remove_all(part, ec);
    *error = "cannot unpack " + archive + " with unzip (is it installed?)";
    return "";
  }
  fs::rename(part, folder, ec);  // fails harmlessly when another run got there first
  fs::remove_all(part, ec);
  if (!ztest::Exists(root + "/xmlconf.xml")) {
    *error = archive + " holds no xmlconf/xmlconf.xml";
    return "";
  }
  return root;
}

bool ReadCases(const std::string& root, std::vector<SuiteCase>* cases, std::string* error) {
  // The index names each collection file as an external entity.
  const std::string index = ztest::ReadFile(root + "/xmlconf.xml");
  const std::regex collectionRef("SYSTEM \"([^\"]+\\.xml)\"");
  ztest::TempDir scratch;
  int collections = 0;
  for (std::sregex_iterator it(index.begin(), index.end(), collectionRef), end; it != end; ++it) {
    const std::string path = root + "/" + (*it)[1].str();
    std::string toParse = path;
    std::string text = ztest::ReadFile(path);
    if (text.find("<TESTCASES") == std::string::npos) {
      // A bare list of TEST elements, meant to be included: give it a root.
      if (text.compare(0, 5, "<?xml") == 0) text.erase(0, text.find("?>") + 2);
      toParse = scratch / ("collection" + std::to_string(collections) + ".xml");
      ztest::WriteFile(toParse, "<w>" + text + "</w>");
    }
    // URIs are relative to the collection file.
    VQTVar<CollectionHandler> handler =
        VQTVar<CollectionHandler>::Adopt(new CollectionHandler(cases, path.substr(0, path.rfind('/'))));
    std::string parseError;
    if (Parse(toParse, VQTISAXContentHandler_var(handler), &parseError) < 0) {
      *error = path + ": " + parseError;
      return false;
    }
    ++collections;
  }
  if (collections == 0) {
    *error = root + "/xmlconf.xml lists no collection";
    return false;
  }
  return true;
}

}  // namespace xmlconf
