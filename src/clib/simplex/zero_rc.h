// Nonbasic variables with zero reduced cost at an optimal basis: the
// directions along which other optimal solutions lie (the degrees of
// freedom that the optimal-pool check reports), kept in the record's list
// djlist; ordered dictionaries of binary columns and of reduced costs; and
// the "djnul" polishing of an optimal basis towards fewer fractional
// integer values.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <list>
#include <new>
#include <set>

#include "clib/simplex/spx_utils.h"

struct glp_t;
struct VXmodel;

// Node allocator of the list and dictionaries: the record's node allocator
// for single nodes, malloc otherwise.
template <class T>
struct spx_node_alloc {
  using value_type = T;
  spx_node_alloc() = default;
  template <class U>
  spx_node_alloc(const spx_node_alloc<U> &) {}
  T *allocate(std::size_t n);
  void deallocate(T *p, std::size_t n);
  template <class U>
  bool operator==(const spx_node_alloc<U> &) const { return true; }
  template <class U>
  bool operator!=(const spx_node_alloc<U> &) const { return false; }
};

// Keys compared as addresses (by variable index within one array).
struct spx_key_less {
  bool operator()(const void *a, const void *b) const;
};

// Ordered dictionary keyed by the address of a cbas or rdc entry.
struct spx_dict_t {
  std::set<const void *, spx_key_less, spx_node_alloc<const void *>> keys;
};

// List of addresses of rdc entries, in increasing variable order.
struct spx_list_t {
  std::list<const double *, spx_node_alloc<const double *>> nodes;
};

// Counts the nonbasic, non-fixed variables (status -1, -2, -3) with
// |reduced cost| <= tol and a nonempty column into *count, and appends the
// address of each one's rdc entry to glp->djlist when the list exists. tol
// is scaled by oscal when objective scaling applies to the tolerances and
// by bigM while primal infeasibilities remain. Every call clears all
// rejection marks (logged when the record's print flag is set). cbas and
// rdc are the record's arrays or copies of them (the list points into the
// given rdc); rdc entries of the logicals hold the row duals and their
// reduced costs are derived from them.
void vxi_calc_djnul(glp_t *glp, const int *cbas, const double *rdc, int *count, double tol);
// Creates the empty djlist of the record (kept when it exists): 0 or 2001.
int vxi_djlist_create(glp_t *glp);
// Empties djlist (nothing when absent).
void vxi_djlist_clear(glp_t *glp);
// Variable index of a djlist node (its address relative to rdc).
int vxi_djlist_index(const glp_t *glp, const double *node);
// Logs djlist as "\ndjlist[]={...} //|djlist|=N\n".
void vxi_disp_djnul(glp_t *glp);
// Order of two list nodes: the difference of their addresses in doubles.
int vxi_sort_djlist(const void *a, const void *b);

// Creates the four dictionaries of the record, or empties the existing
// ones: 0 or 2001.
int vxi_djdicts_create(glp_t *glp);
// Empties and destroys the four dictionaries.
void vxi_djdicts_free(glp_t *glp);
// Releases djlist and the dictionaries (part of releasing the record).
void vxi_free_djdata(glp_t *glp);
// Binary structural columns (colflags 0x20) by the address of their cbas
// entry: basic and fractional ones to xbfrac_tree, the others to
// xbint_tree. 2015 when the dictionaries do not exist, 2001 out of memory.
int vxi_init_xb_tree(glp_t *glp);
// Every variable by the address of its rdc entry: |rdc| above the scaled
// optimality tolerance to djpos_tree, the others to djnul_tree. 2015 when
// the dictionaries do not exist, 2001 out of memory.
int vxi_init_dj_tree(glp_t *glp);

// Polishes an optimal basis towards fewer fractional binary values: unscales
// and re-optimizes, runs the dual simplex (phase-1 method 4) for at most m
// iterations keeping the basis with the fewest fractionals, loads it when it
// improved, re-optimizes the model's objective (back to the last optimal
// basis when optimality is lost) and installs the solution into model
// (when its columns are the record's). 0; 2010 null record; 2029 relative
// value mode, integers not marked, or no binary columns (the basis is not
// touched); 2009 when the record is not optimal or optimality cannot be
// restored; 2001 or a simplex error code.
int vxi_polish_basis_djnul(glp_t *glp, VXmodel *model);

template <class T>
T *spx_node_alloc<T>::allocate(std::size_t n) {
  void *p = n == 1 && sizeof(T) <= 48 ? vxi_custom_alloc() : std::malloc(n * sizeof(T));
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<T *>(p);
}

template <class T>
void spx_node_alloc<T>::deallocate(T *p, std::size_t n) {
  if (n == 1 && sizeof(T) <= 48)
    vxi_custom_free(p);
  else
    std::free(p);
}
