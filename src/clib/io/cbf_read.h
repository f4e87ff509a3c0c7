// Reader of the Conic Benchmark Format (version 1): parses and checks one
// file into a cbf_problem_t (the semidefinite sections included); loading
// into a model is VXreadCBFFile's (cbf_load.cpp). Messages go to standard
// output. Line and token buffers belong to each read.
#pragma once

#include <vector>

enum { CBF_CONE_FREE = 0, CBF_CONE_POS, CBF_CONE_NEG, CBF_CONE_ZERO, CBF_CONE_QUAD, CBF_CONE_RQUAD };

extern const char *const CBF_CONENAM_FREE, *const CBF_CONENAM_POS, *const CBF_CONENAM_NEG,
    *const CBF_CONENAM_ZERO, *const CBF_CONENAM_QUAD, *const CBF_CONENAM_RQUAD;
extern const char *const CBF_OBJSENSENAM_MIN, *const CBF_OBJSENSENAM_MAX;

struct cbf_problem_t {
  int version = 0;
  int objsense = 0;  // 0 MIN, 1 MAX, 2 not given
  int m = 0, ncon_cones = 0;
  std::vector<int> con_dims, con_types;
  int n = 0, nvar_cones = 0;
  std::vector<int> var_dims, var_types;
  int nint = 0;
  std::vector<int> int_idx;
  int npsdcon = 0;
  std::vector<int> psdcon_dims;
  int npsdvar = 0;
  std::vector<int> psdvar_dims;
  int nobjf = 0;
  std::vector<int> objf_var, objf_row, objf_col;
  std::vector<double> objf_val;
  int nobja = 0;
  std::vector<int> obja_var;
  std::vector<double> obja_val;
  double objb = 0;
  int nf = 0;
  std::vector<int> f_con, f_var, f_row, f_col;
  std::vector<double> f_val;
  int na = 0;
  std::vector<int> a_con, a_var;
  std::vector<double> a_val;
  int nb = 0;
  std::vector<int> b_con;
  std::vector<double> b_val;
  int nh = 0;
  std::vector<int> h_con, h_var, h_row, h_col;
  std::vector<double> h_val;
  int nd = 0;
  std::vector<int> d_con, d_row, d_col;
  std::vector<double> d_val;
};

// 0 when the file was read and checked, 1 otherwise (2 when it cannot be
// opened, with the record untouched).
int cbf_read(const char *path, cbf_problem_t *rec, void *context);
// Frees the arrays of every section with a count above 0.
void clean(cbf_problem_t *rec, void *context);
int CBF_strtocone(const char *name, int *code);
int CBF_strtoobjsense(const char *name, int *sense);
// Stable reorder of list[0..count) by keys[list[k]] in 0..b; 1 on memory.
int CBF_bucketsort(int b, int count, const int *keys, int *list);
