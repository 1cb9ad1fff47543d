// One object-index file through a whole run. The first byte chooses the
// command (even: ztRFXData, odd: idlRFXData); the other bytes become
// DocDirectory/_xml/fwIdx/f.xml in a fresh temporary directory, the entry
// function runs on that directory, and the directory is removed again.
//
// Besides what the sanitizers find, the target stops on a result that the
// commands never return and on any change outside _index: the object-index
// directory must still hold exactly f.xml with its bytes, and the
// documentation directory nothing but _xml and _index.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <ztrfx/ztrfx.h>

#include "odb/ztODBContext.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& docDirectory) {
  // libFuzzer's report goes to the saved descriptor 2; so does this one.
  dprintf(2, "fuzz_object_index: %s (in %s)\n", what.c_str(), docDirectory.c_str());
  abort();
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything outside _index is as the target laid it out.
void CheckNothingElseChanged(const std::string& docDirectory, const std::string& objectIndex) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(docDirectory, ec)) {
    std::string name = entry.path().filename().string();
    if (name != "_xml" && name != "_index") Fail("unexpected entry " + name, docDirectory);
  }
  const fs::path fwIdx = fs::path(docDirectory) / "_xml" / "fwIdx";
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(docDirectory + "/_xml", ec)) {
    if (entry.path().filename() != "fwIdx") Fail("unexpected entry in _xml", docDirectory);
    ++count;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(fwIdx, ec)) {
    if (entry.path().filename() != "f.xml") Fail("unexpected entry in _xml/fwIdx", docDirectory);
    ++count;
  }
  if (count != 2) Fail("object-index directory changed", docDirectory);
  if (ReadAll(fwIdx / "f.xml") != objectIndex) Fail("object-index file changed", docDirectory);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The run prints progress lines and messages through the C streams. Send
  // them to /dev/null once: libFuzzer keeps its own copy of the standard
  // error stream and the sanitizers write to descriptor 2 directly, so their
  // reports still show.
  FILE* devNull = fopen("/dev/null", "w");
  if (!devNull) return 0;
  fflush(stdout);
  dup2(fileno(devNull), 1);
  stderr = devNull;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool idl = data[0] & 1;
  const std::string objectIndex(reinterpret_cast<const char*>(data + 1), size - 1);

  const char* base = getenv("TMPDIR");
  std::string docDirectory = std::string(base && *base ? base : "/tmp") + "/ztrfx-fuzz-XXXXXX";
  if (!mkdtemp(docDirectory.data())) return 0;
  std::error_code ec;
  fs::create_directories(docDirectory + "/_xml/fwIdx", ec);
  {
    std::ofstream out(docDirectory + "/_xml/fwIdx/f.xml", std::ios::binary);
    out.write(objectIndex.data(), static_cast<std::streamsize>(objectIndex.size()));
  }

  ztODBContext::ResetForTests();
  std::string command = idl ? "idlRFXData" : "ztRFXData";
  char* argv[] = {command.data(), docDirectory.data(), nullptr};
  int result = idl ? idlRFXDataMain(2, argv) : ztRFXDataMain(2, argv);
  fflush(stdout);
  fflush(stderr);

  if (result != 0 && result != 1 && result != -1) Fail("result " + std::to_string(result), docDirectory);
  CheckNothingElseChanged(docDirectory, objectIndex);
  fs::remove_all(docDirectory, ec);
  return 0;
}
