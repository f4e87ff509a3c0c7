// LP postsolve of the presolved simplex path.
#include "clib/simplex/lp_postsolve.h"

#include <vector>

#include "clib/simplex/glp.h"
#include "clib/simplex/lp_presolve.h"

void postsol(glp_t *glp, int m, int n, const prep_post_t *post, int *bas, double *x) {
  if (post == nullptr || bas == nullptr || x == nullptr) return;
  const int rn = glp != nullptr ? glp->n : 0, rm = glp != nullptr ? glp->m : 0;
  // Input row of every reduced basis position.
  std::vector<int> pos2row(rm > 0 ? rm : 1, -1);
  for (int i = 0; i < m; i++) {
    const int r = post->rowmap[i];
    if (r >= 0 && r < rm) pos2row[r] = i;
  }
  // Columns.
  for (int k = 0; k < n; k++) {
    const int c = post->colmap[k];
    if (c >= 0 && c < rn) {
      double v = glp->xval[c];
      if (glp->cscal != nullptr) v *= glp->cscal[c];
      const bool flipped = glp->flipmark != nullptr && glp->flipmark[c];
      if (flipped) v = -v;
      int s = glp->cbas[c];
      if (s >= 0) {
        s = pos2row[s];
      } else if (flipped && (s == -1 || s == -2)) {
        s = s == -1 ? -2 : -1;  // the record holds the column negated
      } else if (s == -4) {
        s = -1;
      }
      bas[k] = s;
      x[k] = v;
    } else if (c <= -3) {
      bas[k] = -3 - c;  // basic in the position of its pivot row
      x[k] = 0.0;
    } else {
      bas[k] = -1;
      x[k] = 0.0;
    }
  }
  // Rows.
  for (int i = 0; i < m; i++) {
    const int r = post->rowmap[i];
    if (r >= 0 && r < rm) {
      const int s = glp->cbas[rn + r];
      if (s >= 0) {
        bas[n + i] = pos2row[s];
        x[n + i] = glp->xval[rn + r];
      } else {
        bas[n + i] = s;
        x[n + i] = 0.0;
      }
    } else if (r == PREP_ROW_EMPTY || r == PREP_ROW_REDUNDANT) {
      bas[n + i] = i;
      x[n + i] = 0.0;
    } else {
      bas[n + i] = -1;
      x[n + i] = 0.0;
    }
  }
  // Substitution records, last first.
  for (int q = post->nrec - 1; q >= 0; q--) {
    const int b = post->recstart[q], e = post->recstart[q + 1];
    if (b >= e) continue;
    const int j = post->recind[b];
    if (j < 0 || j >= n) continue;
    double v = post->recval[b];
    for (int t = b + 1; t < e; t++) {
      const int idx = post->recind[t];
      if (idx >= 0 && idx < n) v += post->recval[t] * x[idx];
    }
    x[j] = v;
  }
}
