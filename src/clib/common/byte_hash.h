// Byte-block fingerprints (Bob Jenkins' lookup3 hash family, public domain
// algorithm) and two debugging hooks.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t hashword(const uint32_t *k, std::size_t length, uint32_t initval);
void hashword2(const uint32_t *k, std::size_t length, uint32_t *pc, uint32_t *pb);
uint32_t hashlittle(const void *key, std::size_t length, uint32_t initval);
void hashlittle2(const void *key, std::size_t length, uint32_t *pc, uint32_t *pb);
uint32_t hashbig(const void *key, std::size_t length, uint32_t initval);

// hashlittle with initial value 1031.
uint32_t vxi_hash32(const void *key, std::size_t length);
// hashlittle2 from (pc 1031, pb 19); pb in the high half, pc in the low.
uint64_t vxi_hash64(const void *key, std::size_t length);
// Continues a hash from the caller's pair (unchanged when key is NULL);
// returns *pb * 2^32 + *pc.
uint64_t vxi_hash64_u(const void *key, std::size_t length, uint32_t *pc, uint32_t *pb);

// Address of the process-wide debugging environment slot: NULL clears it,
// a non-NULL env is stored only when the slot is empty.
void **dbgSetEnv(void *env);
void vxi_dump_stack(void);
