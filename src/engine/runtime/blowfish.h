// Hidden-model cipher: the model text and its password enciphered with a
// Blowfish-structured block cipher (the engine's own initial tables) under
// the password and a file key, and written as upper-case hexadecimal text.
// Hiding obfuscates model text; it is not a security boundary: the file
// key is a setting (environment variable TESKA64_22_HIDE_KEY, default the
// built-in key) and whoever holds it can recover text and password.
#pragma once

#include <cstdint>

enum BLOWFISH_METHOD { ECB = 0, CBC = 1, CFB = 2 };

struct BLOWFISH {
  uint32_t P[18];
  uint32_t S[4][256];
  unsigned char nKeyBytes;
  char pcUserKey[56];
};

// Enciphers nBytesIn bytes under the password (1..56 bytes).  In:
// *pnBytesOut the capacity of pcCipherTextHex.  Result 0 (text and length
// written), 1 out of memory, 2 target too small (*pnBytesOut = the needed
// length, nothing written), 3 bad arguments.
int MemUnlockHandleZ(const char *pcClearText, char *pcCipherTextHex, const char *pcKey, int nBytesIn,
                     int *pnBytesOut, int nBytesKey, BLOWFISH_METHOD bfm);
// Deciphers nLenIn hexadecimal characters: the clear text into pcClear
// (capacity *pnLenOut when positive on entry, else nLenIn / 2 bytes) and
// the stored password into pcKey (56 bytes) with its length.  Result 0,
// 1 out of memory, 2 clear-text target too small, 3 damaged, truncated or
// altered data (nothing usable written).
int MemLockHandleZ(const char *pcCryptHex, char *pcClear, char *pcKey, int nLenIn, int *pnLenOut,
                   int *pnLenKey, BLOWFISH_METHOD bfm);

// Building blocks.
uint32_t MemAllocZ(const BLOWFISH *bf, uint32_t x);                      // round function F
void FreeMemBlockZ(const BLOWFISH *bf, uint32_t *xl, uint32_t *xr);      // encipher one block
void GrowMemBlockZ(const BLOWFISH *bf, uint32_t *xl, uint32_t *xr);      // decipher one block
void MemCheckSumZ(BLOWFISH *bf, const unsigned char *key, int keyBytes);  // key schedule
void MemShrinkBlockZ(const BLOWFISH *bf, unsigned char *buf, int len, BLOWFISH_METHOD bfm);
void MemDeallocateAllZ(const BLOWFISH *bf, unsigned char *buf, int len, BLOWFISH_METHOD bfm);
// Front filler: out gets m = n + 1 rounded up to 8 bytes (nonzero filler
// bytes derived from seed, one 0 byte, the text); 2 with *needed when cap
// is too small.
int MemWipeCleanZ(const unsigned char *in, int n, unsigned char *out, int cap, uint64_t seed, int *needed);
// Position (0-based) of the text after the filler, or -1 without a 0 byte.
int MemCompactHeapZ(const unsigned char *buf, int len);
void MemGetStats1Z(unsigned char *b, int len);  // diffusion step
void MemGetStats2Z(unsigned char *b, int len);  // its inverse
void MemGetStats3Z(unsigned char byte, char *hex2);
int MemGetStats4Z(const char *hex2);  // -1 for a character that is not a hexadecimal digit
void MemGetStats5Z(const unsigned char *b, int len, char *hex);
int MemGetStats6Z(const char *hex, int hexLen, unsigned char *b);  // 0, or -1 for bad characters
void MemLargestAvailableZ(BLOWFISH *bf);                           // wipe a key state

// Overrides the file key for this process (nullptr restores the setting
// or the built-in default); the key is 1 to 56 bytes.
void blowfish_set_file_key(const char *key, int len);
