// Whole runs of ztRFXData over the W3C XML conformance suite: each document
// that applies (see xmlconf_suite.h) is the one object-index file of a run. A
// standalone document the suite calls not well-formed must end the run with
// -1 and the "##Error SAX" line giving the parser's error and its place; a
// valid or invalid one is well-formed and must parse (nothing is validated,
// external entities are not read), so the run writes the pages of an empty
// workspace and returns 0. The other documents (TYPE "error", not well-formed
// ones whose fault may lie in an external entity) may do either, but nothing
// else.
//
// Namespace processing is on, and expat differs from the suite on a few
// documents: each such document is listed with its reason in
// tests/data/xmlconf/known_differences.txt. The test fails on any difference
// not listed and on any listed one that is gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <ztrfx/ztrfx.h>

#include "odb/ztODBContext.h"
#include "test_support.h"
#include "xmlconf_suite.h"

namespace {

using xmlconf::SuiteCase;
using xmlconf::Verdict;

enum class Outcome { kParses, kFails, kOther };

const char* Name(Outcome outcome) {
  switch (outcome) {
    case Outcome::kParses: return "parses";
    case Outcome::kFails: return "fails";
    case Outcome::kOther: break;
  }
  return "other";
}

struct RunResult {
  Outcome outcome = Outcome::kOther;
  std::string detail;  // the parser's error, or what the run did instead
};

// One documentation directory for every run: the document is copied over the
// single object-index file and the index directory removed before each run.
class DocumentRunner {
 public:
  DocumentRunner()
      : m_docDirectory(m_dir / "doc"),
        m_objectIndex(m_docDirectory + "/_xml/fwIdx/doc.xml"),
        m_errorHead("##Error SAX: SAX Parse File " + m_objectIndex + "  Failed in ztRFXParseAndCreateNaviData :  ") {
    ztest::MakeDirs(m_docDirectory + "/_xml/fwIdx");
  }

  RunResult Run(const std::string& document) {
    namespace fs = std::filesystem;
    RunResult run;
    std::error_code ec;
    fs::copy_file(document, m_objectIndex, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      run.detail = "cannot copy the document: " + ec.message();
      return run;
    }
    fs::remove_all(m_docDirectory + "/_index", ec);

    ztODBContext::ResetForTests();
    std::string command = "ztRFXData";
    std::string argument = m_docDirectory;
    char* argv[] = {command.data(), argument.data(), nullptr};
    ztest::Captured got = ztest::Capture([&] { return ztRFXDataMain(2, argv); });
    Classify(got, &run);
    return run;
  }

 private:
  void Classify(const ztest::Captured& got, RunResult* run) const {
    static const std::regex place(".+ at line [0-9]+, column [0-9]+");
    const std::string& err = got.err;
    if (got.result == 0 && err.empty()) {
      run->outcome = Outcome::kParses;
      return;
    }
    // One line: the head, the parser's error with its place, " \n".
    const std::string tail = " \n";
    const size_t frame = m_errorHead.size() + tail.size();
    if (got.result == -1 && err.size() > frame && err.compare(0, m_errorHead.size(), m_errorHead) == 0 &&
        err.compare(err.size() - tail.size(), tail.size(), tail) == 0) {
      run->detail = err.substr(m_errorHead.size(), err.size() - frame);
      if (run->detail.find('\n') == std::string::npos && std::regex_match(run->detail, place)) {
        run->outcome = Outcome::kFails;
        return;
      }
    }
    run->detail = "result " + std::to_string(got.result) + ", standard error: " + err;
  }

  ztest::TempDir m_dir;
  const std::string m_docDirectory;
  const std::string m_objectIndex;
  const std::string m_errorHead;
};

struct Difference {
  Outcome outcome = Outcome::kOther;
  std::string note;  // reason when listed; what happened when found
};

// Reads the list: "ID OUTCOME REASON" per line, blank lines and lines
// starting with '#' skipped. Malformed lines go to `problems`.
std::map<std::string, Difference> ReadKnownDifferences(const std::string& path, std::vector<std::string>* problems) {
  std::map<std::string, Difference> known;
  std::istringstream lines(ztest::ReadFile(path));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string id, outcome, reason;
    fields >> id >> outcome;
    std::getline(fields >> std::ws, reason);
    Difference d;
    d.outcome = outcome == "parses" ? Outcome::kParses : outcome == "fails" ? Outcome::kFails : Outcome::kOther;
    d.note = reason;
    if (d.outcome == Outcome::kOther || reason.empty() || !known.emplace(id, d).second)
      problems->push_back("line " + std::to_string(number) + " (wanted: a new id, parses or fails, a reason): " + line);
  }
  return known;
}

bool Differs(Verdict verdict, Outcome outcome) {
  return (verdict == Verdict::kMustFail && outcome == Outcome::kParses) ||
         (verdict == Verdict::kMustParse && outcome == Outcome::kFails);
}

TEST(XmlConformance, W3CSuiteVerdictsHoldSaveTheListedDifferences) {
  std::string error;
  const std::string archive = xmlconf::FindArchive(&error);
  ASSERT_FALSE(archive.empty()) << error;
  const std::string root = xmlconf::Unpack(archive, &error);
  ASSERT_FALSE(root.empty()) << error;
  std::vector<SuiteCase> cases;
  ASSERT_TRUE(xmlconf::ReadCases(root, &cases, &error)) << error;
  ASSERT_GT(cases.size(), 1500u) << "the selection lost most of the suite";

  const std::string listPath = std::string(ZTRFX_TEST_DATA) + "/xmlconf/known_differences.txt";
  std::vector<std::string> listProblems;
  const std::map<std::string, Difference> known = ReadKnownDifferences(listPath, &listProblems);

  DocumentRunner runner;
  std::map<std::string, Difference> found;
  std::vector<std::string> odd;  // outcomes that are neither a parse nor a reported parse failure
  std::map<std::string, int> seen;
  int parses = 0, fails = 0;
  std::map<Verdict, int> byVerdict;
  for (const SuiteCase& c : cases) {
    EXPECT_EQ(seen[c.id]++, 0) << "the suite lists " << c.id << " twice: differences are kept by id";
    ++byVerdict[c.verdict];
    RunResult run = runner.Run(c.path);
    if (run.outcome == Outcome::kParses) ++parses;
    if (run.outcome == Outcome::kFails) ++fails;
    if (run.outcome == Outcome::kOther) odd.push_back(c.id + " (" + c.type + ", " + c.path + "): " + run.detail);
    if (Differs(c.verdict, run.outcome))
      found[c.id] = {run.outcome, c.type + ", " + c.path + (run.detail.empty() ? "" : ": " + run.detail)};
  }
  RecordProperty("documents", static_cast<int>(cases.size()));
  RecordProperty("must_fail", byVerdict[Verdict::kMustFail]);
  RecordProperty("must_parse", byVerdict[Verdict::kMustParse]);
  RecordProperty("either", byVerdict[Verdict::kEither]);
  RecordProperty("parsed", parses);
  RecordProperty("failed", fails);
  RecordProperty("differences", static_cast<int>(found.size()));

  std::string unlisted, gone;
  for (const auto& [id, d] : found) {
    auto it = known.find(id);
    if (it == known.end() || it->second.outcome != d.outcome)
      unlisted += id + " " + Name(d.outcome) + " ?    (" + d.note + ")\n";
  }
  for (const auto& [id, d] : known) {
    auto it = found.find(id);
    if (it == found.end() || it->second.outcome != d.outcome) gone += id + " " + Name(d.outcome) + " " + d.note + "\n";
  }
  if (!listProblems.empty()) {
    std::string text;
    for (const std::string& p : listProblems) text += p + "\n";
    ADD_FAILURE() << "malformed " << listPath << ":\n" << text;
  }
  if (!odd.empty()) {
    std::string text;
    for (const std::string& o : odd) text += o + "\n";
    ADD_FAILURE() << "runs that ended neither with 0 nor with -1 and the ##Error SAX line:\n" << text;
  }
  if (!unlisted.empty())
    ADD_FAILURE() << "outcomes that differ from the suite's verdict, not listed in " << listPath << ":\n" << unlisted;
  if (!gone.empty()) ADD_FAILURE() << "listed in " << listPath << " but no longer different:\n" << gone;
}

}  // namespace
