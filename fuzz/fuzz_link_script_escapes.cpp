// The two escapers of the link script writer alone: codeName (item name to
// script key) and transcode (page file name to HTML text); then the entry the
// writer itself makes of a record, which must be the one these two give.
//
// Input: byte 0 is the key capacity given to codeName; byte 1 is the starting
// capacity of the transcode buffer, 0 standing for what the writer itself
// uses (the name's length plus its terminating NUL, which is then escaped as
// the last byte); the remaining bytes are the name. For the writer, the
// record's name is the name up to its first NUL byte and its page file name
// what follows that NUL up to the next (the name again when there is no NUL).
//
// Besides what the sanitizers find, the target stops when a key holds a byte
// the script cannot carry or runs past its capacity, when an escaped name
// is not terminated inside its buffer or the buffer grew past 255 bytes, or
// when the writer's entry differs from the escapers'.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "linkscript/editJS.h"
#include "odb/ztODB.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  fprintf(stderr, "fuzz_link_script_escapes: %s\n", what);
  abort();
}

void CheckKey(const uint8_t* name, int length, int capacity) {
  std::vector<char> key(static_cast<size_t>(capacity) + 1, 'k');
  key[0] = '\0';
  editJS::codeName(reinterpret_cast<const char*>(name), length, key.data(), capacity);
  size_t keyLength = strnlen(key.data(), key.size());
  if (keyLength == key.size()) Fail("key not terminated");
  if (static_cast<int>(keyLength) > capacity || static_cast<int>(keyLength) > length) Fail("key too long");
  for (size_t i = 0; i < keyLength; ++i) {
    unsigned char byte = static_cast<unsigned char>(key[i]);
    if (byte < 0x20 || byte > 0x7E || byte == '"' || byte == '\\') Fail("key holds a byte the script cannot carry");
  }
}

void CheckEscaped(const uint8_t* name, int length, int startCapacity) {
  // The writer's own call: the name with its terminating NUL, in a buffer of
  // exactly that size.
  std::vector<char> source(reinterpret_cast<const char*>(name), reinterpret_cast<const char*>(name) + length);
  int sourceLength = length;
  int capacity = startCapacity;
  if (capacity != 0 && length == 0) return;  // nothing to escape, nothing written
  if (capacity == 0) {
    source.push_back('\0');
    sourceLength = length + 1;
    capacity = sourceLength;
  }
  char* buffer = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
  if (!buffer) return;
  int cut = editJS::transcode(source.data(), sourceLength, buffer, capacity);
  if (capacity > 255 && capacity != (startCapacity ? startCapacity : sourceLength)) Fail("buffer grew past 255");
  if (!memchr(buffer, '\0', static_cast<size_t>(capacity))) Fail("escaped name not terminated");
  if (cut != 0 && cut != 1) Fail("transcode result");
  free(buffer);
}

// The writer's scratch directory, its framework, and the script it writes
// when it has no entry.
std::string g_directory;
ztODBWorkspace* g_workspace = nullptr;
ztODBFramework* g_framework = nullptr;
std::string g_emptyScript;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteScript(ztODBFwMember* member) {
  editJS writer;
  if (writer.initJSStream(g_directory.c_str()) != 0) Fail("cannot open the scratch script");
  editJSWrittenDoublons written;
  if (member) writer.editJSArray(member, written);
  if (writer.closeJSStream() != 0) Fail("cannot close the scratch script");
  return ReadAll(g_directory + "/jslink.js");
}

void RemoveDirectory() {
  std::error_code ec;
  std::filesystem::remove_all(g_directory, ec);
}

// The entry the escapers give for the record as it stands (its fields hold
// what they kept of the values given), against the writer's.
void CheckWriterEntry(const std::string& name, const std::string& fileName) {
  ztODBDefine member;
  member.SetName(name.c_str());
  member.SetHtmlFileName(VQTUnicodeString(fileName.c_str()));
  member.SetFramework(g_framework);

  const char* keptName = member.GetName();
  const char* keptFileName = nullptr;
  member.GetHtmlFileName(keptFileName);
  std::string entry;
  int length = static_cast<int>(strlen(keptFileName));
  int capacity = length + 1;
  char* escaped = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
  if (!escaped) return;
  if (editJS::transcode(keptFileName, length + 1, escaped, capacity) == 0) {
    char key[256];
    key[0] = '\0';
    editJS::codeName(keptName, static_cast<int>(strlen(keptName)), key, 255);
    // Inside the script's string a backslash, quote, line feed and carriage
    // return are escaped once more.
    std::string inString;
    for (const char* c = escaped; *c; ++c) {
      if (*c == '\\')
        inString += "\\\\";
      else if (*c == '"')
        inString += "\\\"";
      else if (*c == '\n')
        inString += "\\n";
      else if (*c == '\r')
        inString += "\\r";
      else
        inString += *c;
    }
    entry = std::string("objetIdx[\"") + key + "\"]=\"../F/" + inString + ".htm\";\n";
  }
  free(escaped);

  std::string expected = g_emptyScript;
  expected.insert(expected.find('\n') + 1, entry);
  if (WriteScript(&member) != expected) Fail("the writer's entry differs from the escapers'");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = getenv("TMPDIR");
  std::string directory = std::string(base && *base ? base : "/tmp") + "/ztrfx-fuzz-js-XXXXXX";
  if (!mkdtemp(directory.data())) Fail("cannot make the scratch directory");
  g_directory = directory;
  atexit(RemoveDirectory);
  g_workspace = new ztODBWorkspace("root");
  g_framework = new ztODBFramework(g_workspace);
  g_framework->SetName("F");
  g_workspace->AppendInFrameworkList(g_framework);
  g_emptyScript = WriteScript(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int keyCapacity = data[0];
  const int startCapacity = data[1];
  const uint8_t* name = data + 2;
  const int length = static_cast<int>(size - 2);
  CheckKey(name, length, keyCapacity);
  CheckEscaped(name, length, startCapacity);

  const std::string bytes(reinterpret_cast<const char*>(name), static_cast<size_t>(length));
  const size_t nul = bytes.find('\0');
  const std::string recordName = bytes.substr(0, nul);
  std::string fileName = recordName;
  if (nul != std::string::npos) fileName = bytes.substr(nul + 1, bytes.find('\0', nul + 1) - nul - 1);
  CheckWriterEntry(recordName, fileName);
  return 0;
}
