// Block structures: a block number for every row and column (or ranges of
// consecutive rows and columns) with the per-block lists built from them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/load_data.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

void log_direct(VXmodel *m, const char *text) {
  if (m->logfunc != nullptr) m->logfunc(m, const_cast<char *>(text), m->logfunc_data);
}

int fail(VXmodel *m, int rc) {
  char text[255];
  std::snprintf(text, sizeof text, "\nFailed to load block stage structure (error: %d)...", rc);
  log_direct(m, text);
  VXdeleteBlockInfo(&m->blockinfo);
  return rc;
}

template <typename T>
T *zalloc(long n) {
  return static_cast<T *>(std::calloc(static_cast<size_t>(n > 0 ? n : 1), sizeof(T)));
}

}  // namespace

int VXloadBlockStructure(pVXmodel m, int nBlock, const int *rblock, const int *cblock,
                         int nType) {
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if ((rblock == nullptr && m->n_cons > 0) || (cblock == nullptr && m->n_vars > 0) ||
      (rblock == nullptr && cblock == nullptr))
    return VXERR_ILLEGAL_NULL_POINTER;
  if (nBlock < 1 || nType < 0 || nType > 6) return VXERR_ERROR_IN_INPUT;
  const int n = m->n_vars, mc = m->n_cons;
  // Refused numbers leave the loaded structure in place.
  for (int j = 0; j < n; j++)
    if (cblock[j] < 0 || cblock[j] >= nBlock) return VXERR_INDEX_OUT_OF_RANGE;
  for (int i = 0; i < mc; i++)
    if (rblock[i] < 0 || rblock[i] >= nBlock) return VXERR_INDEX_OUT_OF_RANGE;
  rc = VXallocateBlockInfo(&m->blockinfo, mc, n);
  if (rc != 0) return fail(m, rc);
  blockinfo_t *b = m->blockinfo;
  b->n_blocks = nBlock;
  b->link_type = nType;
  for (int j = 0; j < n; j++) {
    if (cblock[j] < 0 || cblock[j] >= nBlock) return fail(m, VXERR_INDEX_OUT_OF_RANGE);
    b->col_block[j] = cblock[j];
  }
  for (int i = 0; i < mc; i++) {
    if (rblock[i] < 0 || rblock[i] >= nBlock) return fail(m, VXERR_INDEX_OUT_OF_RANGE);
    b->row_block[i] = rblock[i];
  }
  b->block_nrows = zalloc<int>(nBlock);
  b->block_ncols = zalloc<int>(nBlock);
  b->block_cols = zalloc<int *>(nBlock);
  b->block_rows = zalloc<int *>(nBlock);
  b->block_col_cnt = zalloc<int>(nBlock);
  b->block_row_cnt = zalloc<int>(nBlock);
  b->block_nnz = zalloc<int>(nBlock);
  if (!b->block_nrows || !b->block_ncols || !b->block_cols || !b->block_rows ||
      !b->block_col_cnt || !b->block_row_cnt || !b->block_nnz)
    return fail(m, VXERR_OUT_OF_MEMORY);
  if (n > 0) std::memcpy(b->col_block_given, cblock, sizeof(int) * n);
  if (mc > 0) std::memcpy(b->row_block_given, rblock, sizeof(int) * mc);
  for (int j = 0; j < n; j++) {
    b->block_ncols[cblock[j]]++;
    b->block_nnz[cblock[j]] += m->a_len != nullptr ? m->a_len[j] : m->a_beg[j + 1] - m->a_beg[j];
  }
  for (int i = 0; i < mc; i++) b->block_nrows[rblock[i]]++;
  for (int k = 0; k < nBlock; k++) {
    if (b->block_ncols[k] > 0 && (b->block_cols[k] = zalloc<int>(b->block_ncols[k])) == nullptr)
      return fail(m, VXERR_OUT_OF_MEMORY);
    if (b->block_nrows[k] > 0 && (b->block_rows[k] = zalloc<int>(b->block_nrows[k])) == nullptr)
      return fail(m, VXERR_OUT_OF_MEMORY);
  }
  for (int i = 0; i < mc; i++) {
    int k = rblock[i];
    b->block_rows[k][b->block_row_cnt[k]++] = i;
  }
  for (int j = 0; j < n; j++) {
    int k = cblock[j];
    b->block_cols[k][b->block_col_cnt[k]++] = j;
  }
  log_direct(m, "\nLoaded block stage structure...");
  return 0;
}

int VXloadTemporalBlockStructure(pVXmodel m, int nBlock, const int *rowbeg, const int *colbeg,
                                 int nType) {
  int rc = vxi_model_guard(m);
  if (rc != 0) return rc;
  if (rowbeg == nullptr || colbeg == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nBlock < 0) return VXERR_ERROR_IN_INPUT;
  const int n = m->n_vars, mc = m->n_cons;
  std::vector<int> rows(static_cast<size_t>(mc), -1), cols(static_cast<size_t>(n), -1);
  for (int k = 0; k < nBlock; k++) {
    for (int i = rowbeg[k]; i < rowbeg[k + 1]; i++)
      if (i >= 0 && i < mc) rows[i] = k;
    for (int j = colbeg[k]; j < colbeg[k + 1]; j++)
      if (j >= 0 && j < n) cols[j] = k;
  }
  rc = VXloadBlockStructure(m, nBlock, mc > 0 ? rows.data() : nullptr,
                            n > 0 ? cols.data() : nullptr, nType);
  if (rc == 0) {
    blockinfo_t *b = m->blockinfo;
    b->row_stage_beg = zalloc<int>(nBlock + 1L);
    b->col_stage_beg = zalloc<int>(nBlock + 1L);
    if (!b->row_stage_beg || !b->col_stage_beg) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      std::memcpy(b->row_stage_beg, rowbeg, sizeof(int) * (nBlock + 1L));
      std::memcpy(b->col_stage_beg, colbeg, sizeof(int) * (nBlock + 1L));
    }
  }
  if (rc != 0 && rc != VXERR_INDEX_OUT_OF_RANGE) VXdeleteBlockInfo(&m->blockinfo);
  return rc;
}

int VXgetBlockStructure(pVXmodel m, int *pnBlock, int *rblock, int *cblock, int *pnType) {
  int rc = vxi_getter_guard(m);
  if (rc != 0) return rc;
  if (m->blockinfo == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const blockinfo_t *b = m->blockinfo;
  if (pnBlock) *pnBlock = b->n_blocks;
  if (pnType) *pnType = b->link_type;
  if (rblock && m->n_cons > 0) std::memcpy(rblock, b->row_block, sizeof(int) * m->n_cons);
  if (cblock && m->n_vars > 0) std::memcpy(cblock, b->col_block, sizeof(int) * m->n_vars);
  return 0;
}
