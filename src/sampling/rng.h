// Random-number generator record and its internal entry points. The public
// functions are declared in varno/random.h.
#pragma once

#include <cstdint>

#include "varno/random.h"

struct VXenv;
struct sampler_t;

// One stream of the multithreaded Mersenne Twister.
struct mt_stream_t {
  int32_t mti;
  uint32_t *mt;  // 624 words
};

struct rand_gen_t {
  int32_t lcg_state;         // kind 2
  int64_t lin_idum2;         // kind 3
  int64_t lin_iy;
  int64_t lin_iv[32];
  int64_t lin_idum;
  int32_t sub_inext, sub_inextp;  // kind 4
  int64_t sub_ma[56];
  uint64_t mt[624];          // kind 6, each word a 32-bit value
  int32_t mti;
  double mrg_s[6];           // kind 1
  double mrg_phase;
  double lfs_u[55];          // kind 5
  int32_t lfs_idx;
  void (*seed_fn)(rand_gen_t *rg, int64_t seed);
  double (*draw_fn)(rand_gen_t *rg);
  int32_t (*draw_int_fn)(rand_gen_t *rg, int32_t lo, int32_t hi);
  int32_t init_seed;
  sampler_t *sampler;  // attached sampler (VXsetDistrRG), owned
  VXenv *env;
  int32_t num_threads;
  int32_t kind;
  // Multithreaded Mersenne Twister only.
  mt_stream_t *streams;
  uint32_t **stream_states;
  uint32_t per_stream;
  double *buffer;
  uint32_t buf_pos;
  uint32_t buf_size;
  uint32_t buf_rest;
  int32_t num_streams;
};

// Buffer of uniforms of a multithreaded generator (size written to *size);
// NULL for a NULL generator.
double *VXgetRGBufferPtr(rand_gen_t *rg, int *size);
// Refills the buffer: 0, or 2010 for a NULL generator.
int VXfillRGBuffer(rand_gen_t *rg);

// Seeding entry of the solvers: seeds exactly as VXsetRGSeed.
void vxi_set_rg_seed(rand_gen_t *rg, int seed);
// Owning environment, NULL for a NULL generator.
VXenv *vxrg_get_envptr(rand_gen_t *rg);
// Random permutation of 1..n into p (n - 1 draws).
void vx_randperm(rand_gen_t *rg, int n, int *p);
// Random order of 0..n-1 into p (n draws over the whole range).
void vx_randIndexOrder(rand_gen_t *rg, int n, int *p);
// Integer slot of every kind.
int32_t vx_rand_int(rand_gen_t *rg, int32_t lo, int32_t hi);
