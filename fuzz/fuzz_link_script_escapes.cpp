// The two escapers of the link script writer alone: codeName (item name to
// script key) and transcode (page file name to HTML text).
//
// Input: byte 0 is the key capacity given to codeName; byte 1 is the starting
// capacity of the transcode buffer, 0 standing for what the writer itself
// uses (the name's length plus its terminating NUL, which is then escaped as
// the last byte); the remaining bytes are the name.
//
// Besides what the sanitizers find, the target stops when a key holds a byte
// the script cannot carry or runs past its capacity, or when an escaped name
// is not terminated inside its buffer or the buffer grew past 255 bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "linkscript/editJS.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int keyCapacity = data[0];
  const int startCapacity = data[1];
  const uint8_t* name = data + 2;
  const int length = static_cast<int>(size - 2);
  CheckKey(name, length, keyCapacity);
  CheckEscaped(name, length, startCapacity);
  return 0;
}
