#include "framework/VQTKeyedHash.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

namespace {

inline uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

inline void SipRound(uint64_t& v0, uint64_t& v1, uint64_t& v2, uint64_t& v3) {
  v0 += v1;
  v1 = Rotl(v1, 13);
  v1 ^= v0;
  v0 = Rotl(v0, 32);
  v2 += v3;
  v3 = Rotl(v3, 16);
  v3 ^= v2;
  v0 += v3;
  v3 = Rotl(v3, 21);
  v3 ^= v0;
  v2 += v1;
  v1 = Rotl(v1, 17);
  v1 ^= v2;
  v2 = Rotl(v2, 32);
}

// Eight bytes as a little-endian word, whatever the byte order of the host.
inline uint64_t LoadLE64(const unsigned char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  w = __builtin_bswap64(w);
#endif
  return w;
}

// Fills `out` from the kernel's random source; false when none answered.
bool SystemRandom(unsigned char* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = getrandom(out + got, size - got, GRND_NONBLOCK);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // no getrandom, or the pool is not ready yet: try the device
    }
  }
  if (got == size) return true;
  int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  while (got < size) {
    ssize_t n = read(fd, out + got, size - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (!(n < 0 && errno == EINTR)) {
      break;
    }
  }
  close(fd);
  return got == size;
}

VQTHashKey DrawKey() {
  unsigned char bytes[16];
  VQTHashKey key;
  if (SystemRandom(bytes, sizeof bytes)) {
    key.k0 = LoadLE64(bytes);
    key.k1 = LoadLE64(bytes + 8);
    return key;
  }
  // No random source at all: what differs from run to run (time, process,
  // where the loader placed the stack and the library) still keeps the key
  // out of a file writer's reach.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  timespec mono{};
  clock_gettime(CLOCK_MONOTONIC, &mono);
  int onStack = 0;
  VQTHashKey seed{static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30),
                  reinterpret_cast<uintptr_t>(&onStack) ^ reinterpret_cast<uintptr_t>(&DrawKey)};
  uint64_t mix[2] = {static_cast<uint64_t>(getpid()),
                     static_cast<uint64_t>(mono.tv_nsec) ^ (static_cast<uint64_t>(mono.tv_sec) << 32)};
  std::string_view bytesOfMix(reinterpret_cast<const char*>(mix), sizeof mix);
  key.k0 = VQTSipHash13(seed, bytesOfMix);
  mix[0] = ~mix[0];
  key.k1 = VQTSipHash13(seed, bytesOfMix);
  return key;
}

VQTHashKey& ProcessKey() {
  static VQTHashKey key = DrawKey();
  return key;
}

}  // namespace

uint64_t VQTSipHash13(const VQTHashKey& key, std::string_view bytes) {
  uint64_t v0 = 0x736f6d6570736575ull ^ key.k0;
  uint64_t v1 = 0x646f72616e646f6dull ^ key.k1;
  uint64_t v2 = 0x6c7967656e657261ull ^ key.k0;
  uint64_t v3 = 0x7465646279746573ull ^ key.k1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  const unsigned char* end = p + (n & ~size_t(7));
  for (; p != end; p += 8) {
    uint64_t m = LoadLE64(p);
    v3 ^= m;
    SipRound(v0, v1, v2, v3);
    v0 ^= m;
  }
  // The last 0 to 7 bytes, and the length's low byte on top.
  uint64_t last = static_cast<uint64_t>(n & 0xff) << 56;
  for (size_t i = 0, rest = n & 7; i < rest; ++i) last |= static_cast<uint64_t>(p[i]) << (8 * i);
  v3 ^= last;
  SipRound(v0, v1, v2, v3);
  v0 ^= last;
  v2 ^= 0xff;
  SipRound(v0, v1, v2, v3);
  SipRound(v0, v1, v2, v3);
  SipRound(v0, v1, v2, v3);
  return v0 ^ v1 ^ v2 ^ v3;
}

VQTHashKey VQTProcessHashKey() { return ProcessKey(); }

void VQTSetProcessHashKey(const VQTHashKey& key) { ProcessKey() = key; }
