#pragma once
// VQTKeyedHash: the one hash of every table whose keys come from the object
// index (names, container words, release tags, doublon page names, entity
// names).
//
// Names reach the object index from sources anyone can write to, and a plain
// public hash lets such a source pick thousands of names that land in one
// chain, turning every table walk quadratic. SipHash-1-3 under a 128-bit key
// drawn at random once per process cannot be aimed that way: without the key
// no one can tell which names collide.
//
// Nothing written may depend on the key: tables keep their own insertion
// order or are only asked whether a key is present, never walked in hash
// order into the output.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct VQTHashKey {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
};

// SipHash-1-3 of `bytes` under `key` (the 64-bit result, the 16 key bytes read
// as two little-endian words).
uint64_t VQTSipHash13(const VQTHashKey& key, std::string_view bytes);

// The key of this process: drawn from the system's random source on first
// use (getrandom, else /dev/urandom, else the clock and addresses of this
// run mixed together).
VQTHashKey VQTProcessHashKey();

// Replaces the key of this process, for tests that show a result does not
// depend on it. Only tables built afterwards use it (each table keeps the key
// it was built with); not to be called while tables are built on another
// thread.
void VQTSetProcessHashKey(const VQTHashKey& key);

// The hasher of the standard unordered containers keyed by text. It takes the
// process key when constructed. Its call is deliberately not noexcept: the
// standard library then stores each node's hash, so a lookup never hashes the
// other keys of a bucket again.
class VQTKeyedHasher {
 public:
  VQTKeyedHasher() : m_key(VQTProcessHashKey()) {}
  explicit VQTKeyedHasher(const VQTHashKey& key) : m_key(key) {}
  size_t operator()(std::string_view bytes) const { return static_cast<size_t>(VQTSipHash13(m_key, bytes)); }

 private:
  VQTHashKey m_key;
};

// Text-keyed containers for keys that come from input. The views must point
// to bytes that outlive the container.
template <class Value>
using VQTTextMap = std::unordered_map<std::string_view, Value, VQTKeyedHasher>;
using VQTTextSet = std::unordered_set<std::string_view, VQTKeyedHasher>;
