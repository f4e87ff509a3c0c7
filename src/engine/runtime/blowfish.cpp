// Hidden-model cipher.
//
// Layout of a hidden text (all under CFB with 64-bit feedback):
//   inner layer  filler + 0 + clear text, enciphered under the password: C (m bytes)
//   key block    password, 0, filler (56 bytes), enciphered under the file key: K
//   payload      C(1..e+1) K C(e+2..m) e (4 bytes, little-endian)
//   outer layer  filler + 0 + payload, diffused, enciphered under the file
//                key, written as hexadecimal digits.
// The filler bytes are never 0; they are derived from a hash of what they
// precede, so a reader can tell a damaged, truncated or altered text from
// a sound one (the outer filler is always 3 bytes).
#include "engine/runtime/blowfish.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace {

// ---- the engine's own initial tables (fixed for every build) ----
struct InitTables {
  uint32_t P[18];
  uint32_t S[4][256];
};

uint64_t splitmix(uint64_t *state) {
  uint64_t z = (*state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

const InitTables &init_tables() {
  static const InitTables t = [] {
    InitTables r{};
    uint64_t s = 0x54455348A1DDE42ULL;
    for (uint32_t &p : r.P) p = uint32_t(splitmix(&s) >> 32);
    for (auto &box : r.S)
      for (uint32_t &e : box) e = uint32_t(splitmix(&s) >> 32);
    return r;
  }();
  return t;
}

// Initial vector of the chaining modes.
constexpr uint32_t kIvLeft = 0x6A09E667u, kIvRight = 0xBB67AE85u;
// Seed of the key-block filler.
constexpr uint32_t kKeyBlockSeed = 20221217u;
// Built-in default of the file key setting (56 bytes).
constexpr char kDefaultFileKey[57] = "TESKA-22 hidden-model file key (default of the setting).";

std::mutex &key_lock() {
  static std::mutex m;
  return m;
}
std::string &key_override() {
  static std::string k;
  return k;
}
bool &key_overridden() {
  static bool b = false;
  return b;
}

// The file key now in force: an override, else the environment setting,
// else the built-in default.
std::string file_key() {
  std::lock_guard<std::mutex> lock(key_lock());
  if (key_overridden()) return key_override();
  const char *env = std::getenv("TESKA64_22_HIDE_KEY");
  if (env != nullptr && env[0] != '\0') return std::string(env, std::min<size_t>(std::strlen(env), 56));
  return std::string(kDefaultFileKey, 56);
}

void wipe(void *p, size_t n) {
  volatile unsigned char *v = static_cast<volatile unsigned char *>(p);
  while (n-- > 0) *v++ = 0;
}

// FNV-1a over bytes, finished with a mix: the seed of a filler.
uint64_t hash_bytes(const unsigned char *b, size_t n, uint64_t salt) {
  uint64_t h = 0xCBF29CE484222325ULL ^ salt;
  for (size_t i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 0x100000001B3ULL;
  }
  uint64_t s = h;
  return splitmix(&s);
}

constexpr uint64_t kInnerSalt = 0x1111, kOuterSalt = 0x2222;

// Minimal standard generator for the key-block filler.
uint32_t minstd(uint32_t *state) {
  *state = uint32_t((uint64_t(*state) * 48271u) % 2147483647u);
  return *state;
}

struct Buffer {
  unsigned char *p = nullptr;
  size_t n = 0;
  bool alloc(size_t size) {
    p = static_cast<unsigned char *>(std::calloc(size == 0 ? 1 : size, 1));
    n = size;
    return p != nullptr;
  }
  ~Buffer() {
    if (p != nullptr) {
      wipe(p, n);
      std::free(p);
    }
  }
};

struct KeyState {
  BLOWFISH bf;
  ~KeyState() { MemLargestAvailableZ(&bf); }
};

uint32_t load_be(const unsigned char *b) {
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}
void store_be(unsigned char *b, uint32_t v) {
  b[0] = uint8_t(v >> 24);
  b[1] = uint8_t(v >> 16);
  b[2] = uint8_t(v >> 8);
  b[3] = uint8_t(v);
}

int padded_length(int n) { return ((n + 1) + 7) / 8 * 8; }

}  // namespace

// ---- cipher core ----

uint32_t MemAllocZ(const BLOWFISH *bf, uint32_t x) {
  uint32_t a = x >> 24, b = (x >> 16) & 0xFF, c = (x >> 8) & 0xFF, d = x & 0xFF;
  return ((bf->S[0][a] + bf->S[1][b]) ^ bf->S[2][c]) + bf->S[3][d];
}

void FreeMemBlockZ(const BLOWFISH *bf, uint32_t *xl, uint32_t *xr) {
  uint32_t l = *xl, r = *xr;
  for (int i = 0; i < 16; ++i) {
    l ^= bf->P[i];
    r ^= MemAllocZ(bf, l);
    std::swap(l, r);
  }
  std::swap(l, r);
  r ^= bf->P[16];
  l ^= bf->P[17];
  *xl = l;
  *xr = r;
}

void GrowMemBlockZ(const BLOWFISH *bf, uint32_t *xl, uint32_t *xr) {
  uint32_t l = *xl, r = *xr;
  for (int i = 17; i > 1; --i) {
    l ^= bf->P[i];
    r ^= MemAllocZ(bf, l);
    std::swap(l, r);
  }
  std::swap(l, r);
  r ^= bf->P[1];
  l ^= bf->P[0];
  *xl = l;
  *xr = r;
}

void MemCheckSumZ(BLOWFISH *bf, const unsigned char *key, int keyBytes) {
  const InitTables &t = init_tables();
  std::memcpy(bf->P, t.P, sizeof bf->P);
  std::memcpy(bf->S, t.S, sizeof bf->S);
  int n = std::clamp(keyBytes, 1, 56);
  bf->nKeyBytes = static_cast<unsigned char>(n);
  std::memset(bf->pcUserKey, 0, sizeof bf->pcUserKey);
  std::memcpy(bf->pcUserKey, key, size_t(n));
  int j = 0;
  for (int i = 0; i < 18; ++i) {
    uint32_t data = 0;
    for (int k = 0; k < 4; ++k) {
      data = (data << 8) | key[j];
      j = (j + 1) % n;
    }
    bf->P[i] ^= data;
  }
  uint32_t l = 0, r = 0;
  for (int i = 0; i < 18; i += 2) {
    FreeMemBlockZ(bf, &l, &r);
    bf->P[i] = l;
    bf->P[i + 1] = r;
  }
  for (auto &box : bf->S)
    for (int i = 0; i < 256; i += 2) {
      FreeMemBlockZ(bf, &l, &r);
      box[i] = l;
      box[i + 1] = r;
    }
}

void MemShrinkBlockZ(const BLOWFISH *bf, unsigned char *buf, int len, BLOWFISH_METHOD bfm) {
  if (len <= 0 || len % 8 != 0) return;
  uint32_t fl = kIvLeft, fr = kIvRight;
  for (int i = 0; i < len; i += 8) {
    uint32_t l = load_be(buf + i), r = load_be(buf + i + 4);
    if (bfm == ECB) {
      FreeMemBlockZ(bf, &l, &r);
    } else if (bfm == CBC) {
      l ^= fl;
      r ^= fr;
      FreeMemBlockZ(bf, &l, &r);
      fl = l;
      fr = r;
    } else {
      FreeMemBlockZ(bf, &fl, &fr);
      l ^= fl;
      r ^= fr;
      fl = l;
      fr = r;
    }
    store_be(buf + i, l);
    store_be(buf + i + 4, r);
  }
}

void MemDeallocateAllZ(const BLOWFISH *bf, unsigned char *buf, int len, BLOWFISH_METHOD bfm) {
  if (len <= 0 || len % 8 != 0) return;
  uint32_t fl = kIvLeft, fr = kIvRight;
  for (int i = 0; i < len; i += 8) {
    uint32_t l = load_be(buf + i), r = load_be(buf + i + 4);
    uint32_t cl = l, cr = r;
    if (bfm == ECB) {
      GrowMemBlockZ(bf, &l, &r);
    } else if (bfm == CBC) {
      GrowMemBlockZ(bf, &l, &r);
      l ^= fl;
      r ^= fr;
      fl = cl;
      fr = cr;
    } else {
      FreeMemBlockZ(bf, &fl, &fr);
      l ^= fl;
      r ^= fr;
      fl = cl;
      fr = cr;
    }
    store_be(buf + i, l);
    store_be(buf + i + 4, r);
  }
}

void MemLargestAvailableZ(BLOWFISH *bf) {
  wipe(bf->P, sizeof bf->P);
  wipe(bf->S, sizeof bf->S);
  volatile char *k = bf->pcUserKey;
  for (size_t i = 0; i < sizeof bf->pcUserKey; ++i) k[i] = ' ';
  bf->nKeyBytes = 0;
}

// ---- filler, diffusion, hexadecimal ----

int MemWipeCleanZ(const unsigned char *in, int n, unsigned char *out, int cap, uint64_t seed, int *needed) {
  int m = padded_length(n);
  *needed = m;
  if (cap < m) return 2;
  int fill = m - n - 1;
  uint64_t s = seed;
  for (int i = 0; i < fill; ++i) {
    unsigned char b = static_cast<unsigned char>(splitmix(&s) & 0xFF);
    out[i] = b == 0 ? 1 : b;
  }
  out[fill] = 0;
  if (n > 0) std::memcpy(out + fill + 1, in, size_t(n));
  return 0;
}

int MemCompactHeapZ(const unsigned char *buf, int len) {
  for (int i = 0; i < len; ++i)
    if (buf[i] == 0) return i + 1;
  return -1;
}

void MemGetStats1Z(unsigned char *b, int len) {
  for (int i = 1; i < len; ++i) b[i] = static_cast<unsigned char>(b[i] + b[i - 1]);
  for (int i = len - 2; i >= 0; --i) b[i] = static_cast<unsigned char>(b[i] + b[i + 1]);
}

void MemGetStats2Z(unsigned char *b, int len) {
  for (int i = 0; i < len - 1; ++i) b[i] = static_cast<unsigned char>(b[i] - b[i + 1]);
  for (int i = len - 1; i >= 1; --i) b[i] = static_cast<unsigned char>(b[i] - b[i - 1]);
}

void MemGetStats3Z(unsigned char byte, char *hex2) {
  static const char digits[] = "0123456789ABCDEF";
  hex2[0] = digits[byte >> 4];
  hex2[1] = digits[byte & 0xF];
}

int MemGetStats4Z(const char *hex2) {
  int v = 0;
  for (int k = 0; k < 2; ++k) {
    char c = hex2[k];
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

void MemGetStats5Z(const unsigned char *b, int len, char *hex) {
  for (int i = 0; i < len; ++i) MemGetStats3Z(b[i], hex + 2 * i);
}

int MemGetStats6Z(const char *hex, int hexLen, unsigned char *b) {
  for (int i = 0; i < hexLen / 2; ++i) {
    int v = MemGetStats4Z(hex + 2 * i);
    if (v < 0) return -1;
    b[i] = static_cast<unsigned char>(v);
  }
  return 0;
}

// ---- outer layer ----

// Filler (derived from the payload), diffusion, encipher under the file key.
// out must hold padded_length(n) bytes.
void MemCheckOverrunZ(const BLOWFISH *fileKey, const unsigned char *payload, int n, unsigned char *out,
                      BLOWFISH_METHOD bfm) {
  int needed = 0;
  MemWipeCleanZ(payload, n, out, padded_length(n), hash_bytes(payload, size_t(n), kOuterSalt), &needed);
  MemGetStats1Z(out, needed);
  MemShrinkBlockZ(fileKey, out, needed, bfm);
}

// Inverse of the outer layer in place: the payload's offset and length, or
// false when the text is not one this cipher wrote.
bool MemRelocateZ(const BLOWFISH *fileKey, unsigned char *buf, int len, BLOWFISH_METHOD bfm, int *start,
                  int *plen) {
  if (len <= 0 || len % 8 != 0) return false;
  MemDeallocateAllZ(fileKey, buf, len, bfm);
  MemGetStats2Z(buf, len);
  int at = MemCompactHeapZ(buf, len);
  if (at < 0) return false;
  int n = len - at;
  if (padded_length(n) != len) return false;
  Buffer check;
  if (!check.alloc(size_t(len))) return false;
  int needed = 0;
  MemWipeCleanZ(buf + at, n, check.p, len, hash_bytes(buf + at, size_t(n), kOuterSalt), &needed);
  if (std::memcmp(check.p, buf, size_t(at)) != 0) return false;
  *start = at;
  *plen = n;
  return true;
}

// ---- the two workers ----

int MemUnlockHandleZ(const char *pcClearText, char *pcCipherTextHex, const char *pcKey, int nBytesIn,
                     int *pnBytesOut, int nBytesKey, BLOWFISH_METHOD bfm) {
  if (pnBytesOut == nullptr || pcKey == nullptr || nBytesKey < 1 || nBytesKey > 56 || nBytesIn < 0 ||
      (nBytesIn > 0 && pcClearText == nullptr) || nBytesIn > (1 << 28))
    return 3;
  const int m = padded_length(nBytesIn);
  const int plen = m + 60;
  const int m2 = padded_length(plen);
  if (*pnBytesOut < 2 * m2 || pcCipherTextHex == nullptr) {
    *pnBytesOut = 2 * m2;
    return 2;
  }
  Buffer inner, payload, outer;
  if (!inner.alloc(size_t(m)) || !payload.alloc(size_t(plen)) || !outer.alloc(size_t(m2))) return 1;
  KeyState U, F;
  std::string fk = file_key();
  MemCheckSumZ(&U.bf, reinterpret_cast<const unsigned char *>(pcKey), nBytesKey);
  MemCheckSumZ(&F.bf, reinterpret_cast<const unsigned char *>(fk.data()), int(fk.size()));
  wipe(fk.data(), fk.size());

  // Inner layer under the password.
  const unsigned char *clear = reinterpret_cast<const unsigned char *>(pcClearText);
  int needed = 0;
  MemWipeCleanZ(clear, nBytesIn, inner.p, m, hash_bytes(clear, size_t(nBytesIn), kInnerSalt), &needed);
  MemShrinkBlockZ(&U.bf, inner.p, m, bfm);

  // Key block under the file key.
  unsigned char key[56];
  std::memcpy(key, pcKey, size_t(nBytesKey));
  uint32_t seed = kKeyBlockSeed;
  if (nBytesKey < 56) {
    key[nBytesKey] = 0;
    for (int i = nBytesKey + 1; i < 56; ++i) key[i] = static_cast<unsigned char>((minstd(&seed) & 0xFF) + 1);
  }
  MemShrinkBlockZ(&F.bf, key, 56, bfm);

  // Payload.
  const long g = 256L * inner.p[0] + key[0];
  const int e = int(double(m - 1) * std::min(1.0, double(g) / 65535.0));
  unsigned char *q = payload.p;
  std::memcpy(q, inner.p, size_t(e + 1));
  std::memcpy(q + e + 1, key, 56);
  std::memcpy(q + e + 57, inner.p + e + 1, size_t(m - e - 1));
  for (int k = 0; k < 4; ++k) q[m + 56 + k] = static_cast<unsigned char>((uint32_t(e) >> (8 * k)) & 0xFF);
  wipe(key, sizeof key);

  MemCheckOverrunZ(&F.bf, payload.p, plen, outer.p, bfm);
  MemGetStats5Z(outer.p, m2, pcCipherTextHex);
  *pnBytesOut = 2 * m2;
  return 0;
}

int MemLockHandleZ(const char *pcCryptHex, char *pcClear, char *pcKey, int nLenIn, int *pnLenOut,
                   int *pnLenKey, BLOWFISH_METHOD bfm) {
  if (pcCryptHex == nullptr || pcClear == nullptr || pcKey == nullptr || pnLenOut == nullptr ||
      pnLenKey == nullptr || nLenIn <= 0 || nLenIn % 16 != 0)
    return 3;
  const int cap = *pnLenOut > 0 ? *pnLenOut : nLenIn / 2;
  const int len = nLenIn / 2;
  Buffer buf;
  if (!buf.alloc(size_t(len))) return 1;
  if (MemGetStats6Z(pcCryptHex, nLenIn, buf.p) != 0) return 3;
  KeyState F, U;
  std::string fk = file_key();
  MemCheckSumZ(&F.bf, reinterpret_cast<const unsigned char *>(fk.data()), int(fk.size()));
  wipe(fk.data(), fk.size());

  int start = 0, plen = 0;
  if (!MemRelocateZ(&F.bf, buf.p, len, bfm, &start, &plen)) return 3;
  unsigned char *q = buf.p + start;
  if (plen < 4 + 56 + 8) return 3;
  uint32_t e = 0;
  for (int k = 0; k < 4; ++k) e |= uint32_t(q[plen - 4 + k]) << (8 * k);
  const int rest = plen - 4;
  if (e > uint32_t(rest) || int(e) + 57 > rest) return 3;
  const int m = rest - 56;
  if (m % 8 != 0 || int(e) > m - 1) return 3;

  unsigned char key[56];
  std::memcpy(key, q + e + 1, 56);
  MemDeallocateAllZ(&F.bf, key, 56, bfm);
  int pw = 0;
  while (pw < 56 && key[pw] != 0) ++pw;
  if (pw == 0) {
    wipe(key, sizeof key);
    return 3;
  }
  Buffer inner;
  if (!inner.alloc(size_t(m))) {
    wipe(key, sizeof key);
    return 1;
  }
  std::memcpy(inner.p, q, size_t(e) + 1);
  std::memcpy(inner.p + e + 1, q + e + 57, size_t(m) - e - 1);
  MemCheckSumZ(&U.bf, key, pw);
  MemDeallocateAllZ(&U.bf, inner.p, m, bfm);
  int at = MemCompactHeapZ(inner.p, m);
  if (at < 0 || padded_length(m - at) != m) {
    wipe(key, sizeof key);
    return 3;
  }
  const int n = m - at;
  // The inner filler is derived from the clear text: a mismatch is damage.
  Buffer check;
  bool same = check.alloc(size_t(m));
  if (same) {
    int needed = 0;
    MemWipeCleanZ(inner.p + at, n, check.p, m, hash_bytes(inner.p + at, size_t(n), kInnerSalt), &needed);
    same = std::memcmp(check.p, inner.p, size_t(at)) == 0;
  }
  if (!same) {
    wipe(key, sizeof key);
    return 3;
  }
  if (n > cap) {
    wipe(key, sizeof key);
    *pnLenOut = n;
    return 2;
  }
  if (n > 0) std::memcpy(pcClear, inner.p + at, size_t(n));
  *pnLenOut = n;
  std::memcpy(pcKey, key, size_t(pw));
  *pnLenKey = pw;
  wipe(key, sizeof key);
  return 0;
}

void blowfish_set_file_key(const char *key, int len) {
  std::lock_guard<std::mutex> lock(key_lock());
  std::string &k = key_override();
  wipe(k.data(), k.size());
  k.clear();
  if (key == nullptr || len <= 0) {
    key_overridden() = false;
    return;
  }
  k.assign(key, size_t(std::min(len, 56)));
  key_overridden() = true;
}
