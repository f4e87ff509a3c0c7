// Column pricing and selection of the column-block method.
#include "clib/sprint/colblock_select.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "varno.h"

namespace {

bool up_step(ColInfo *s, int i) {
  const int parent = (i + 1) / 2 - 1;
  if (i <= 0 || s->dj[s->heap[i]] <= s->dj[s->heap[parent]]) return false;
  std::swap(s->heap[i], s->heap[parent]);
  return true;
}

void sift_up(ColInfo *s, int i) {
  while (up_step(s, i)) i = (i + 1) / 2 - 1;
}

void sift_down(ColInfo *s, int i) {
  const int n = s->count;
  for (;;) {
    const int l = 2 * i + 1, r = 2 * i + 2;
    auto key = [&](int pos) { return s->dj[s->heap[pos]]; };
    int child;
    if (r < n) {
      if (key(l) <= key(i) && key(i) >= key(r)) return;
      child = key(l) > key(r) ? l : r;
    } else if (l < n) {
      if (!(key(l) > key(i))) return;
      child = l;
    } else {
      return;
    }
    std::swap(s->heap[i], s->heap[child]);
    i = child;
  }
}

void store(ColInfo *s, int slot, int64_t num, const cb_column_t &col, double lo, double up,
           double dj) {
  s->num[slot] = num;
  s->name[slot] = col.name;
  s->cost[slot] = col.cost;
  s->vals[slot] = col.vals;
  s->rows[slot] = col.rows;
  s->lower[slot] = lo;
  s->upper[slot] = up;
  s->dj[slot] = dj;
}

void resize_all(ColInfo *s, size_t n) {
  s->num.resize(n);
  s->name.resize(n);
  s->cost.resize(n);
  s->vals.resize(n);
  s->rows.resize(n);
  s->lower.resize(n);
  s->upper.resize(n);
  s->dj.resize(n);
  s->heap.resize(n);
}

}  // namespace

double VXIgetCostOfAddingNewColumn(int len, const double *vals, const int *rows,
                                   const double *duals, double cost, double weight) {
  double d = weight * cost;
  for (int k = 0; k < len; k++) d -= duals[rows[k]] * vals[k];
  return d;
}

int VXIdoesElementExistInList(const int64_t *list, int len, int64_t num, int *cursor) {
  while (*cursor < len && list[*cursor] < num) (*cursor)++;
  return *cursor < len && list[*cursor] == num ? 1 : 0;
}

int VXIaddColInfo(ColInfo *s, int64_t num, const cb_column_t &col, double lower, double upper,
                  double dj, int cap) {
  try {
    if (s->count < cap) {
      if (static_cast<size_t>(s->count) >= s->num.size()) {
        s->capacity = std::max(2, 2 * std::max(s->capacity, s->count));
        resize_all(s, static_cast<size_t>(s->capacity));
      }
      const int slot = s->count;
      store(s, slot, num, col, lower, upper, dj);
      s->heap[slot] = slot;
      s->count++;
      sift_up(s, slot);
      return 1;
    }
    if (s->count == 0) return 0;
    const int root = s->heap[0];
    if (!(dj < s->dj[root])) return 0;
    store(s, root, num, col, lower, upper, dj);
    sift_down(s, 0);
    return 2;
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
}

void VXIsortCols(ColInfo *s) {
  std::vector<int> perm(static_cast<size_t>(s->count));
  std::iota(perm.begin(), perm.end(), 0);
  std::sort(perm.begin(), perm.end(), [&](int a, int b) { return s->num[a] < s->num[b]; });
  ColInfo t;
  resize_all(&t, perm.size());
  for (size_t k = 0; k < perm.size(); k++) {
    const int p = perm[k];
    t.num[k] = s->num[p];
    t.name[k] = std::move(s->name[p]);
    t.cost[k] = s->cost[p];
    t.vals[k] = std::move(s->vals[p]);
    t.rows[k] = std::move(s->rows[p]);
    t.lower[k] = s->lower[p];
    t.upper[k] = s->upper[p];
    t.dj[k] = s->dj[p];
    t.heap[k] = s->heap[p];
  }
  t.count = s->count;
  t.capacity = s->count;
  *s = std::move(t);
}

int VXImergeCols(ColInfo *target, const ColInfo &src) {
  try {
    ColInfo out;
    const size_t total = static_cast<size_t>(target->count) + src.count;
    resize_all(&out, total);
    size_t a = 0, b = 0, k = 0;
    // The target's columns move into the merged set; the source's are copied.
    auto scalars = [&](const ColInfo &from, size_t i) {
      out.num[k] = from.num[i];
      out.cost[k] = from.cost[i];
      out.lower[k] = from.lower[i];
      out.upper[k] = from.upper[i];
      out.dj[k] = from.dj[i];
      out.heap[k] = from.heap[i];
    };
    auto move_target = [&](size_t i) {
      scalars(*target, i);
      out.name[k] = std::move(target->name[i]);
      out.vals[k] = std::move(target->vals[i]);
      out.rows[k] = std::move(target->rows[i]);
      k++;
    };
    auto copy_source = [&](size_t i) {
      scalars(src, i);
      out.name[k] = src.name[i];
      out.vals[k] = src.vals[i];
      out.rows[k] = src.rows[i];
      k++;
    };
    while (a < static_cast<size_t>(target->count) && b < static_cast<size_t>(src.count)) {
      if (target->num[a] < src.num[b]) move_target(a++);
      else copy_source(b++);
    }
    while (a < static_cast<size_t>(target->count)) move_target(a++);
    while (b < static_cast<size_t>(src.count)) copy_source(b++);
    out.count = out.capacity = static_cast<int>(total);
    *target = std::move(out);
    return 0;
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
}

int VXIgetListOfGoodColumns(const cb_pass_t &ps, ColInfo *sel) {
  const int64_t nbaskets = (ps.ncols + ps.basket - 1) / ps.basket;
  DataBlock cols, bnds;
  cols.file = std::fopen(ps.path, "r");
  if (cols.file == nullptr) return VXERR_CANNOT_OPEN_FILE;
  int rc = cb_skip_to(&cols, "COLUMNS");
  cb_bound_t group;
  int bounds_ended = 1;
  if (rc == 0 && ps.bounds_follow) {
    bounds_ended = 0;
    bnds.file = std::fopen(ps.path, "r");
    if (bnds.file == nullptr) rc = VXERR_CANNOT_OPEN_FILE;
    if (rc == 0) rc = cb_skip_to(&bnds, "BOUNDS");
    if (rc == 0) rc = VXIgetBoundsInfoForNextColumn(&bnds, &group, &bounds_ended, ps.errline);
  }
  int64_t colnum = 0;
  int cursor = 0, end = 0;
  cb_column_t col;
  for (int64_t k = 0; rc == 0 && !end; k++) {
    ColInfo basket;
    int cap = ps.select;
    for (int read = 0; read < ps.basket && rc == 0;) {
      rc = VXIgetNextColumnFromMpsFile(&cols, *ps.objname, *ps.rows, &col, &end);
      if (rc != 0 || (end && col.name.empty())) break;
      const int64_t num = colnum++;
      read++;
      double lo = 0, up = 1e30;
      int mandatory = 0;
      if (group.valid && group.name == col.name) {
        lo = group.lower;
        up = group.upper;
        mandatory = group.mandatory;
        group.valid = false;
        if (!bounds_ended)
          rc = VXIgetBoundsInfoForNextColumn(&bnds, &group, &bounds_ended, ps.errline);
        if (rc != 0) break;
      }
      double d = VXIgetCostOfAddingNewColumn(static_cast<int>(col.vals.size()), col.vals.data(),
                                             col.rows.data(), ps.duals, col.cost, ps.weight);
      if (!VXIdoesElementExistInList(ps.working, ps.n_working, num, &cursor) &&
          (d < -1e-15 || mandatory)) {
        if (mandatory) {
          d = -1e15;
          cap++;
        }
        if (VXIaddColInfo(&basket, num, col, lo, up, d, cap) == VXERR_OUT_OF_MEMORY)
          rc = VXERR_OUT_OF_MEMORY;
      }
      if (end) break;
    }
    if (rc != 0) break;
    if (basket.count > 0) {
      VXIsortCols(&basket);
      rc = VXImergeCols(sel, basket);
    }
    if (k % 100 == 0 || k + 1 == nbaskets)
      std::printf("\nReviewed %lld out of %lld baskets", static_cast<long long>(k + 1),
                  static_cast<long long>(nbaskets));
  }
  std::fclose(cols.file);
  if (bnds.file != nullptr) std::fclose(bnds.file);
  return rc;
}
