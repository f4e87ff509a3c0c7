// Pivot history of the simplex: rings of the most recent pivots with the
// pass state at each pivot, cycling tests, the search for a recent entering
// variable, a basis hash and the history display.
#pragma once

#include <cstdint>

struct glp_t;

// One pivot (200 bytes).
struct simhist_rec_t {
  double it;
  int pivj;
  int pivi;
  int pivbas;
  int vleave;
  int nrat;
  int npinf;
  int ndinf;
  double mrat;
  double step2;
  double pivrdc;
  double pobj;
  double dobj;
  double sumpinf;
  double sumdinf;
  double maxpinf;
  double maxdinf;
  double state2;
  int per;
  int fiter;
  double pivcoe;
  double deg;
  int cnt1, cnt2;
  double pobj2;
  char pad[40];
};
static_assert(sizeof(simhist_rec_t) == 200, "a history entry occupies 200 bytes");

// Ring of pivots.
struct simhist_t {
  int top;    // newest entry, -1 while empty
  int tail;   // oldest entry once wrapped, 0 before
  int wraps;  // times top wrapped to 0
  int size;   // capacity
  simhist_rec_t *entries;
  int ringno; // 1 or 2
};

// Allocates a ring of the given capacity (entries zeroed); NULL on failure.
simhist_t *simhist_create(int size, int ringno);
// Frees the entries and the ring and clears the reference.
void simhist_free(simhist_t **ring);

void simhist_update(glp_t *glp, simhist_t *ring);
int simhist_chkcyc(glp_t *glp, simhist_t *ring, int index, int nback, int count, int type);
int simhist_chkcyc2(glp_t *glp, simhist_t *ring, int index, int nback, int count, int type);
int simhist_chkcycx(glp_t *glp, int n);
int simhist_search_pivj(glp_t *glp, int nback, int j);
uint64_t simhist_hash(glp_t *glp, const int *status);
void dbg_disp_simhist(glp_t *glp, simhist_t *ring, double from_iter);
void dbg_disp_simhistrec(glp_t *glp, simhist_t *ring, int index);

// Method letter of trace lines: 'P' primal, 'D' dual, '*' before a method.
char vxi_spx_method_letter(const glp_t *glp);
