#pragma once
// The W3C XML conformance suite as the conformance test sees it: where its
// archive lies, its unpacked copy in the build tree, and the cases that apply
// to a run: XML 1.0 documents under the name rules of the first to fourth
// editions (those of expat), read with namespace processing on and without
// their external entities.
//
// The archive is carried unmodified in tests/data/xmlconf (its licence allows
// redistribution of the unmodified archive only, so it is unpacked at test
// time); ZTRFX_XMLCONF_ZIP may name another copy.

#include <string>
#include <vector>

namespace xmlconf {

// What the suite says a conforming processor without validation must do.
enum class Verdict {
  kMustFail,   // TYPE "not-wf" of a standalone document (ENTITIES "none")
  kMustParse,  // TYPE "valid" or "invalid": well-formed, nothing is validated
  kEither,     // TYPE "error", which a processor need not report, or "not-wf"
               // of a document whose fault may lie in an external entity
};

struct SuiteCase {
  std::string id;
  std::string type;  // as the suite writes it
  Verdict verdict = Verdict::kEither;
  std::string path;  // of the test document
};

// The archive's path, or empty with the reason in `error`.
std::string FindArchive(std::string* error);

// Unpacks `archive` into a folder of the build tree named after it, unless an
// earlier run did so already. Returns the suite's root folder (the one holding
// xmlconf.xml), or empty with the reason in `error`.
std::string Unpack(const std::string& archive, std::string* error);

// Reads every collection that `root`/xmlconf.xml lists and returns the cases
// that apply, in the suite's order. False with the reason in `error` when a
// collection cannot be read.
bool ReadCases(const std::string& root, std::vector<SuiteCase>* cases, std::string* error);

}  // namespace xmlconf
