// Hidden-model cipher: round trips for every password length, the sizes of
// the hexadecimal form, refusal of damaged, truncated and altered texts,
// the file-key setting and the wiping of key states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/runtime/blowfish.h"
#include "engine/solver/solver_services.h"

namespace {

std::string hide(const std::string &text, const std::string &pw, int *rc = nullptr) {
  int cap = 0;
  int r = MemUnlockHandleZ(text.data(), nullptr, pw.data(), int(text.size()), &cap, int(pw.size()), CFB);
  EXPECT_EQ(r, 2);
  std::string out(size_t(cap), '?');
  int len = cap;
  r = MemUnlockHandleZ(text.data(), out.data(), pw.data(), int(text.size()), &len, int(pw.size()), CFB);
  if (rc != nullptr) *rc = r;
  EXPECT_EQ(r, 0);
  EXPECT_EQ(len, cap);
  return out;
}

int reveal(const std::string &hex, std::string *text, std::string *pw) {
  std::string clear(hex.size() / 2 + 8, '\0');
  char key[56];
  int len = 0, klen = 0;
  int r = MemLockHandleZ(hex.data(), clear.data(), key, int(hex.size()), &len, &klen, CFB);
  if (r == 0) {
    *text = clear.substr(0, size_t(len));
    *pw = std::string(key, size_t(klen));
  }
  return r;
}

std::string text_of(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(char(" MAX = 20*X + 30*Y; X + Y <= 50;\0\xff!"[i % 36]));
  return s;
}

TEST(HiddenModel, RoundTripsEveryPasswordLengthAndTextLength) {
  for (int p = 1; p <= 56; ++p) {
    std::string pw;
    for (int k = 0; k < p; ++k) pw.push_back(char('a' + (k * 7 + p) % 26));
    for (size_t n : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(63), size_t(64), size_t(200)}) {
      std::string text = text_of(n), back, pwback;
      std::string hex = hide(text, pw);
      ASSERT_EQ(reveal(hex, &back, &pwback), 0) << p << " " << n;
      EXPECT_EQ(back, text);
      EXPECT_EQ(pwback, pw);
      EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
  }
}

TEST(HiddenModel, SizesOfTheHexadecimalForm) {
  // Empty text: padded 8, payload 68, outer 72 bytes, 144 digits.
  EXPECT_EQ(hide("", "pw").size(), 144u);
  EXPECT_EQ(hide(std::string(7, 'x'), "pw").size(), 144u);
  EXPECT_EQ(hide(std::string(8, 'x'), "pw").size(), 160u);
  int cap = 100;
  std::string text(8, 'x');
  char out[100];
  EXPECT_EQ(MemUnlockHandleZ(text.data(), out, "pw", 8, &cap, 2, CFB), 2);
  EXPECT_EQ(cap, 160);
}

TEST(HiddenModel, RefusesDamagedTruncatedAndAlteredTexts) {
  const std::string text = text_of(150), pw = "secret";
  const std::string hex = hide(text, pw);
  std::string back, pwback;
  // Every single altered digit is refused.
  for (size_t i = 0; i < hex.size(); ++i) {
    std::string bad = hex;
    bad[i] = bad[i] == '0' ? '1' : '0';
    ASSERT_EQ(reveal(bad, &back, &pwback), 3) << "altered digit " << i;
  }
  EXPECT_EQ(reveal(hex.substr(0, hex.size() - 16), &back, &pwback), 3);
  EXPECT_EQ(reveal(hex.substr(16), &back, &pwback), 3);
  EXPECT_EQ(reveal(hex.substr(0, hex.size() - 1), &back, &pwback), 3);
  std::string lower = hex;
  lower[3] = 'a';
  EXPECT_EQ(reveal(lower, &back, &pwback), 3);
  EXPECT_EQ(reveal(std::string(144, '0'), &back, &pwback), 3);
  EXPECT_EQ(reveal(hex + hex, &back, &pwback), 3);
}

TEST(HiddenModel, BadArgumentsAndSmallClearTextTarget) {
  int cap = 1000;
  char out[1000];
  EXPECT_EQ(MemUnlockHandleZ("x", out, "", 1, &cap, 0, CFB), 3);
  EXPECT_EQ(MemUnlockHandleZ("x", out, std::string(57, 'k').c_str(), 1, &cap, 57, CFB), 3);
  std::string hex = hide(text_of(40), "pw");
  char clear[10], key[56];
  int len = 10, klen = 0;
  EXPECT_EQ(MemLockHandleZ(hex.data(), clear, key, int(hex.size()), &len, &klen, CFB), 2);
  EXPECT_EQ(len, 40);
}

TEST(HiddenModel, TheFileKeyIsASettingWithTheBuiltInDefault) {
  const std::string text = text_of(90);
  std::string hex = hide(text, "pw"), back, pw;
  blowfish_set_file_key("another site key", 16);
  EXPECT_EQ(reveal(hex, &back, &pw), 3) << "another file key cannot read it";
  std::string hex2 = hide(text, "pw");
  EXPECT_NE(hex2, hex);
  ASSERT_EQ(reveal(hex2, &back, &pw), 0);
  EXPECT_EQ(back, text);
  blowfish_set_file_key(nullptr, 0);
  ASSERT_EQ(reveal(hex, &back, &pw), 0) << "the default opens files written with the default";
  EXPECT_EQ(back, text);
}

TEST(HiddenModel, WrappersOfTheModelStore) {
  std::string text = "MAX = 3*X; X <= 4; END", pw = "pw12";
  int32_t n = int32_t(text.size()), k = int32_t(pw.size()), cap = 0;
  EXPECT_EQ(_BFENCHEX(text.data(), nullptr, pw.data(), &n, &cap, &k), 2);
  std::string hex(size_t(cap), ' ');
  ASSERT_EQ(_BFENCHEX(text.data(), hex.data(), pw.data(), &n, &cap, &k), 0);
  std::string clear(size_t(cap) / 2, ' ');
  char key[56];
  int32_t clen = 0, klen = 0;
  ASSERT_EQ(_BFDECHEX(hex.data(), clear.data(), key, &cap, &clen, &klen), 0);
  EXPECT_EQ(clear.substr(0, size_t(clen)), text);
  EXPECT_EQ(std::string(key, size_t(klen)), pw);
}

TEST(HiddenModel, BuildingBlocks) {
  unsigned char b[37], orig[37];
  for (int i = 0; i < 37; ++i) orig[i] = b[i] = static_cast<unsigned char>(i * 53 + 7);
  MemGetStats1Z(b, 37);
  EXPECT_NE(std::memcmp(b, orig, 37), 0);
  MemGetStats2Z(b, 37);
  EXPECT_EQ(std::memcmp(b, orig, 37), 0);
  BLOWFISH bf;
  MemCheckSumZ(&bf, reinterpret_cast<const unsigned char *>("key"), 3);
  EXPECT_EQ(bf.nKeyBytes, 3);
  for (BLOWFISH_METHOD m : {ECB, CBC, CFB}) {
    unsigned char buf[24];
    std::memcpy(buf, orig, 24);
    MemShrinkBlockZ(&bf, buf, 24, m);
    EXPECT_NE(std::memcmp(buf, orig, 24), 0);
    MemDeallocateAllZ(&bf, buf, 24, m);
    EXPECT_EQ(std::memcmp(buf, orig, 24), 0) << m;
    MemShrinkBlockZ(&bf, buf, 23, m);
    EXPECT_EQ(std::memcmp(buf, orig, 23), 0) << "partial blocks are left alone";
  }
  MemLargestAvailableZ(&bf);
  EXPECT_EQ(bf.nKeyBytes, 0);
  EXPECT_EQ(bf.P[0] | bf.P[17] | bf.S[0][0] | bf.S[3][255], 0u);
  EXPECT_EQ(std::string(bf.pcUserKey, 56), std::string(56, ' '));
  char hx[2];
  MemGetStats3Z(0xA7, hx);
  EXPECT_EQ(std::string(hx, 2), "A7");
  EXPECT_EQ(MemGetStats4Z("A7"), 0xA7);
  EXPECT_EQ(MemGetStats4Z("a7"), -1);
}

}  // namespace
