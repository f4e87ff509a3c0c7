// Row-wise copy of the constraint matrix for the dual simplex and the pivot
// row alpha_r = rho_r' A over the nonbasic variables, computed row by row
// from the nonzeros of rho_r. Each row is partitioned: its first nnb[i]
// entries are those of the nonbasic structural columns, so the pivot row
// reads nothing else.
#pragma once

#include <vector>

struct glp_t;

struct dual_rowcopy_t {
  int m = 0, n = 0;
  std::vector<int> beg;      // m+1 row starts
  std::vector<int> col;      // structural column of each entry
  std::vector<double> val;   // its coefficient
  std::vector<int> nnb;      // length of the nonbasic prefix of each row
  std::vector<int> cbeg;     // n+1 starts of the column links
  std::vector<int> cpos;     // row-copy position of each column entry
  std::vector<int> rlink;    // index into cpos of each row-copy entry
  std::vector<double> lcoef; // coefficient of row i's logical column n+i
  std::vector<char> mark;    // n+m work marks of the pivot row
};

// Builds the copy from the work record's columns (structural and logical).
// Until dual_rowcopy_partition is called every entry counts as nonbasic.
void dual_rowcopy_build(const glp_t *glp, dual_rowcopy_t *rc);
// Rebuilds the partition of every row from the statuses (status < 0:
// nonbasic).
void dual_rowcopy_partition(dual_rowcopy_t *rc, const int *status);
// Keeps the partition after a basis change: column entered (now basic) and
// column left (now nonbasic); logical columns (>= n) and -1 are ignored.
// Returns 1 when an entry was not where the partition says, else 0.
int dual_rowcopy_update(dual_rowcopy_t *rc, const int *status, int entered, int left);
// Pivot-row entries alpha[j] for the nonbasic variables j (status < 0) that
// meet a nonzero of rho; their indices go to cols (previous list cleared).
// With rows given, the nonzeros of rho are the positions rows[0..nrows-1]
// and only those rows are read; otherwise all m.
void dual_pivot_row(dual_rowcopy_t *rc, const int *status, const double *rho, double *alpha,
                    std::vector<int> &cols, const int *rows = nullptr, int nrows = -1);
