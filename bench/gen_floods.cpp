// gen_floods: names that all share one value of a public unseeded hash, and
// documentation directories that file such names in one table each, with
// controls of the same sizes and ordinary distinct names. The benchmark's
// flood row runs both commands on them; the tests' collision fixtures
// (tests/data/collisions) were written by its `names` command.
//
//   gen_floods names HASH LENGTH COUNT [ALPHABET [HEAD]]
//       COUNT distinct names of LENGTH bytes, one per line, sharing one value
//       of HASH: fnv1a32 (32-bit FNV-1a) or stdhash (libstdc++'s std::hash of
//       a string on a 64-bit target, checked against the real one).
//       ALPHABET: text (printable ASCII without " & ' < > \, the default) or
//       xmlname (letters, digits, '_', '-', '.': an XML name). HEAD (stdhash
//       only, a multiple of 8 bytes) starts every name.
//   gen_floods tree KIND OUTDIR COUNT [control]
//       OUTDIR/_xml/fwIdx/flood.xml, COUNT names filed in the table of KIND:
//         classes      class names sharing an FNV-1a value, then one
//                      fatherClass (the class dictionary is indexed)
//         functions    function names sharing an FNV-1a value, then one member
//                      with a 300-byte name (the member dictionary is indexed)
//         containers   methods whose containerName and containerType share a
//                      std::hash value (the shared container texts)
//         deprecations members deprecated under tags V5R00000 + 240 bytes
//                      sharing a std::hash value (the release grouping)
//         doublons     members whose doublon names share a std::hash value
//                      (the written doublons of the link script)
//       With `control`, the same elements with distinct names of the same
//       lengths that share nothing.
//
// How the names are made. FNV-1a steps h = (h ^ byte) * prime, and the prime
// is odd, so each step can be undone: all states three bytes before the
// target value are tabled once, then many prefixes are run three bytes
// forward and every state found in the table completes a name. std::hash
// (a variant of MurmurHash64A) mixes each 8-byte block into the state with a
// bijection, so for any prefix exactly one next block leads to the chosen
// state; prefixes are counted up until that block's bytes are all in the
// alphabet. The same output for the same arguments.

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Alphabet(const std::string& name) {
  std::string a;
  if (name == "xmlname") {
    for (char c = 'A'; c <= 'Z'; ++c) a += c;
    for (char c = 'a'; c <= 'z'; ++c) a += c;
    for (char c = '0'; c <= '9'; ++c) a += c;
    a += "_-.";
  } else {
    for (int c = 0x21; c <= 0x7e; ++c)
      if (!std::strchr("\"&'<>\\", c)) a += static_cast<char>(c);
  }
  return a;
}

// The i-th word of `length` letters of `alphabet` (i in base alphabet size).
std::string Counter(uint64_t i, size_t length, const std::string& alphabet) {
  std::string s(length, alphabet[0]);
  for (size_t k = 0; k < length; ++k, i /= alphabet.size()) s[k] = alphabet[i % alphabet.size()];
  return s;
}

// ---- FNV-1a, 32 bits

constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;
constexpr uint32_t kFnvPrimeInverse = 899433627u;  // kFnvPrime * this == 1 (mod 2^32)

uint32_t Fnv(uint32_t h, std::string_view bytes) {
  for (unsigned char c : bytes) h = (h ^ c) * kFnvPrime;
  return h;
}

std::vector<std::string> FnvNames(size_t length, size_t count, const std::string& alphabet) {
  const uint32_t target = 0x5eed0001u;
  const size_t a = alphabet.size();
  // State three bytes before `target` -> those three bytes, in an open table.
  struct Slot {
    uint32_t state;
    uint32_t suffix;  // three alphabet indexes + 1 (0: empty)
  };
  size_t slots = 1;
  while (slots < a * a * a * 2) slots <<= 1;
  std::vector<Slot> table(slots, Slot{0, 0});
  for (size_t i = 0; i < a; ++i)
    for (size_t j = 0; j < a; ++j)
      for (size_t k = 0; k < a; ++k) {
        // Bytes alphabet[i], [j], [k] in this order lead to the target.
        uint32_t h = target;
        h = (h * kFnvPrimeInverse) ^ static_cast<unsigned char>(alphabet[k]);
        h = (h * kFnvPrimeInverse) ^ static_cast<unsigned char>(alphabet[j]);
        h = (h * kFnvPrimeInverse) ^ static_cast<unsigned char>(alphabet[i]);
        size_t s = (h * 0x9E3779B1u) & (slots - 1);
        while (table[s].suffix) s = (s + 1) & (slots - 1);
        table[s] = Slot{h, static_cast<uint32_t>((i * a + j) * a + k + 1)};
      }
  const std::string fill(length - 10, 'F');
  std::vector<std::string> names;
  for (uint64_t p = 0; names.size() < count; ++p) {
    std::string prefix = fill + Counter(p, 4, alphabet);
    uint32_t h0 = Fnv(kFnvOffset, prefix);
    for (size_t i = 0; i < a && names.size() < count; ++i) {
      uint32_t h1 = (h0 ^ static_cast<unsigned char>(alphabet[i])) * kFnvPrime;
      for (size_t j = 0; j < a && names.size() < count; ++j) {
        uint32_t h2 = (h1 ^ static_cast<unsigned char>(alphabet[j])) * kFnvPrime;
        for (size_t k = 0; k < a && names.size() < count; ++k) {
          uint32_t h3 = (h2 ^ static_cast<unsigned char>(alphabet[k])) * kFnvPrime;
          for (size_t s = (h3 * 0x9E3779B1u) & (slots - 1); table[s].suffix; s = (s + 1) & (slots - 1)) {
            if (table[s].state != h3) continue;
            uint32_t x = table[s].suffix - 1;
            std::string name = prefix + alphabet[i] + alphabet[j] + alphabet[k];
            name += alphabet[x / (a * a)];
            name += alphabet[x / a % a];
            name += alphabet[x % a];
            names.push_back(name);
            break;
          }
        }
      }
    }
  }
  return names;
}

// ---- libstdc++'s std::hash of a string (_Hash_bytes, 64-bit)

constexpr uint64_t kMul = (uint64_t(0xc6a4a793u) << 32) + 0x5bd1e995u;

uint64_t Inverse(uint64_t odd) {
  uint64_t x = odd;  // Newton's iteration: each step doubles the bits that are right
  for (int i = 0; i < 6; ++i) x *= 2 - odd * x;
  return x;
}

uint64_t ShiftMix(uint64_t v) { return v ^ (v >> 47); }  // its own inverse

uint64_t Load64(const char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

uint64_t MixBlock(uint64_t h, uint64_t block) { return (h ^ (ShiftMix(block * kMul) * kMul)) * kMul; }

// The state after the whole 8-byte blocks of `bytes` (of total length `length`).
uint64_t StateAfter(std::string_view bytes, size_t length) {
  uint64_t h = 0xc70f6907ull ^ (length * kMul);
  for (size_t i = 0; i + 8 <= bytes.size(); i += 8) h = MixBlock(h, Load64(bytes.data() + i));
  return h;
}

// Names of `length` bytes: `head` (a whole number of blocks), a counted
// block, the block that leads to one fixed state, then filler.
std::vector<std::string> StdHashNames(const std::string& head, size_t length, size_t count,
                                      const std::string& alphabet) {
  if (head.size() % 8 != 0 || length < head.size() + 16) {
    std::fprintf(stderr, "gen_floods: stdhash names need a length of at least %zu\n", head.size() + 16);
    std::exit(2);
  }
  const uint64_t mulInverse = Inverse(kMul);
  const uint64_t target = 0x5eed00005eed0001ull;
  bool allowed[256] = {};
  for (char c : alphabet) allowed[static_cast<unsigned char>(c)] = true;
  const uint64_t h0 = StateAfter(head, length);
  const std::string filler(length - head.size() - 16, 'F');
  std::vector<std::string> names;
  // The counted block as an odometer over the alphabet, kept as a word too.
  size_t digits[8] = {};
  uint64_t counted = 0;
  for (int i = 0; i < 8; ++i) counted |= uint64_t(static_cast<unsigned char>(alphabet[0])) << (8 * i);
  while (names.size() < count) {
    uint64_t h1 = MixBlock(h0, counted);
    // MixBlock(h1, k) == target: solve for k.
    uint64_t k = ShiftMix(((target * mulInverse) ^ h1) * mulInverse) * mulInverse;
    bool ok = true;
    for (int i = 0; i < 8 && ok; ++i) ok = allowed[(k >> (8 * i)) & 0xff];
    if (ok) {
      char bytes[16];
      for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>(counted >> (8 * i));
        bytes[8 + i] = static_cast<char>(k >> (8 * i));
      }
      names.push_back(head + std::string(bytes, 16) + filler);
    }
    for (int i = 0; i < 8; ++i) {
      digits[i] = (digits[i] + 1) % alphabet.size();
      uint64_t now = static_cast<unsigned char>(alphabet[digits[i]]);
      counted = (counted & ~(uint64_t(0xff) << (8 * i))) | (now << (8 * i));
      if (digits[i] != 0) break;
    }
  }
  // The formula above is the library's: check it against the library.
  const size_t shared = std::hash<std::string>()(names[0]);
  for (const std::string& n : names)
    if (std::hash<std::string>()(n) != shared) {
      std::fprintf(stderr, "gen_floods: this std::hash is not the one the generator imitates\n");
      std::exit(1);
    }
  return names;
}

// Distinct names of `length` bytes starting with `head`, sharing no hash.
std::vector<std::string> ControlNames(const std::string& head, size_t length, size_t count,
                                      const std::string& alphabet) {
  std::vector<std::string> names;
  uint64_t state = 0x1234567;
  for (size_t i = 0; i < count; ++i) {
    std::string n = head + Counter(i, 8, alphabet);
    while (n.size() < length) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      n += alphabet[(state >> 33) % alphabet.size()];
    }
    names.push_back(n);
  }
  return names;
}

// ---- documentation directories

bool MakeDir(const std::string& path) { return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST; }

struct Flood {
  const char* kind;
  const char* hash;  // of the names
  const char* head;  // every name starts with it
  size_t length;     // of every name
  // One member element of name `n`, number i.
  std::function<std::string(const std::string& n, size_t i)> element;
  std::string trailer;  // after the members: what makes the table be read
};

std::string Num(size_t i) { return std::to_string(i); }

const std::string kLongName(300, 'L');

const Flood kFloods[] = {
    {"classes", "fnv1a32", "", 246,
     [](const std::string& n, size_t i) {
       return "<class name=\"" + n + "\" id=\"" + Num(i) + "\" htmlFileName=\"C" + Num(i) + "\"/>";
     },
     "<class name=\"Child\" fatherClass=\"Root\" htmlFileName=\"Child\"/>"},
    {"functions", "fnv1a32", "", 246,
     [](const std::string& n, size_t i) {
       return "<function name=\"" + n + "\" id=\"" + Num(i) + "\" htmlFileName=\"Globals\"/>";
     },
     "<function name=\"" + kLongName + "\" htmlFileName=\"Globals\"/>"},
    {"containers", "stdhash", "", 248,
     [](const std::string& n, size_t i) {
       return "<method name=\"m" + Num(i) + "\" id=\"" + Num(i) + "\" htmlFileName=\"C" + Num(i) +
              "\" containerName=\"" + n + "\" containerType=\"" + n + "\"/>";
     },
     ""},
    {"deprecations", "stdhash", "V5R00000", 248,
     [](const std::string& n, size_t i) {
       return "<define name=\"d" + Num(i) + "\" htmlFileName=\"Defines\" deprecated=\"" + n + "\"/>";
     },
     ""},
    {"doublons", "stdhash", "", 200,
     [](const std::string& n, size_t i) {
       return "<define name=\"d" + Num(i) + "\" htmlFileName=\"Defines\" doublonFileName=\"" + n + "\"/>";
     },
     ""},
};

std::vector<std::string> Names(const std::string& hash, const std::string& head, size_t length, size_t count,
                               const std::string& alphabet) {
  if (hash == "fnv1a32") return FnvNames(length, count, alphabet);
  return StdHashNames(head, length, count, alphabet);
}

int WriteTree(const Flood& flood, const std::string& outdir, size_t count, bool control) {
  const std::string alphabet = Alphabet("text");
  std::vector<std::string> names = control ? ControlNames(flood.head, flood.length, count, alphabet)
                                           : Names(flood.hash, flood.head, flood.length, count, alphabet);
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objectIndex>\n<fw name=\"Flood\"/>\n";
  if (std::string(flood.kind) == "classes") x += "<class name=\"Root\" htmlFileName=\"Root\"/>\n";
  for (size_t i = 0; i < names.size(); ++i) x += flood.element(names[i], i) + "\n";
  if (!flood.trailer.empty()) x += flood.trailer + "\n";
  x += "</objectIndex>\n";
  const std::string dir = outdir + "/_xml/fwIdx";
  if (!MakeDir(outdir) || !MakeDir(outdir + "/_xml") || !MakeDir(dir)) {
    std::fprintf(stderr, "gen_floods: cannot create %s: %s\n", dir.c_str(), std::strerror(errno));
    return 1;
  }
  FILE* f = std::fopen((dir + "/flood.xml").c_str(), "wb");
  if (!f || std::fwrite(x.data(), 1, x.size(), f) != x.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "gen_floods: cannot write %s/flood.xml\n", dir.c_str());
    return 1;
  }
  std::printf("%s %zu %s\n", flood.kind, names.size(), control ? "control" : "flood");
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: gen_floods names fnv1a32|stdhash LENGTH COUNT [text|xmlname [HEAD]]\n"
               "       gen_floods tree classes|functions|containers|deprecations|doublons OUTDIR COUNT [control]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string(argv[1]) == "names") {
    const std::string hash = argv[2];
    const size_t length = std::strtoul(argv[3], nullptr, 10);
    const size_t count = std::strtoul(argv[4], nullptr, 10);
    if ((hash != "fnv1a32" && hash != "stdhash") || length < 16 || length > 254 || count == 0) return Usage();
    const std::string head = argc > 6 ? argv[6] : "";
    if (!head.empty() && hash != "stdhash") return Usage();
    for (const std::string& n : Names(hash, head, length, count, Alphabet(argc > 5 ? argv[5] : "text")))
      std::printf("%s\n", n.c_str());
    return 0;
  }
  if (argc >= 5 && std::string(argv[1]) == "tree") {
    const size_t count = std::strtoul(argv[4], nullptr, 10);
    const bool control = argc > 5 && std::string(argv[5]) == "control";
    for (const Flood& flood : kFloods)
      if (flood.kind == std::string(argv[2]) && count > 0) return WriteTree(flood, argv[3], count, control);
  }
  return Usage();
}
