// Integer view of a model used by branch and bound, presolve and the
// heuristics: the integer column list with 32-bit bounds, the column map,
// the branching bookkeeping, and the integrality tests on a point.
#pragma once

struct VXmodel;
struct lpdata_t;

struct ipdata_t {
  char list_locked;
  int nint;
  int nbin;
  int nint_removed;
  int nextra;
  int iblock_size;
  int *intlist;  // start of the owned integer block
  int colmap_size;
  int *colmap;  // column -> list position, -1 none
  void *aux_work;
  int maxint;
  int *int_lb;  // -2147483648 minus infinity
  int *int_ub;  // 2147483647 plus infinity
  int *sc_level;
  int *int_work;
  int *fraclist;
  int nfrac;
  float *pcost_down, *pcost_up;
  float *pcost_down_hist, *pcost_up_hist;
  float *pest_down, *pest_up;
  int *pcost_down_cnt, *pcost_up_cnt;
  int *int_status;
  int pest_valid;
  int obj_on_ints_only;
  int nint_objnz;
  int obj_two_coefs;
  double obj_coef1, obj_coef2, obj_const;
  int nsetrows;
  int ncut_rows, ncut_rows2;
  int cutbuf_size2, max_rowlen;
  int *colflags;  // borrowed from the LP data record
};

// Builds the record (see the fields above). 0, 2001 or 2015.
int ipdata_allocate(VXmodel *model, const lpdata_t *lpd, int with_branching, int extra_cols,
                    int nextra, ipdata_t *ipd, double zero_tol, double int_tol,
                    int always_alloc, int *bounds_not_integral);
// Frees the owned arrays and zeroes the record. Returns 0.
int ipdata_delete(ipdata_t *ipd);
// Makes colmap hold at least n entries: 1, or 0 when memory runs out.
int ipdate_reallocate_var_num(ipdata_t *ipd, int n);
// Number of columns whose type is not 'C'; -1 when the types cannot be read.
int ipdata_count_ints(VXmodel *model);

// 1 when x is integer feasible; fracsum (optional) sums the distances.
int ipdata_is_x_int(const ipdata_t *ipd, const double *x, double *fracsum, int site, double tol,
                    double reltol);
int ipdata_is_x_int3(const ipdata_t *ipd, const double *x, int *nfrac_out, double tol,
                     double reltol);
// Number of fractional integer columns (no bound test).
int ipdata_is_x_int2(const ipdata_t *ipd, const double *x, double tol, double reltol);
int ipdata_numfrac_x(const ipdata_t *ipd, const double *x, double tol, double reltol);
// Fractional columns: strong ones in list order, then weak ones reversed.
int ipdata_x_vio_list(const ipdata_t *ipd, const double *x, int *list, int *nweak,
                      int *nfixviol, int site, double tol, double reltol);
// The same over basic columns, followed by the integral basic columns.
int ipdata_x_vio_list_basis(const ipdata_t *ipd, const int *cstat, const double *x, int *list,
                            int *nweak, int *nintbasic, double tol, double reltol,
                            int *nfixviol);
void ipdata_vio_ints(const ipdata_t *ipd, const double *x, int *nout, int *cols, int *floors,
                     double *fracs, double tol, double reltol, int *nstrong);
// Filters a branching candidate list in place.
void ipdata_compute_fracs(const ipdata_t *ipd, const double *x, int *n, int *cols, int *floors,
                          double *fracs, int at_bounds_only);
