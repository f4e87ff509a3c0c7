// Built-in LU engine: record, blocks and element storage, creation and
// release, counters, information items, refactorization advice and the
// factor dump.
#include "lu/builtin_lu.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const double kEps = 2.220446049250313e-16;
// Largest slot count the element storage may take (slot indices are int).
const int64_t kMaxSlots = INT_MAX - 16;

int64_t align16(int64_t b) { return (b + 15) & ~(int64_t)15; }

clu_block_t *new_block(int64_t size) {
  clu_block_t *b = static_cast<clu_block_t *>(calloc(1, sizeof(clu_block_t)));
  if (!b) return nullptr;
  if (size < 16) size = 16;
  b->base = calloc(1, (size_t)size);
  if (!b->base) {
    free(b);
    return nullptr;
  }
  b->size = size;
  b->used = 0;
  return b;
}

void free_block(clu_block_t **b) {
  if (!*b) return;
  free((*b)->base);
  free(*b);
  *b = nullptr;
}

// Hands out the next n bytes of a block (16-byte aligned).
void *take(clu_block_t *b, int64_t n) {
  char *p = static_cast<char *>(b->base) + b->used;
  b->used += align16(n);
  return p;
}

// Scratch bytes of the elimination: two int arrays, eight 8-byte arrays and
// two bucket-node arrays of m entries each (plus alignment).
int64_t scratch_bytes(int64_t m) {
  return 2 * align16(4 * m) + 8 * align16(8 * m) + 2 * align16((int64_t)sizeof(clu_bnode_t) * m) +
         64;
}

}  // namespace

double clu_fill_estimate(double a, int m) {
  if (a < 30.0) {
    if (m <= 499) return std::pow(a, 2.5);
    if (m <= 2999) {
      const double t = a * std::sqrt(a);
      return t * std::sqrt(std::sqrt(a));
    }
    if (m <= 9999) return std::pow(a, 1.25);
    return a;
  }
  return m < 10000 ? std::pow(a, 1.25) : a;
}

int clu_arena_resize(clu_arena_t *arena, int64_t cap) {
  if (cap < 4) cap = 4;
  if (cap > kMaxSlots) return 2;
  free(arena->ind);
  free(arena->val);
  arena->ind = nullptr;
  arena->val = nullptr;
  arena->cap = 0;
  arena->low = 0;
  arena->high = -1;
  int *ind = static_cast<int *>(malloc(sizeof(int) * (size_t)cap));
  double *val = static_cast<double *>(malloc(sizeof(double) * (size_t)cap));
  if (!ind || !val) {
    free(ind);
    free(val);
    return 2;
  }
  arena->ind = ind;
  arena->val = val;
  arena->cap = (int)cap;
  arena->low = 0;
  arena->high = (int)cap - 1;
  return 0;
}

void clu_clear_etas(clu_t *clu) {
  clu->neta = 0;
  clu->eta_built = 0;
  clu->spsize = 0;
  if (clu->pos_head) std::memset(clu->pos_head, 0, sizeof(clu_pnode_t *) * (size_t)clu->m);
  if (clu->pos_last_link) std::memset(clu->pos_last_link, 0, sizeof(int *) * (size_t)clu->m);
}

void listchg(spvec_t *a, spvec_t *b) {
  const spvec_t t = *a;
  a->count = b->count;
  a->ind = b->ind;
  a->val = b->val;
  a->dense_results = b->dense_results;
  a->sparse_results = b->sparse_results;
  b->count = t.count;
  b->ind = t.ind;
  b->val = t.val;
  b->dense_results = t.dense_results;
  b->sparse_results = t.sparse_results;
}

clu_t *clu_create(spx_col_t *cols, int m, int n, int nonz, int palloc, int refacfrq, int *err) {
  (void)cols;
  clu_t *c = static_cast<clu_t *>(calloc(1, sizeof(clu_t)));
  if (!c) {
    if (err) *err = 2001;
    return nullptr;
  }
  if (m < 0) m = 0;
  if (n < 0) n = 0;
  if (nonz < 0) nonz = 0;
  c->m = m;
  c->n = n;
  c->droptol = kEps;
  c->lu_stat = CLU_NO_FACTOR;
  c->dpar_2400 = 1e-10;
  c->dpar_2402 = 1e-12;
  c->dpar_2403 = 0.01;
  c->ratrange = 4;
  c->npcand = 10;

  int64_t me = (int64_t)std::floor(std::pow((double)m, 0.7));
  int64_t max_eta = 20;
  if (refacfrq > max_eta) max_eta = refacfrq;
  if (me > max_eta) max_eta = me;
  if (max_eta > INT_MAX / 64) max_eta = INT_MAX / 64;
  c->max_eta = (int)max_eta;

  const int64_t M = m, E = max_eta;
  int64_t work = align16((int64_t)sizeof(clu_list_t) * M) * 2 + align16((int64_t)sizeof(clu_eta_t) * E) +
                 align16(8 * E) + align16(8 * M) * 2;
  const int64_t scratch = scratch_bytes(M);
  if (scratch > work) work = scratch;
  const int64_t factor = align16((int64_t)sizeof(clu_list_t) * M) * 2 +
                         align16((int64_t)sizeof(clu_cell_t) * (M + E + 1));
  const int64_t ints = align16(4 * M) * 4 + align16(4 * (E + 1));
  const int64_t reals = align16(8 * (E + 1)) + align16(8 * M);

  bool ok = true;
  c->work_blk = new_block(work);
  c->factor_blk = new_block(factor);
  c->int_blk = new_block(ints);
  c->real_blk = new_block(reals);
  if (!c->work_blk || !c->factor_blk || !c->int_blk || !c->real_blk) ok = false;

  if (ok) {
    // calloc'ed blocks: every array starts zeroed.
    c->lrow = static_cast<clu_list_t *>(take(c->work_blk, sizeof(clu_list_t) * M));
    c->ucol = static_cast<clu_list_t *>(take(c->work_blk, sizeof(clu_list_t) * M));
    c->eta = static_cast<clu_eta_t *>(take(c->work_blk, sizeof(clu_eta_t) * E));
    c->eta_diag = static_cast<clu_pnode_t **>(take(c->work_blk, 8 * E));
    c->pos_head = static_cast<clu_pnode_t **>(take(c->work_blk, 8 * M));
    c->pos_last_link = static_cast<int **>(take(c->work_blk, 8 * M));
    c->work_blk->used = 0;
    c->lcol = static_cast<clu_list_t *>(take(c->factor_blk, sizeof(clu_list_t) * M));
    c->urow = static_cast<clu_list_t *>(take(c->factor_blk, sizeof(clu_list_t) * M));
    c->cells = static_cast<clu_cell_t *>(take(c->factor_blk, sizeof(clu_cell_t) * (M + E + 1)));
    c->perm_row = static_cast<int *>(take(c->int_blk, 4 * M));
    c->perm_col = static_cast<int *>(take(c->int_blk, 4 * M));
    c->mark = static_cast<int *>(take(c->int_blk, 4 * M));
    c->list = static_cast<int *>(take(c->int_blk, 4 * M));
    c->eta_count = static_cast<int *>(take(c->int_blk, 4 * (E + 1)));
    c->eta_acc = static_cast<double *>(take(c->real_blk, 8 * (E + 1)));
    c->dense_work = static_cast<double *>(take(c->real_blk, 8 * M));
    const int64_t ncell = M + E + 1;
    for (int64_t i = 0; i < ncell; i++) c->cells[i].next = &c->cells[(i + 1) % ncell];
  }

  if (ok) {
    // Element storage sized from the estimated fill of the factor.
    double a;
    if (m < n)
      a = (double)nonz / n;
    else
      a = (n + m) > 0 ? (double)(nonz + (int64_t)m) / (double)(n + (int64_t)m) : 1.0;
    const double f = clu_fill_estimate(a, m);
    const double e = m < n ? f * m : (double)(m - n) + n * f;
    const int64_t mn = m < n ? m : n, mx = m > n ? m : n;
    const int64_t l2 = (int64_t)nonz * (m < 101 ? 10 : 4) * mn / (mx + 1);
    int64_t l = e < 4e18 ? (int64_t)std::floor(e) : (int64_t)4e18;
    if (l2 > l) l = l2;
    int64_t cc;
    if (m < n)
      cc = nonz / n;
    else
      cc = (n + m) > 0 ? ((int64_t)nonz + m) / ((int64_t)n + m) : 1;
    if (palloc < 0) palloc = 0;
    const double F = (double)cc * palloc * 2.0 * m + 4.0 * (double)l;
    double sd = std::floor((std::floor(4.0 * F / 3.0) + 2.0) * 3.0 / 4.0) + 3.0;
    if (sd > (double)kMaxSlots) sd = (double)kMaxSlots;
    int64_t s = (int64_t)sd;
    // Probe for memory, shrinking the estimate when the system refuses.
    bool got = false;
    for (int probe = 0; probe < 10; probe++) {
      const double bytes = ((double)n + m) * 24.0 + 10000.0 + 12.0 * ((double)nonz + (double)s);
      void *p = bytes < 9e18 ? malloc((size_t)bytes) : nullptr;
      if (p) {
        free(p);
        got = true;
        if (probe > 0) c->low_memory = 1;
        break;
      }
      s = 3 * s / 4 + 3;
    }
    c->arena = static_cast<clu_arena_t *>(calloc(1, sizeof(clu_arena_t)));
    if (!got || !c->arena || clu_arena_resize(c->arena, s) != 0) ok = false;
  }

  if (!ok) {
    clu_dealloc(c);
    if (err) *err = 2001;
    return c;
  }
  if (err) *err = 0;
  return c;
}

void clu_dealloc(clu_t *clu) {
  if (!clu) return;
  free_block(&clu->work_blk);
  free_block(&clu->factor_blk);
  free_block(&clu->int_blk);
  free_block(&clu->real_blk);
  free_block(&clu->spare_blk);
  if (clu->arena) {
    free(clu->arena->ind);
    free(clu->arena->val);
    free(clu->arena);
    clu->arena = nullptr;
  }
  clu->lcol = clu->lrow = clu->ucol = clu->urow = nullptr;
  clu->eta = nullptr;
  clu->eta_diag = clu->pos_head = nullptr;
  clu->pos_last_link = nullptr;
  clu->perm_row = clu->perm_col = clu->mark = clu->list = clu->eta_count = nullptr;
  clu->eta_acc = clu->dense_work = nullptr;
  clu->cells = nullptr;
  clu->neta = clu->eta_built = 0;
  clu->lu_stat = CLU_NO_FACTOR;
}

void clu_delete(clu_t **handle) {
  if (!handle || !*handle) return;
  clu_dealloc(*handle);
  free(*handle);
  *handle = nullptr;
}

int clu_get_wfact(clu_t *clu, int refacfrq, int k) {
  if (!clu) return WFACT_NO;
  if (clu->neta == refacfrq) return WFACT_REFACT;
  if ((int64_t)clu->neta <= 2 * (int64_t)k) return WFACT_NO;
  const double l = (double)clu->num_unonz + clu->num_lnonz - 1.5 * clu->m;
  if (2.0 * clu->m * (double)clu->spsize - l * l > 0 && clu->neta >= std::pow((double)clu->m, 0.45))
    return WFACT_DENSETA;
  return WFACT_NO;
}

int clu_get_npcand(clu_t *clu) { return clu ? clu->npcand : 0; }
int clu_eta_size(clu_t *clu) { return clu ? clu->neta : 0; }
int clu_num_lnonz(clu_t *clu) { return clu ? clu->num_lnonz : 0; }
int clu_num_unonz(clu_t *clu) { return clu ? clu->num_unonz : 0; }
int clu_num_pnonz(clu_t *clu) { return clu ? clu->num_pnonz : 0; }
int clu_num_spsize(clu_t *clu) { return clu ? clu->spsize : 0; }
int clu_lusp_len(clu_t *clu) { return clu && clu->arena ? clu->arena->cap : 0; }

void clu_reset_lusp(clu_t *clu) {
  if (!clu || !clu->arena) return;
  clu->arena->low = 0;
  clu->arena->high = clu->arena->cap - 1;
  // The factor and the eta file lived there: a factorization must follow.
  clu_clear_etas(clu);
  if (clu->lu_stat == CLU_OK) clu->lu_stat = CLU_NO_FACTOR;
}

int clu_get_iinfo(clu_t *clu, int code, int *out) {
  if (!clu || !out) return -1;
  switch (code) {
    case 3004: *out = clu->nfact_a; return 0;
    case 3005: *out = clu->nfact_b; return 0;
    case 3006: *out = clu->nlufac; return 0;
    case 3007: *out = 1; return 0;
    case 3008: *out = clu->num_lnonz; return 0;
    case 3009: *out = clu->num_unonz; return 0;
    case 3010: *out = clu->num_pnonz; return 0;
    case 3011: *out = clu->npcand; return 0;
    case 3012: *out = clu->spsize; return 0;
    case 3013: *out = clu->neta; return 0;
    case 3014: *out = clu_lusp_len(clu); return 0;
    default: return -1;
  }
}

int clu_get_dinfo(clu_t *, int, double *) { return -1; }
int clu_set_ipar(clu_t *, int, int) { return 0; }
int clu_set_dpar(clu_t *, int, double) { return 0; }
int clu_get_ipar(clu_t *, int, int *) { return 0; }

int clu_get_dpar(clu_t *clu, int code, double *out) {
  if (!clu || !out) return 2009;
  switch (code) {
    case 2400: *out = clu->dpar_2400; return 0;
    case 2401: *out = clu->droptol; return 0;
    case 2402: *out = clu->dpar_2402; return 0;
    case 2403: *out = clu->dpar_2403; return 0;
    default: return 2009;
  }
}

double clu_get_rcond(clu_t *) { return 1.0; }
int clu_get_rank(clu_t *clu) { return clu ? clu->m : 0; }
int clu_get_lu_stat(clu_t *clu) { return clu ? clu->lu_stat : CLU_NO_FACTOR; }

int clu_print_fact(clu_t *clu, const char *path, spx_col_t *cols, const int *header) {
  if (!clu || !path) return -1;
  FILE *fp = std::fopen(path, "w");
  if (!fp) return -1;
  const int m = clu->m;
  const char *fmt = "%s, %5d, %5d, %32.16e\n";
  const char *ifmt = "%s, %5d, %5d, %32d\n";
  if (cols && header)
    for (int i = 0; i < m; i++) {
      const spx_col_t &c = cols[header[i]];
      for (int k = 0; k < c.len; k++) std::fprintf(fp, fmt, "A", c.ind[k], i, c.val[k]);
    }
  // The factor lists point into the element storage: only a valid factor
  // is written.
  if (clu->lu_stat == CLU_OK && clu->perm_row) {
    for (int k = 0; k < m; k++) {
      std::fprintf(fp, ifmt, "P", k, k, clu->perm_row[k]);
      std::fprintf(fp, ifmt, "Q", k, k, clu->perm_col[k]);
    }
    for (int k = 0; k < m; k++)
      if (clu->urow[k].len > 0)
        std::fprintf(fp, fmt, "D", k, clu->urow[k].ind[0], clu->urow[k].val[0]);
    for (int k = 0; k < m; k++)
      for (int e = 0; e < clu->lcol[k].len; e++)
        std::fprintf(fp, fmt, "L", k, clu->lcol[k].ind[e], clu->lcol[k].val[e]);
    for (int k = 0; k < m; k++)
      for (int e = 0; e < clu->ucol[k].len; e++)
        std::fprintf(fp, fmt, "U", k, clu->ucol[k].ind[e], clu->ucol[k].val[e]);
  }
  std::fclose(fp);
  return 0;
}
