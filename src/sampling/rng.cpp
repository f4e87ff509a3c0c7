// Random-number generators: the C library generator, a combined multiple
// recursive generator, a Lehmer generator, L'Ecuyer's shuffled combination,
// Knuth's subtractive generator, a lagged subtractive generator on doubles
// and the Mersenne Twister MT19937.
#include "sampling/rng.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>

#include "clib/base/timer.h"
#include "sampling/sampler.h"
#include "varno/errors.h"
#include "varno/params.h"

namespace {

// One lock for the state updates of every generator of the process.
std::mutex g_state_lock;

// ---- kind 0: C library ----
double vx_rand0(rand_gen_t *) { return std::rand() / 2147483647.0; }
void vx_srand0(rand_gen_t *, int64_t seed) {
  std::srand(static_cast<unsigned>(static_cast<uint64_t>(seed) & 0xffffffffu));
}

// ---- kind 1: combined multiple recursive generator in doubles ----
const double kM1 = 4294967087.0;
const double kM2 = 4294944443.0;
double a1(double x) { return std::fmod(std::fmod(2235.0 * x, kM1) * 628.0, kM1); }
double b1(double y) { return std::fmod(std::fmod(101341.0 * y, kM1) * 8.0, kM1); }
double a2(double x) { return std::fmod(std::fmod(7759.0 * x, kM2) * 68.0, kM2); }
double b2(double y) { return std::fmod(std::fmod(1013.0 * y, kM2) * 1353.0, kM2); }

double vx_rand5(rand_gen_t *rg) {
  std::lock_guard<std::mutex> lock(g_state_lock);
  double *s = rg->mrg_s;
  double p1, p2;
  int phase = static_cast<int>(rg->mrg_phase);
  if (phase == 0) {
    p1 = a1(s[2]) - b1(s[4]);
    if (p1 < 0) p1 += kM1;
    s[4] = p1;
    p2 = a2(s[1]) - b2(s[5]);
    if (p2 < 0) p2 += kM2;
    s[5] = p2;
    rg->mrg_phase = 1;
  } else if (phase == 1) {
    p1 = a1(s[0]) - b1(s[2]);
    if (p1 < 0) p1 += kM1;
    s[2] = p1;
    p2 = a2(s[5]) - b2(s[3]);
    if (p2 < 0) p2 += kM2;
    s[3] = p2;
    rg->mrg_phase = 2;
  } else {
    p1 = a1(s[4]) - b1(s[0]);
    if (p1 < 0) p1 += kM1;
    s[0] = p1;
    p2 = a2(s[3]) - b2(s[1]);
    if (p2 < 0) p2 += kM2;
    s[1] = p2;
    rg->mrg_phase = 0;
  }
  double d = p1 - p2;
  return d <= 0 ? (d + kM1) / kM1 : d / kM1;
}

void vx_srand5(rand_gen_t *rg, int64_t seed) {
  double x = static_cast<double>(static_cast<uint64_t>(seed));
  double *s = rg->mrg_s;
  s[0] = 2;
  if (x > 67108864.0) {
    x *= 1.0 / 67108864.0;
    s[1] = x > 32768.0 ? 41 : 26;
  } else {
    s[1] = x > 32768.0 ? 16 : 1;
  }
  x *= 1.0 / 32768.0;
  if (x < 1.0 / 32768.0) {
    x *= 32768.0;
    s[2] = 15;
  } else {
    s[2] = 1;
  }
  double f = std::fmod(x, 1.0);
  s[3] = (x > 0 && x < 1073741824.0) ? std::trunc(x) : 1;
  int32_t l = static_cast<int32_t>(std::trunc(f * 1073741824.0));
  s[4] = l > 0 ? l : 1;
  s[5] = l < 64 ? 6 : 1;
  rg->mrg_phase = 0;
}

// ---- kind 2: multiplicative congruential modulo 2^31 - 1 ----
double vx_rand1(rand_gen_t *rg) {
  std::lock_guard<std::mutex> lock(g_state_lock);
  const int64_t m = 2147483647;
  int64_t x = rg->lcg_state;
  x = 21309 * (x % 100778) - 5245 * (x / 100778);
  if (x < 0) x += m;
  x = 34865 * (x % 61594) - 8837 * (x / 61594);
  if (x < 0) x += m;
  rg->lcg_state = static_cast<int32_t>(x);
  return static_cast<double>(x) * 4.656612875e-10;
}

void vx_srand1(rand_gen_t *rg, int64_t seed) {
  if (static_cast<uint64_t>(seed) <= 2147483647u)
    rg->lcg_state = static_cast<int32_t>(seed);
  else
    rg->lcg_state = static_cast<int32_t>(
        static_cast<uint32_t>(static_cast<uint64_t>(seed - 2147483647)));
}

// ---- kind 3: L'Ecuyer with Bays-Durham shuffle ----
const int64_t kIM1 = 2147483563, kIM2 = 2147483399;
const int64_t kIA1 = 40014, kIA2 = 40692, kIQ1 = 53668, kIQ2 = 52774;
const int64_t kIR1 = 12211, kIR2 = 3791, kNDIV = 67108862;

double vx_rand2(rand_gen_t *rg) {
  std::lock_guard<std::mutex> lock(g_state_lock);
  int64_t k = rg->lin_idum / kIQ1;
  rg->lin_idum = kIA1 * (rg->lin_idum - k * kIQ1) - k * kIR1;
  if (rg->lin_idum < 0) rg->lin_idum += kIM1;
  k = rg->lin_idum2 / kIQ2;
  rg->lin_idum2 = kIA2 * (rg->lin_idum2 - k * kIQ2) - k * kIR2;
  if (rg->lin_idum2 < 0) rg->lin_idum2 += kIM2;
  int64_t j = rg->lin_iy / kNDIV;
  if (j < 0 || j > 31) j = 0;  // only reachable from a corrupted state
  rg->lin_iy = rg->lin_iv[j] - rg->lin_idum2;
  rg->lin_iv[j] = rg->lin_idum;
  if (rg->lin_iy < 1) rg->lin_iy += kIM1 - 1;
  double t = static_cast<double>(rg->lin_iy) * 4.656613057391769e-10;
  return t < 0.99999988 ? t : 0.99999988;
}

void vx_srand2(rand_gen_t *rg, int64_t seed) {
  int64_t s = seed == 0 ? 1 : (seed < 0 ? -seed : seed);
  rg->lin_idum = s;
  rg->lin_idum2 = s;
  for (int j = 39; j >= 0; j--) {
    int64_t k = rg->lin_idum / kIQ1;
    rg->lin_idum = kIA1 * (rg->lin_idum - k * kIQ1) - k * kIR1;
    if (rg->lin_idum < 0) rg->lin_idum += kIM1;
    if (j < 32) rg->lin_iv[j] = rg->lin_idum;
  }
  rg->lin_iy = rg->lin_iv[0];
}

// ---- kind 4: Knuth's subtractive generator ----
const int64_t kMBIG = 1000000000, kMSEED = 161803398;

double vx_rand3(rand_gen_t *rg) {
  std::lock_guard<std::mutex> lock(g_state_lock);
  if (++rg->sub_inext >= 56) rg->sub_inext = 1;
  if (++rg->sub_inextp >= 56) rg->sub_inextp = 1;
  int64_t mj = rg->sub_ma[rg->sub_inext] - rg->sub_ma[rg->sub_inextp];
  if (mj < 0) mj += kMBIG;
  rg->sub_ma[rg->sub_inext] = mj;
  return static_cast<double>(mj) * 1e-9;
}

void vx_srand3(rand_gen_t *rg, int64_t seed) {
  int64_t as = seed < 0 ? -seed : seed;
  int64_t mj = kMSEED - as;
  if (mj < 0) mj = -mj;
  mj %= kMBIG;
  int64_t *ma = rg->sub_ma;
  ma[55] = mj;
  int64_t mk = 1;
  for (int i = 1; i <= 54; i++) {
    int ii = (21 * i) % 55;
    ma[ii] = mk;
    mk = mj - mk;
    if (mk < 0) mk += kMBIG;
    mj = ma[ii];
  }
  for (int k = 1; k <= 4; k++)
    for (int i = 1; i <= 55; i++) {
      ma[i] -= ma[1 + (i + 30) % 55];
      if (ma[i] < 0) ma[i] += kMBIG;
    }
  rg->sub_inext = 0;
  rg->sub_inextp = 31;
}

// ---- kind 5: lagged subtractive generator on doubles ----
void lfs_refresh(double *u) {
  for (int k = 0; k <= 23; k++) {
    u[k] -= u[k + 31];
    if (u[k] < 0) u[k] += 1.0;
  }
  for (int k = 24; k <= 54; k++) {
    u[k] -= u[k - 24];
    if (u[k] < 0) u[k] += 1.0;
  }
}

double vx_rand6(rand_gen_t *rg) {
  std::lock_guard<std::mutex> lock(g_state_lock);
  rg->lfs_idx++;
  if (rg->lfs_idx > 54) {
    rg->lfs_idx = 1;
    lfs_refresh(rg->lfs_u);
  }
  return rg->lfs_u[rg->lfs_idx];
}

void vx_srand6(rand_gen_t *rg, int64_t seed) {
  double x = static_cast<double>(static_cast<uint64_t>(seed)) / 2147483647.0;
  double *u = rg->lfs_u;
  std::memset(u, 0, sizeof rg->lfs_u);
  rg->lfs_idx = 0;
  u[54] = x;
  double mj = x, mk = 1e-9;
  for (int i = 1; i <= 54; i++) {
    int ii = (21 * i) % 54;
    u[ii] = mk;
    mk = mj - mk;
    if (mk < 0) mk += 1.0;
    mj = u[ii];
  }
  for (int r = 0; r < 3; r++) lfs_refresh(u);
}

// ---- kind 6: Mersenne Twister MT19937 ----
const int kN = 624, kM = 397;

void init_genrand(rand_gen_t *rg, int64_t seed) {
  uint64_t *mt = rg->mt;
  mt[0] = static_cast<uint64_t>(seed) & 0xffffffffu;
  for (int i = 1; i < kN; i++)
    mt[i] = (1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint64_t>(i)) &
            0xffffffffu;
  rg->mti = kN;
}

uint32_t genrand_int32_locked(rand_gen_t *rg) {
  static const uint64_t mag01[2] = {0x0u, 0x9908b0dfu};
  uint64_t y;
  uint64_t *mt = rg->mt;
  if (rg->mti >= kN) {
    if (rg->mti == kN + 1) init_genrand(rg, 5489);
    int kk;
    for (kk = 0; kk < kN - kM; kk++) {
      y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7fffffffu);
      mt[kk] = mt[kk + kM] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    for (; kk < kN - 1; kk++) {
      y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7fffffffu);
      mt[kk] = mt[kk + (kM - kN)] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    y = (mt[kN - 1] & 0x80000000u) | (mt[0] & 0x7fffffffu);
    mt[kN - 1] = mt[kM - 1] ^ (y >> 1) ^ mag01[y & 0x1u];
    rg->mti = 0;
  }
  return static_cast<uint32_t>(mt[rg->mti++]);
}

double genrand_real2(rand_gen_t *rg) {
  uint32_t y;
  {
    std::lock_guard<std::mutex> lock(g_state_lock);
    y = genrand_int32_locked(rg);
  }
  y ^= (y >> 11);
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= (y >> 18);
  return y * (1.0 / 4294967296.0);
}

// ---- multithreaded Mersenne Twister: independent streams fill a buffer ----
void init_genrand_elem_mt(mt_stream_t *st, uint32_t seed) {
  uint32_t *mt = st->mt;
  mt[0] = seed;
  for (int i = 1; i < kN; i++) mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + i;
  st->mti = kN;
}

uint32_t genrand_int32_mt(mt_stream_t *st) {
  static const uint32_t mag01[2] = {0x0u, 0x9908b0dfu};
  uint32_t y;
  uint32_t *mt = st->mt;
  if (st->mti >= kN) {
    int kk;
    for (kk = 0; kk < kN - kM; kk++) {
      y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7fffffffu);
      mt[kk] = mt[kk + kM] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    for (; kk < kN - 1; kk++) {
      y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7fffffffu);
      mt[kk] = mt[kk + (kM - kN)] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    y = (mt[kN - 1] & 0x80000000u) | (mt[0] & 0x7fffffffu);
    mt[kN - 1] = mt[kM - 1] ^ (y >> 1) ^ mag01[y & 0x1u];
    st->mti = 0;
  }
  y = mt[st->mti++];
  y ^= (y >> 11);
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= (y >> 18);
  return y;
}

void init_genrand_mt(rand_gen_t *rg, int64_t seed) {
  uint32_t base = static_cast<uint32_t>(static_cast<uint64_t>(seed));
  for (int i = 0; i < rg->num_streams; i++) {
    rg->streams[i].mt = rg->stream_states[i];
    init_genrand_elem_mt(&rg->streams[i], base + static_cast<uint32_t>(i));
  }
}

void fill_stream(rand_gen_t *rg, int s, uint32_t from, uint32_t count) {
  mt_stream_t *st = &rg->streams[s];
  for (uint32_t k = 0; k < count; k++)
    rg->buffer[from + k] = genrand_int32_mt(st) * (1.0 / 4294967296.0);
}

void getrand_real_buffer_mt(rand_gen_t *rg) {
  double t0 = lt_tic_cputime();
  rg->buf_pos = 0;
  if (rg->streams != nullptr && rg->streams[0].mt == nullptr) init_genrand_mt(rg, 5489);
  const uint32_t S = rg->num_streams, P = rg->per_stream, T = rg->num_threads;
  const uint32_t q = rg->buf_rest / T, r = rg->buf_rest % T;
  std::printf("dbg>Thread-%d is generating...\n", 0);
  std::fflush(stdout);
  if (rg->streams != nullptr) {
    for (uint32_t s = 0; s < S; s++) fill_stream(rg, s, s * P, P);
    for (uint32_t j = 0; j < T && q > 0; j++) fill_stream(rg, j, S * P + j * q, q);
    if (r > 0) fill_stream(rg, 0, S * P + T * q, r);
  }
  std::printf("dbg>Thread-%d generated %u points\n", 0, S * P + T * q + r);
  std::printf("dbg>cputime: %g\n", lt_tic_cputime() - t0);
  std::fflush(stdout);
}

double getrand_real_mt(rand_gen_t *rg) {
  if (rg->buf_pos >= rg->buf_size) getrand_real_buffer_mt(rg);
  return rg->buffer[rg->buf_pos++];
}

void free_streams(rand_gen_t *rg) {
  if (rg->stream_states != nullptr)
    for (int i = 0; i < rg->num_streams; i++) std::free(rg->stream_states[i]);
  std::free(rg->stream_states);
  std::free(rg->streams);
  std::free(rg->buffer);
  rg->stream_states = nullptr;
  rg->streams = nullptr;
  rg->buffer = nullptr;
}

bool install_kind(rand_gen_t *rg, int kind) {
  switch (kind) {
    case 0: rg->draw_fn = vx_rand0; rg->seed_fn = vx_srand0; break;
    case 1: rg->draw_fn = vx_rand5; rg->seed_fn = vx_srand5; break;
    case 2: rg->draw_fn = vx_rand1; rg->seed_fn = vx_srand1; break;
    case 3:
      rg->draw_fn = vx_rand2;
      rg->seed_fn = vx_srand2;
      rg->lin_idum2 = 123456789;
      rg->lin_iy = 0;
      rg->lin_idum = 0;
      break;
    case 4: rg->draw_fn = vx_rand3; rg->seed_fn = vx_srand3; break;
    case 5: rg->draw_fn = vx_rand6; rg->seed_fn = vx_srand6; break;
    case 6:
      rg->draw_fn = genrand_real2;
      rg->seed_fn = init_genrand;
      rg->mti = kN + 1;
      break;
    default: return false;
  }
  rg->kind = kind;
  rg->draw_int_fn = vx_rand_int;
  return true;
}

rand_gen_t *create(pVXenv env, int kind, bool keep_threads) {
  if (env == nullptr) return nullptr;
  if (kind == -1) kind = 6;
  if (kind < 0 || kind > 6) return nullptr;
  int threads = 1;
  if (VXgetEnvParameter(env, VX_IPARAM_SAMP_NUM_THREADS, &threads) != 0) return nullptr;
  rand_gen_t *rg = static_cast<rand_gen_t *>(std::calloc(1, sizeof(rand_gen_t)));
  if (rg == nullptr) return nullptr;
  rg->env = env;
  rg->num_threads = (keep_threads && threads > 1) ? threads : 1;
  install_kind(rg, kind);
  return rg;
}

}  // namespace

int32_t vx_rand_int(rand_gen_t *rg, int32_t lo, int32_t hi) {
  if (lo >= hi) return lo;
  double u = rg->draw_fn(rg);
  double width = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
  double r = static_cast<double>(lo) + std::trunc(u * width);
  if (r > hi) return hi;
  return static_cast<int32_t>(r);
}

pVXrandGen VXcreateRG(pVXenv env, int kind) { return create(env, kind, false); }

pVXrandGen VXcreateRGMT(pVXenv env, int kind) {
  if (env == nullptr) return nullptr;
  int threads = 1;
  if (VXgetEnvParameter(env, VX_IPARAM_SAMP_NUM_THREADS, &threads) != 0) return nullptr;
  if (threads < 1) threads = 1;
  if (kind != 6 && kind != -1) {
    if (threads > 1 || kind < 0 || kind > 5) return nullptr;
    return create(env, kind, false);
  }
  if (threads <= 1) return create(env, 6, false);
  int bsize = 0;
  if (VXgetEnvParameter(env, VX_IPARAM_SAMP_RG_BUFFER_SIZE, &bsize) != 0) return nullptr;
  uint32_t B = bsize > 0 ? static_cast<uint32_t>(bsize) : 65536u;
  uint32_t S = threads >= 4096 ? static_cast<uint32_t>(threads) : 4096u;
  if (B < S) B = S;
  rand_gen_t *rg = create(env, 6, false);
  if (rg == nullptr) return nullptr;
  rg->num_threads = threads;
  rg->num_streams = static_cast<int32_t>(S);
  rg->buf_size = B;
  rg->per_stream = B / S;
  rg->buf_rest = B % S;
  rg->streams = static_cast<mt_stream_t *>(std::calloc(S, sizeof(mt_stream_t)));
  rg->stream_states = static_cast<uint32_t **>(std::calloc(S, sizeof(uint32_t *)));
  rg->buffer = static_cast<double *>(std::calloc(B, sizeof(double)));
  bool ok = rg->streams && rg->stream_states && rg->buffer;
  for (uint32_t i = 0; ok && i < S; i++) {
    rg->stream_states[i] = static_cast<uint32_t *>(std::malloc(kN * sizeof(uint32_t)));
    ok = rg->stream_states[i] != nullptr;
  }
  if (!ok) {
    VXdisposeRG(&rg);
    return nullptr;
  }
  rg->buf_pos = B;
  rg->draw_fn = getrand_real_mt;
  rg->seed_fn = init_genrand_mt;
  rg->kind = 6;
  return rg;
}

double *VXgetRGBufferPtr(rand_gen_t *rg, int *size) {
  if (rg == nullptr) return nullptr;
  if (size != nullptr) *size = static_cast<int>(rg->buf_size);
  return rg->buffer;
}

int VXfillRGBuffer(rand_gen_t *rg) {
  if (rg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (rg->buffer != nullptr) getrand_real_buffer_mt(rg);
  return 0;
}

void VXdisposeRG(pVXrandGen *rg) {
  if (rg == nullptr || *rg == nullptr) return;
  if ((*rg)->sampler != nullptr) VXsampDelete(&(*rg)->sampler);
  free_streams(*rg);
  std::free(*rg);
  *rg = nullptr;
}

void VXsetRGSeed(pVXrandGen rg, int seed) {
  if (rg == nullptr) return;
  if (seed == 0) {
    long long t = static_cast<long long>(std::time(nullptr));
    int32_t s = static_cast<int32_t>(t);
    seed = s < 0 ? -s : s;
    if (seed == 0) seed = 1;
  }
  rg->seed_fn(rg, static_cast<int64_t>(seed));
  rg->init_seed = seed;
}

void vxi_set_rg_seed(rand_gen_t *rg, int seed) { VXsetRGSeed(rg, seed); }

int VXgetInitSeed(pVXrandGen rg) { return rg->init_seed; }

double VXgetDoubleRV(pVXrandGen rg) { return rg->draw_fn(rg); }

int VXgetInt32RV(pVXrandGen rg, int lo, int hi) { return rg->draw_int_fn(rg, lo, hi); }

int VXgetRGNumThreads(pVXrandGen rg, int *n) {
  if (rg == nullptr || n == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *n = rg->num_threads;
  return 0;
}

VXenv *vxrg_get_envptr(rand_gen_t *rg) { return rg ? rg->env : nullptr; }

void vx_randperm(rand_gen_t *rg, int n, int *p) {
  if (n <= 0) return;
  for (int i = 0; i < n; i++) p[i] = i + 1;
  for (int k = 1; k < n; k++) {
    int j = VXgetInt32RV(rg, k, n);
    int t = p[k - 1];
    p[k - 1] = p[j - 1];
    p[j - 1] = t;
  }
}

void vx_randIndexOrder(rand_gen_t *rg, int n, int *p) {
  if (n <= 0) return;
  for (int i = 0; i < n; i++) p[i] = i;
  for (int k = 0; k < n; k++) {
    int j = VXgetInt32RV(rg, 0, n - 1);
    int t = p[k];
    p[k] = p[j];
    p[j] = t;
  }
}

int VXsetDistrRG(pVXrandGen rg, int type) {
  if (rg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (rg->sampler != nullptr) VXsampDelete(&rg->sampler);
  int err = 0;
  rg->sampler = VXsampCreate(rg->env, type, &err);
  if (rg->sampler != nullptr) rg->sampler->owner_rg = rg;
  return err;
}

int VXsetDistrParamRG(pVXrandGen rg, int i, double value) {
  if (rg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return VXsampSetDistrParam(rg->sampler, i, value);
}
