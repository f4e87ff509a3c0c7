// LP presolve: reduces an LP before the simplex solves it (empty, fixed and
// redundant rows and columns, implied column bounds, free-column
// substitution and, with predual, the dual reductions: columns fixed by the
// sign of their reduced cost, zero-cost columns that only loosen their rows,
// and rows whose dual cannot vanish turned into equalities) and records how
// to map a solution of the reduced LP back to the input LP. The dual
// reductions may cut off solutions of an unbounded LP, so an infeasible
// result then proves only infeasible-or-unbounded.
#pragma once

struct VXmodel;

// LP for input and output of the presolve (every array owned by the record
// when it is an output; the input record may point to the caller's arrays).
struct prep_lp_t {
  int m, n;
  double *cost;      // minimization form
  double objconst;   // minimization form
  int *colstart;     // n+1 column starts into rowind/val
  int *rowind;
  double *val;
  double *rhs;
  double *lower, *upper;
  int *colkind;      // reduced LP: 0 both finite, 1 lower infinite, 2 upper infinite, 3 free
  int *rowtype;      // 1 'L', 0 'E', -1 'G', -2 'N'
};

struct prep_options_t {
  double infinity, feastol, opttol, zerotol;
  int prefill, prefree, predual, prerelax;
};

// Removal codes of the maps.
#define PREP_COL_EMPTY (-1)
#define PREP_COL_FIXED (-2)
#define PREP_ROW_EMPTY (-1)
#define PREP_ROW_REDUNDANT (-2)

// Kind of a proof returned by VXprep (kept in prep_post_t::proof).
#define PREP_PROOF_NONE 0
#define PREP_PROOF_INFEASIBLE 1   // rows or bounds cannot be satisfied
#define PREP_PROOF_INFORUNB 2     // an improving direction without limit

// Postsolve record: substitution records (first entry: removed column and
// constant; further entries: index and coefficient) and the row and column
// maps (kept index, or a removal code).
struct prep_post_t {
  int nrec;
  int *recstart;   // nrec+1
  double *recval;
  int *recind;
  int *rowmap;     // m of the input
  int *colmap;     // n of the input
  int proof;       // PREP_PROOF_ code of the last nonzero result
};

// Presolves lp into reduced and post (both zeroed by the caller). Returns 0
// (done; the reduced LP may have no rows or columns), 2*(m+n) when memory
// runs out, or a proof: row+1 from a row test, ~j from a column test, and
// from the dual reductions column+1 or ~row (proof PREP_PROOF_INFORUNB).
int VXprep(VXmodel *model, const prep_lp_t *lp, const prep_options_t *opt, prep_lp_t *reduced,
           prep_post_t *post);

// Release the arrays of a presolve output record and of a postsolve record
// (the records themselves stay and are zeroed).
void freeblp(prep_lp_t *lp);
void freerinfo(prep_post_t *post);
