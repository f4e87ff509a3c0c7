// Pivot history rings and cycling detection.
#include "clib/simplex/pivot_history.h"

#include <cstdlib>
#include <vector>

#include "clib/base/model.h"
#include "clib/common/byte_hash.h"
#include "clib/simplex/glp.h"

namespace {

int prev_index(const simhist_t *r, int i) { return i > 0 ? i - 1 : r->size - 1; }

}  // namespace

char vxi_spx_method_letter(const glp_t *glp) {
  if (glp == nullptr || glp->mchar == '\0') return '*';
  return glp->mchar;
}

simhist_t *simhist_create(int size, int ringno) {
  simhist_t *r = static_cast<simhist_t *>(std::calloc(1, sizeof(simhist_t)));
  if (r == nullptr) return nullptr;
  r->top = -1;
  r->ringno = ringno;
  if (size > 0) {
    r->entries = static_cast<simhist_rec_t *>(std::calloc(size, sizeof(simhist_rec_t)));
    if (r->entries == nullptr) {
      std::free(r);
      return nullptr;
    }
    r->size = size;
  }
  return r;
}

void simhist_free(simhist_t **ring) {
  if (ring == nullptr || *ring == nullptr) return;
  std::free((*ring)->entries);
  std::free(*ring);
  *ring = nullptr;
}

void simhist_update(glp_t *glp, simhist_t *ring) {
  if (glp == nullptr || ring == nullptr || ring->size <= 0 || ring->entries == nullptr) return;
  if (ring == glp->pivhist[0] && (glp->pivj < 0 || glp->pivi < -1)) return;
  if (glp->prtfg & 2048)
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : histop=%d (%d)", vxi_spx_method_letter(glp),
             glp->nfct, glp->iter, ring->top, ring->size);
  int top = ring->top + 1;
  if (top >= ring->size) {
    top = 0;
    ring->wraps++;
    if (ring->tail == 0) ring->tail = 1;
  } else if (ring->wraps > 0 && (top == ring->tail - 1 || top == ring->tail)) {
    if (ring->tail == top) ring->tail++;
    if (ring->tail == ring->size) ring->tail = 0;
  }
  ring->top = top;
  simhist_rec_t *e = &ring->entries[top];
  int nt = glp->n + glp->m;
  e->it = glp->iter;
  e->pivj = glp->pivj;
  e->pivi = glp->pivi;
  e->vleave = glp->pivi != -1 ? glp->vleave : glp->pivj;
  // The entering variable's status before the pivot, so that a rollback
  // can give it back.
  e->pivbas = glp->jstat_old;
  e->nrat = 0;
  e->npinf = glp->npinf;
  e->ndinf = glp->ndinf;
  e->mrat = glp->mrat;
  e->step2 = glp->dstep;
  e->pivrdc = (glp->pivj >= 0 && glp->pivj < nt && glp->rdc) ? glp->rdc[glp->pivj] : 0.0;
  e->pobj = glp->objval;
  e->dobj = glp->dobjval;
  e->sumpinf = glp->pinfsum;
  e->sumdinf = glp->dinfsum;
  e->maxpinf = glp->pinfmax;
  e->maxdinf = glp->dinfmax;
  e->state2 = glp->tobj;
  e->per = glp->perturb;
  e->fiter = glp->fiter;
  e->pivcoe = glp->pivcoe;
  e->deg = glp->ndegen;
  e->cnt1 = glp->nreject;
  e->cnt2 = glp->nexclude;
  e->pobj2 = glp->objval;
}

int simhist_chkcyc(glp_t *glp, simhist_t *ring, int index, int nback, int count, int type) {
  if (glp == nullptr || ring == nullptr || ring->top < 0 || ring->size <= 0) return -1;
  if (glp->iter < ring->size) return -1;
  int start = (index >= 0 && index < ring->size) ? index : ring->top;
  if (nback < 0) nback = ring->size - 1;
  if (count < 0) count = 20;
  const simhist_rec_t *s = &ring->entries[start];
  int ref = type == 2 ? s->vleave : s->pivj;
  int cj = 0, cl = 0;
  int i = start;
  for (int k = 0; k <= nback; k++) {
    i = prev_index(ring, i);
    const simhist_rec_t *e = &ring->entries[i];
    if (e->pivj == ref) cj++;
    if (e->vleave == ref) cl++;
    if (cj >= count || cl >= count) {
      VXlogmod(glp->model, glp->prtfg,
               "\n%c%6d %8.0f : WARNING: cycling of pivot %d detected, pvteps=%e, kcycle=%d, "
               "fiter=%d..",
               vxi_spx_method_letter(glp), glp->nfct, glp->iter, ref, glp->pvteps, glp->kcycle,
               glp->fiter);
      return ref;
    }
  }
  return -1;
}

int simhist_chkcyc2(glp_t *glp, simhist_t *ring, int index, int nback, int count, int type) {
  if (glp == nullptr || ring == nullptr || ring->top < 0 || ring->size <= 0) return -1;
  if (glp->iter < ring->size) return -1;
  int start = (index >= 0 && index < ring->size) ? index : ring->top;
  if (nback < 0) nback = ring->size - 1;
  if (count < 0) count = 20;
  const simhist_rec_t *s = &ring->entries[start];
  int ref = type == 2 ? s->vleave : (type == 1 ? s->pivj : s->pivi);
  int c = 0;
  int i = start;
  for (int k = 0; k <= nback; k++) {
    i = prev_index(ring, i);
    const simhist_rec_t *e = &ring->entries[i];
    int field = type == 2 ? e->pivj : (type == 1 ? e->vleave : e->pivi);
    if (field == ref && ++c >= count) {
      VXlogmod(glp->model, glp->prtfg,
               "\n%c%6d %8.0f : WARNING: cycling of pivot %d detected, pvteps=%e, kcycle=%d, "
               "fiter=%d..",
               vxi_spx_method_letter(glp), glp->nfct, glp->iter, ref, glp->pvteps, glp->kcycle,
               glp->fiter);
      return ref;
    }
  }
  return -1;
}

int simhist_chkcycx(glp_t *glp, int n) {
  simhist_t *r = glp ? glp->pivhist[0] : nullptr;
  if (r == nullptr || r->top < 0 || r->size <= 0 || n < 2) return 0;
  if (n > r->size) n = r->size;
  const simhist_rec_t *E = r->entries;
  int b = E[r->top].pivj;
  int p = prev_index(r, r->top);
  // window: the n-1 entries before p, oldest first
  std::vector<int> win;
  int i = p;
  for (int k = 0; k < n - 1; k++) {
    i = prev_index(r, i);
    win.insert(win.begin(), i);
  }
  bool found = false;
  for (int w : win)
    if (E[w].vleave == b) found = true;
  if (!found) return 0;
  if (E[p].pivj < 0) return -1;
  if (n <= 5) return 0;
  int occurrences = 0;
  int d = 0;
  for (size_t c = 0; c < win.size(); c++) {
    int e = win[c];
    if (E[e].pivj != E[p].pivj || E[e].vleave != E[p].vleave) continue;
    occurrences++;
    d++;
    // compare from three before e onward with the entries d later, up to p
    bool match = true;
    int from = static_cast<int>(c) - 3;
    if (from < 0) from = 0;
    for (size_t q = from; q < win.size(); q++) {
      size_t later = q + d;
      int a = win[q];
      int bb = later < win.size() ? win[later] : (later == win.size() ? p : -1);
      if (bb < 0) break;
      if (E[a].pivj != E[bb].pivj || E[a].vleave != E[bb].vleave) {
        match = false;
        break;
      }
      if (bb == p) break;
    }
    if (match) return d;
  }
  return occurrences >= 2 ? 100 : 0;
}

int simhist_search_pivj(glp_t *glp, int nback, int j) {
  simhist_t *r = glp ? glp->pivhist[0] : nullptr;
  if (r == nullptr || r->top < 0 || r->size <= 0) return 0;
  int k = nback < r->size - 10 ? nback : r->size - 10;
  if (k < 0) k = 0;
  int cnt = 0, i = r->top;
  for (int q = 0; q <= k; q++) {
    if (r->entries[i].pivj == j) cnt++;
    i = prev_index(r, i);
  }
  return cnt;
}

uint64_t simhist_hash(glp_t *glp, const int *status) {
  if (glp == nullptr) return 0;
  const int *s = status ? status : glp->cbas;
  int nt = glp->n + glp->m;
  if (s == nullptr || nt <= 0) return vxi_hash64(nullptr, 0);
  std::vector<int> w;
  w.reserve(nt);
  for (int j = 0; j < nt; j++)
    if (s[j] < 0) w.push_back(s[j]);
  size_t cnt = w.size() < static_cast<size_t>(glp->n) ? w.size() : static_cast<size_t>(glp->n);
  return vxi_hash64(w.data(), cnt * sizeof(int));
}

void dbg_disp_simhistrec(glp_t *glp, simhist_t *ring, int index) {
  if (glp == nullptr || ring == nullptr || glp->prtfg <= 0 || index < 0 || index >= ring->size)
    return;
  const simhist_rec_t *e = &ring->entries[index];
  VXlogmod(glp->model, glp->prtfg,
           "\nHIST[%03d]: it=%6g, deg=%6g, fiter:%3d, per:%d, pivi=%6d, pivj=%6d, vleave=%6d, "
           "pivcoe=%+e, pivrdc=%+e, pivbas=%6d, mrat=%+e, nrat=%3d, npinf=%6d, ndinf=%6d, "
           "pobj=%e, dobj=%e, sumpinf=%e, sumdinf=%e, maxpinf=%e, maxdinf=%e, bhash:%llx",
           index, e->it, e->deg, e->fiter, e->per, e->pivi, e->pivj, e->vleave, e->pivcoe,
           e->pivrdc, e->pivbas, e->mrat, e->nrat, e->npinf, e->ndinf, e->pobj, e->dobj,
           e->sumpinf, e->sumdinf, e->maxpinf, e->maxdinf, 0ULL);
}

void dbg_disp_simhist(glp_t *glp, simhist_t *ring, double from_iter) {
  if (glp == nullptr || ring == nullptr) return;
  VXlogmod(glp->model, glp->prtfg, "\nPIVOT HISTORY (top:%d)", ring->top);
  if (glp->prtfg <= 0 || ring->top < 0) return;
  auto show = [&](int i) {
    if (from_iter > 0 && ring->entries[i].it < from_iter) return;
    dbg_disp_simhistrec(glp, ring, i);
  };
  if (glp->iter > ring->top)
    for (int i = ring->top + 1; i < ring->size; i++) show(i);
  for (int i = 0; i <= ring->top; i++) show(i);
}
