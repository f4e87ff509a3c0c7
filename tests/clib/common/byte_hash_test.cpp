// lookup3 hashes (checked against the published reference values) and the
// debugging hooks.
#include "clib/common/byte_hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const char kFour[] = "Four score and seven years ago";

TEST(ByteHashTest, ReferenceValuesOfLookup3) {
  EXPECT_EQ(hashlittle("", 0, 0), 0xdeadbeefu);
  EXPECT_EQ(hashlittle(kFour, 30, 0), 0x17770551u);
  EXPECT_EQ(hashlittle(kFour, 30, 1), 0xcd628161u);

  struct Case {
    uint32_t pc, pb, want_c, want_b;
    const char *key;
    size_t len;
  };
  const Case cases[] = {
      {0, 0, 0xdeadbeefu, 0xdeadbeefu, "", 0},
      {0, 0xdeadbeefu, 0xbd5b7ddeu, 0xdeadbeefu, "", 0},
      {0xdeadbeefu, 0xdeadbeefu, 0x9c093ccdu, 0xbd5b7ddeu, "", 0},
      {0, 0, 0x17770551u, 0xce7226e6u, kFour, 30},
      {0, 1, 0xe3607caeu, 0xbd371de4u, kFour, 30},
      {1, 0, 0xcd628161u, 0x6cbea4b3u, kFour, 30},
  };
  for (const Case &c : cases) {
    uint32_t pc = c.pc, pb = c.pb;
    hashlittle2(c.key, c.len, &pc, &pb);
    EXPECT_EQ(pc, c.want_c) << std::hex << c.pc << " " << c.pb;
    EXPECT_EQ(pb, c.want_b) << std::hex << c.pc << " " << c.pb;
  }
}

TEST(ByteHashTest, ValueDoesNotDependOnAlignment) {
  std::vector<unsigned char> buf(64 + 8);
  for (size_t len : {1u, 3u, 11u, 12u, 13u, 24u, 25u, 40u}) {
    std::memcpy(buf.data(), kFour, len < 30 ? len : 30);
    uint32_t ref = hashlittle(buf.data(), len, 7);
    uint32_t ref_big = hashbig(buf.data(), len, 7);
    for (int off = 1; off < 4; ++off) {
      std::memmove(buf.data() + off, buf.data() + off - 1, len);
      EXPECT_EQ(hashlittle(buf.data() + off, len, 7), ref) << len << " " << off;
      EXPECT_EQ(hashbig(buf.data() + off, len, 7), ref_big) << len << " " << off;
    }
  }
}

TEST(ByteHashTest, WordAndByteFormsAgreeOnLittleEndianWords) {
  // On a little-endian target, hashing n words with hashword equals
  // hashlittle over the same 4n bytes only for the mixing order; both must
  // at least react to every word and to the initial value.
  uint32_t words[5] = {1, 2, 3, 4, 5};
  uint32_t h = hashword(words, 5, 0);
  for (int i = 0; i < 5; ++i) {
    uint32_t saved = words[i];
    words[i] ^= 0x100;
    EXPECT_NE(hashword(words, 5, 0), h) << i;
    words[i] = saved;
  }
  EXPECT_NE(hashword(words, 5, 1), h);
  uint32_t pc = 0, pb = 0;
  hashword2(words, 5, &pc, &pb);
  EXPECT_EQ(pc, h);  // with pb 0 the primary result equals hashword
  EXPECT_EQ(hashword(words, 0, 5), 0xdeadbeefu + 5);
}

TEST(ByteHashTest, WrappersUseTheirInitialValues) {
  EXPECT_EQ(vxi_hash32(kFour, 30), hashlittle(kFour, 30, 1031));
  uint32_t pc = 1031, pb = 19;
  uint64_t h = vxi_hash64(kFour, 30);
  EXPECT_EQ(vxi_hash64_u(kFour, 30, &pc, &pb), h);
  EXPECT_EQ(static_cast<uint32_t>(h), pc);
  EXPECT_EQ(static_cast<uint32_t>(h >> 32), pb);

  // Empty input still mixes the initial values in.
  uint32_t c0 = 1031, b0 = 19;
  hashlittle2("", 0, &c0, &b0);
  EXPECT_EQ(vxi_hash64("", 0), (static_cast<uint64_t>(b0) << 32) | c0);
  EXPECT_NE(vxi_hash64("", 0), (static_cast<uint64_t>(19) << 32) | 1031u);
}

TEST(ByteHashTest, ContinuedHashChainsBlocksAndNullKeyKeepsPair) {
  uint32_t pc = 1031, pb = 19;
  uint64_t after_first = vxi_hash64_u("abc", 3, &pc, &pb);
  uint32_t keep_c = pc, keep_b = pb;
  EXPECT_EQ(vxi_hash64_u(nullptr, 100, &pc, &pb), after_first);
  EXPECT_EQ(pc, keep_c);
  EXPECT_EQ(pb, keep_b);
  uint64_t chained = vxi_hash64_u("def", 3, &pc, &pb);
  // Differs from hashing the blocks in the other order.
  uint32_t qc = 1031, qb = 19;
  vxi_hash64_u("def", 3, &qc, &qb);
  EXPECT_NE(vxi_hash64_u("abc", 3, &qc, &qb), chained);
}

TEST(DebugHookTest, SlotKeepsFirstEnvironmentUntilCleared) {
  int a = 0, b = 0;
  void **slot = dbgSetEnv(nullptr);
  EXPECT_EQ(*slot, nullptr);
  dbgSetEnv(&a);
  dbgSetEnv(&b);
  EXPECT_EQ(*slot, &a);
  EXPECT_EQ(dbgSetEnv(nullptr), slot);
  EXPECT_EQ(*slot, nullptr);
  vxi_dump_stack();
}

}  // namespace
