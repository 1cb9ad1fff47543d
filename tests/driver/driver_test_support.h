#pragma once
// What the driver tests share: the two flavours of the checks with their
// expected usage texts, and paths of an exact byte length.

#include <optional>
#include <ostream>
#include <string>

#include "framework/VQTUnicodeString.h"

namespace drivertest {

struct Flavour {
  const char* name;     // for test names
  const char* command;  // as it appears in the messages
  int (*analyze)(int, char*[]);
  int (*check)(VQTUnicodeString&);
  int (*entry)(int, char*[]);
  bool errorsOnStdout;
  const char* usage;
};

inline void PrintTo(const Flavour& flavour, std::ostream* os) { *os << flavour.command; }

extern const Flavour kCpp;
extern const Flavour kIdl;

// `dir` followed by "/." (and a last "/" when needed) up to exactly `length`
// bytes: a longer spelling of the same existing directory. Empty when `dir` is
// already longer than `length`.
std::string SameDirectoryOfLength(const std::string& dir, size_t length);

// Replaces every "{key}" by its value.
std::string Fill(std::string text, const std::string& key, const std::string& value);

// Sets ZTRFX_THREADS (unsets it for null) for the object's lifetime.
class ThreadsEnv {
 public:
  explicit ThreadsEnv(const char* value);
  ~ThreadsEnv();
  ThreadsEnv(const ThreadsEnv&) = delete;
  ThreadsEnv& operator=(const ThreadsEnv&) = delete;

 private:
  std::optional<std::string> m_old;
};

}  // namespace drivertest
