// Block structure detection: connected components of the row-column graph
// for a total decomposition.
#include "clib/base/block_find.h"

#include <new>
#include <numeric>
#include <vector>

#include "clib/base/model.h"

namespace {

int find(std::vector<int> &parent, int k) {
  while (parent[k] != k) {
    parent[k] = parent[parent[k]];
    k = parent[k];
  }
  return k;
}

}  // namespace

int VXfindBlockStructure(pVXmodel model, int nBlock, int nType) {
  (void)nBlock;  // a total decomposition finds as many blocks as there are
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->status == VXI_MODEL_UNLOADED) return VXERR_INFO_NOT_AVAILABLE;
  if (nType != 2) return VXERR_NOT_SUPPORTED;
  const int n = model->n_vars, m = model->n_cons;
  try {
    // Union-find over rows (0..m-1) and columns (m..m+n-1).
    std::vector<int> parent(m + n);
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<char> used(m + n, 0);
    for (int j = 0; j < n; j++) {
      const int len = model->a_len != nullptr ? model->a_len[j]
                                              : model->a_beg[j + 1] - model->a_beg[j];
      for (int e = model->a_beg[j]; e < model->a_beg[j] + len; e++) {
        if (model->a_coef[e] == 0.0) continue;
        const int i = model->a_row[e];
        used[i] = used[m + j] = 1;
        const int a = find(parent, i), b = find(parent, m + j);
        if (a != b) parent[a] = b;
      }
    }
    std::vector<int> id(m + n, 0), rblock(m, 0), cblock(n, 0);
    int count = 0;
    auto number = [&](int k) {
      if (!used[k]) return 0;
      const int r = find(parent, k);
      if (id[r] == 0) id[r] = ++count;
      return id[r];
    };
    // First appearance in column order, then rows not yet numbered.
    for (int j = 0; j < n; j++) cblock[j] = number(m + j);
    for (int i = 0; i < m; i++) rblock[i] = number(i);
    return VXloadBlockStructure(model, count + 1, rblock.data(), cblock.data(), 2);
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
}
