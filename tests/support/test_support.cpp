/*
 * Implements the shared test helpers with POSIX calls. TempDir makes a unique directory with
 * mkdtemp and deletes its whole tree on destruction. Capture points descriptors 1 and 2 at
 * temporary files around one call, then reads those files back. CaseName and BytesName turn labels
 * and raw bytes into names gtest accepts.
 */
#include "test_support.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ztest {

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the trailing XXXXXX in place,
  // which is why the buffer must be writable.
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/ztrfx-test-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_path = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
  std::filesystem::remove_all(m_path, ec);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void MakeDirs(const std::string& path) { std::filesystem::create_directories(path); }

bool Exists(const std::string& path) {
  struct stat st;
  // lstat, not stat, so a dangling symbolic link still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

int OpenDescriptors() {
  int n = 0;
  // The count includes "." and "..", and the descriptor opendir holds, so compare counts rather
  // than trusting the absolute value; without /proc it is 0.
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

namespace {
std::string Drain(FILE* f) {
  std::string s;
  // Writing left the position at the end, so the stream is flushed and rewound before reading from
  // the start.
  fflush(f);
  rewind(f);
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return s;
}
}  // namespace

Captured Capture(const std::function<int()>& call) {
  // Flushing first keeps output buffered before the call from landing in the capture.
  fflush(stdout);
  fflush(stderr);
  FILE* outFile = tmpfile();
  FILE* errFile = tmpfile();
  int savedOut = dup(1), savedErr = dup(2);
  dup2(fileno(outFile), 1);
  dup2(fileno(errFile), 2);
  Captured c;
  c.result = call();
  // The call's buffered output must reach the files before the original descriptors are restored,
  // or it would go to the real streams.
  fflush(stdout);
  fflush(stderr);
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  close(savedOut);
  close(savedErr);
  c.out = Drain(outFile);
  c.err = Drain(errFile);
  fclose(outFile);
  fclose(errFile);
  return c;
}

namespace {
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

std::string CaseName(std::string_view label) {
  std::string name;
  bool wordStart = true;
  for (char c : label) {
    if (!IsAlnum(c)) {
      wordStart = true;
      continue;
    }
    // Only a lowercase letter at a word start is capitalised; other letters keep their case, so
    // "nul_and_del" gives "NulAndDel".
    name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name.empty() ? "Unnamed" : name;
}

std::string BytesName(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  if (bytes.empty()) return "Empty";
  std::string name;
  for (char c : bytes) {
    if (IsAlnum(c)) {
      name += c;
    } else {
      // Each other byte takes three characters, e.g. "a-b" gives "a_2Db".
      const unsigned char u = static_cast<unsigned char>(c);
      name += '_';
      name += kHex[u >> 4];
      name += kHex[u & 0xF];
    }
  }
  return name;
}

}  // namespace ztest
