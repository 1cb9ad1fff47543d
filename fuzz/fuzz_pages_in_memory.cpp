// One object-index document through the parse and every page writer, all in
// memory: the document is parsed from the input bytes, and the pages the
// writers open in the index directory are memory streams (fopen is wrapped
// at link time), so no file is written or read. Much faster than
// fuzz_object_index, which lays out a directory per input.
//
// Input: byte 0 chooses the flavour (even: C++, odd: IDL); the other bytes
// are the object-index document.
//
// Besides what the sanitizers find, the target stops when the pipeline
// fails (nothing can fail to be written here), when a page is missing or
// written twice, when a page that opens with fixed text does not, and when
// a string of jslink.js or jsTree.js is not a well-formed JavaScript string
// literal (a quote, backslash or line break from a record not escaped).

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "driver/ztRFXPipeline.h"
#include "framework/sax/VQTError.h"
#include "framework/sax/VQTExpatSAXReader.h"
#include "ingest/IdxSAXHandler.h"
#include "odb/ztODBContext.h"
#include "odb/ztODBWorkspace.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  dprintf(2, "fuzz_pages_in_memory: %s\n", what.c_str());
  abort();
}

struct Page {
  char* bytes = nullptr;
  size_t size = 0;
  int opened = 0;
};

// What the target keeps from one input to the next, in storage never
// destroyed: the leak check at exit and libFuzzer's report of a finding (it
// writes the input through the wrapped fopen) both run after the static
// destructors, and must find the prefix alive and the last pages reachable.
struct State {
  // The documentation directory: created once, holds an empty _index whose
  // pages never reach the disk.
  std::string docDirectory;
  std::string indexPrefix;  // docDirectory + "/_index/"
  std::map<std::string, Page> pages;
};
State& Kept() {
  static State* const state = new State;
  return *state;
}

void ForgetPages() {
  std::map<std::string, Page>& pages = Kept().pages;
  for (auto& [name, page] : pages) free(page.bytes);
  pages.clear();
}

}  // namespace

extern "C" FILE* __real_fopen(const char* path, const char* mode);

// Pages of the index directory open as memory streams; every other file as
// usual.
extern "C" FILE* __wrap_fopen(const char* path, const char* mode) {
  State& state = Kept();
  if (state.indexPrefix.empty() || !path || strncmp(path, state.indexPrefix.c_str(), state.indexPrefix.size()) != 0)
    return __real_fopen(path, mode);
  // The pages are written on several threads.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  Page& page = state.pages[path + state.indexPrefix.size()];
  free(page.bytes);
  page.bytes = nullptr;
  page.size = 0;
  ++page.opened;
  return open_memstream(&page.bytes, &page.size);
}

namespace {

std::string_view PageText(const char* name) {
  const std::map<std::string, Page>& pages = Kept().pages;
  auto it = pages.find(name);
  if (it == pages.end() || !it->second.bytes) Fail(std::string("page not written: ") + name);
  return std::string_view(it->second.bytes, it->second.size);
}

// The end of the JavaScript string literal whose opening quote is at
// `quote`: the position of its closing quote. Inside, only \\ \" \n \r are
// escapes and no raw line break may stand.
size_t StringEnd(std::string_view script, size_t quote, const char* file) {
  for (size_t i = quote + 1; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '"') return i;
    if (c == '\n' || c == '\r') Fail(std::string("line break inside a string of ") + file);
    if (c == '\\') {
      if (i + 1 >= script.size() || !strchr("\\\"nr", script[i + 1]))
        Fail(std::string("unexpected escape inside a string of ") + file);
      ++i;
    }
  }
  Fail(std::string("string not closed in ") + file);
}

// Each line before `tail` has the form of `shape`: fixed text with a string
// literal wherever `shape` holds "S" (between its quotes), ending in "\n".
void CheckTable(std::string_view script, std::string_view head, std::string_view tail, const char* const* shapes,
                const char* file) {
  if (script.substr(0, head.size()) != head) Fail(std::string("head of ") + file);
  if (script.size() < head.size() + tail.size() || script.substr(script.size() - tail.size()) != tail)
    Fail(std::string("tail of ") + file);
  std::string_view body = script.substr(head.size(), script.size() - head.size() - tail.size());
  size_t at = 0;
  size_t line = 0;
  while (at < body.size()) {
    const char* shape = shapes[line++ % 2 == 0 || !shapes[1] ? 0 : 1];
    for (const char* s = shape; *s; ++s) {
      if (*s == 'S') {
        if (at == 0 || body[at - 1] != '"') Fail(std::string("string not where expected in ") + file);
        at = StringEnd(body, at - 1, file);
        continue;
      }
      if (at >= body.size() || body[at] != *s) Fail(std::string("line not of its form in ") + file);
      ++at;
    }
  }
}

const char kLinkHead[] = "var objetIdx=new Array;\n";
const char kTreeHead[] = "var father=new Array; \n var fatherLink=new Array; \n";

void CheckScripts() {
  std::string_view link = PageText("jslink.js");
  const size_t close = link.rfind("function openLink(name,anchor){");
  if (close == std::string_view::npos) Fail("jslink.js has no closing script");
  const char* const linkShape[] = {"objetIdx[\"S\"]=\"S\";\n", nullptr};
  CheckTable(link, kLinkHead, link.substr(close), linkShape, "jslink.js");

  std::string_view tree = PageText("jsTree.js");
  const size_t end = tree.rfind("var endS=\"\"; \n");
  if (end == std::string_view::npos) Fail("jsTree.js has no closing script");
  const char* const treeShape[] = {"father[\"S\"]=\"S\"; \n", "fatherLink[\"S\"]=\"S\"; \n"};
  CheckTable(tree, kTreeHead, tree.substr(end), treeShape, "jsTree.js");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Progress lines and messages go to /dev/null; libFuzzer and the
  // sanitizers report on their own copy of descriptor 2.
  FILE* devNull = __real_fopen("/dev/null", "w");
  if (devNull) {
    fflush(stdout);
    dup2(fileno(devNull), 1);
    stderr = devNull;
  }
  const char* base = getenv("TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/ztrfx-fuzz-memory-XXXXXX";
  if (!mkdtemp(dir.data())) Fail("cannot create a directory for _index");
  if (mkdir((dir + "/_index").c_str(), 0700) != 0) Fail("cannot create _index");
  char* resolved = realpath(dir.c_str(), nullptr);
  if (!resolved) Fail("cannot resolve " + dir);
  State& state = Kept();
  state.docDirectory = resolved;
  free(resolved);
  state.indexPrefix = state.docDirectory + "/_index/";
  // The directory is left empty: it goes when the fuzzer exits.
  atexit([] {
    rmdir(Kept().indexPrefix.c_str());
    rmdir(Kept().docDirectory.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool idl = data[0] & 1;
  ForgetPages();
  ztODBContext::ResetRun();
  const State& state = Kept();
  VQTUnicodeString docDirectory(state.docDirectory.c_str());
  {
    ztODBWorkspace ws("root");
    ztODBContext::SetWs(&ws);
    VQTISAXXMLReader_var reader = VQTISAXXMLReader_var::Adopt(VQTCreateExpatSAXReader());
    IdxSAXHandler* handler = new IdxSAXHandler;
    handler->setHTMLOutput(docDirectory);
    handler->setWs(&ws);
    VQTISAXContentHandler_var contentHandler = handler;
    handler->Release();
    reader->SetContentHandler(contentHandler);
    const int parsed = reader->ParseBytes(reinterpret_cast<const char*>(data + 1), size - 1);
    VQTError::VQTCleanLastError();
    if (parsed >= 0) {
      const int result = idl ? idlRFXData(docDirectory, ws) : ztRFXCreateNaviData(docDirectory, ws);
      if (result != 0) Fail("the pipeline failed: " + std::to_string(result));
      for (const auto& [name, page] : state.pages)
        if (page.opened != 1) Fail(name + " opened " + std::to_string(page.opened) + " times");
      if (state.pages.size() != (idl ? 12u : 19u)) Fail(std::to_string(state.pages.size()) + " pages written");
      const std::string_view head = idl ? "<html>\n<head>\n" : "<!doctype html public ";
      if (PageText(idl ? "PYQMasterIdx.htm" : "MasterIdx.htm").substr(0, head.size()) != head)
        Fail("master index head");
      CheckScripts();
    }
    ztODBContext::SetWs(nullptr);
  }
  return 0;
}
