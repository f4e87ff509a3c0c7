// lookup3 hashes over byte blocks and 32-bit word arrays. Bytes are read
// one by one (little- or big-endian order as the function says), so the
// value does not depend on the block's alignment.
#include "clib/common/byte_hash.h"

#include <cstdio>

namespace {

inline uint32_t rot(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

inline void mix(uint32_t &a, uint32_t &b, uint32_t &c) {
  a -= c; a ^= rot(c, 4);  c += b;
  b -= a; b ^= rot(a, 6);  a += c;
  c -= b; c ^= rot(b, 8);  b += a;
  a -= c; a ^= rot(c, 16); c += b;
  b -= a; b ^= rot(a, 19); a += c;
  c -= b; c ^= rot(b, 4);  b += a;
}

inline void final_mix(uint32_t &a, uint32_t &b, uint32_t &c) {
  c ^= b; c -= rot(b, 14);
  a ^= c; a -= rot(c, 11);
  b ^= a; b -= rot(a, 25);
  c ^= b; c -= rot(b, 16);
  a ^= c; a -= rot(c, 4);
  b ^= a; b -= rot(a, 14);
  c ^= b; c -= rot(b, 24);
}

// Word i of a 12-byte group (or of the tail, zero-padded) in little-endian
// byte order.
inline uint32_t le_word(const uint8_t *p, std::size_t avail) {
  uint32_t w = 0;
  for (std::size_t i = 0; i < 4 && i < avail; ++i) w |= static_cast<uint32_t>(p[i]) << (8 * i);
  return w;
}

inline uint32_t be_word(const uint8_t *p, std::size_t avail) {
  uint32_t w = 0;
  for (std::size_t i = 0; i < 4 && i < avail; ++i) w |= static_cast<uint32_t>(p[i]) << (24 - 8 * i);
  return w;
}

// Shared body of hashlittle2 / hashbig over bytes.
template <bool Big>
void hash_bytes(const void *key, std::size_t length, uint32_t &a, uint32_t &b, uint32_t &c) {
  const uint8_t *k = static_cast<const uint8_t *>(key);
  while (length > 12) {
    a += Big ? be_word(k, 4) : le_word(k, 4);
    b += Big ? be_word(k + 4, 4) : le_word(k + 4, 4);
    c += Big ? be_word(k + 8, 4) : le_word(k + 8, 4);
    mix(a, b, c);
    length -= 12;
    k += 12;
  }
  if (length == 0) return;  // zero-length tail: no final mix
  std::size_t r = length;
  a += Big ? be_word(k, r) : le_word(k, r);
  if (r > 4) b += Big ? be_word(k + 4, r - 4) : le_word(k + 4, r - 4);
  if (r > 8) c += Big ? be_word(k + 8, r - 8) : le_word(k + 8, r - 8);
  final_mix(a, b, c);
}

void *g_dbg_env = nullptr;

}  // namespace

uint32_t hashword(const uint32_t *k, std::size_t length, uint32_t initval) {
  uint32_t a, b, c;
  a = b = c = 0xdeadbeefu + (static_cast<uint32_t>(length) << 2) + initval;
  while (length > 3) {
    a += k[0];
    b += k[1];
    c += k[2];
    mix(a, b, c);
    length -= 3;
    k += 3;
  }
  switch (length) {
    case 3: c += k[2]; [[fallthrough]];
    case 2: b += k[1]; [[fallthrough]];
    case 1:
      a += k[0];
      final_mix(a, b, c);
      break;
    default: break;
  }
  return c;
}

void hashword2(const uint32_t *k, std::size_t length, uint32_t *pc, uint32_t *pb) {
  uint32_t a, b, c;
  a = b = c = 0xdeadbeefu + static_cast<uint32_t>(length << 2) + *pc;
  c += *pb;
  while (length > 3) {
    a += k[0];
    b += k[1];
    c += k[2];
    mix(a, b, c);
    length -= 3;
    k += 3;
  }
  switch (length) {
    case 3: c += k[2]; [[fallthrough]];
    case 2: b += k[1]; [[fallthrough]];
    case 1:
      a += k[0];
      final_mix(a, b, c);
      break;
    default: break;
  }
  *pc = c;
  *pb = b;
}

uint32_t hashlittle(const void *key, std::size_t length, uint32_t initval) {
  uint32_t a, b, c;
  a = b = c = 0xdeadbeefu + static_cast<uint32_t>(length) + initval;
  hash_bytes<false>(key, length, a, b, c);
  return c;
}

void hashlittle2(const void *key, std::size_t length, uint32_t *pc, uint32_t *pb) {
  uint32_t a, b, c;
  a = b = c = 0xdeadbeefu + static_cast<uint32_t>(length) + *pc;
  c += *pb;
  hash_bytes<false>(key, length, a, b, c);
  *pc = c;
  *pb = b;
}

uint32_t hashbig(const void *key, std::size_t length, uint32_t initval) {
  uint32_t a, b, c;
  a = b = c = 0xdeadbeefu + static_cast<uint32_t>(length) + initval;
  hash_bytes<true>(key, length, a, b, c);
  return c;
}

uint32_t vxi_hash32(const void *key, std::size_t length) { return hashlittle(key, length, 1031u); }

uint64_t vxi_hash64(const void *key, std::size_t length) {
  uint32_t pc = 1031u, pb = 19u;
  hashlittle2(key, length, &pc, &pb);
  std::fflush(stdout);
  return (static_cast<uint64_t>(pb) << 32) | pc;
}

uint64_t vxi_hash64_u(const void *key, std::size_t length, uint32_t *pc, uint32_t *pb) {
  if (key) hashlittle2(key, length, pc, pb);
  std::fflush(stdout);
  return (static_cast<uint64_t>(*pb) << 32) | *pc;
}

void **dbgSetEnv(void *env) {
  if (env == nullptr)
    g_dbg_env = nullptr;
  else if (g_dbg_env == nullptr)
    g_dbg_env = env;
  return &g_dbg_env;
}

void vxi_dump_stack(void) {}
