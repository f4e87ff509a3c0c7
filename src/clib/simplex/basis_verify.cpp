// Basis verification and repair.
#include "clib/simplex/basis_verify.h"

#include "clib/base/model.h"
#include "clib/simplex/basis_load.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/pass_services.h"
#include "clib/simplex/pivot_history.h"
#include "varno/errors.h"

namespace {

int count_basic(const glp_t *glp) {
  int cnt = 0;
  for (int j = 0; j < glp->n + glp->m; j++)
    if (glp->cbas[j] >= 0) cnt++;
  return cnt;
}

// Gives every basic variable a distinct basis position: a variable whose
// position is valid and held by it in rbas keeps it, the others take the
// free positions in increasing order, and rbas is rebuilt.
void renumber_positions(glp_t *glp) {
  const int m = glp->m, nt = glp->n + glp->m;
  int *owner = glp->iwork2;  // 2nt+2 ints of scratch
  for (int p = 0; p < m; p++) owner[p] = -1;
  for (int j = 0; j < nt; j++) {
    int p = glp->cbas[j];
    if (p >= 0 && p < m && glp->rbas[p] == j && owner[p] < 0) owner[p] = j;
  }
  int next = 0;
  for (int j = 0; j < nt; j++) {
    int p = glp->cbas[j];
    if (p < 0 || (p < m && owner[p] == j)) continue;
    while (next < m && owner[next] >= 0) next++;
    if (next >= m) break;
    owner[next] = j;
    glp->cbas[j] = next;
  }
  for (int p = 0; p < m; p++)
    if (owner[p] >= 0) glp->rbas[p] = owner[p];
}

int hist_top(const glp_t *glp) { return glp->pivhist[0] ? glp->pivhist[0]->top : -1; }

}  // namespace

int countbas(glp_t *glp, const char *name) {
  const int m = glp->m, n = glp->n;
  if (glp->prtfg) VXlogmod(glp->model, glp->prtfg, "\n%s is verifying resident basis... ", name ? name : "");
  int cnt = count_basic(glp);
  if (cnt != m) {
    if (glp->prtfg) {
      VXlogmod(glp->model, glp->prtfg, "failed (top:%d, bhash:%llx)", hist_top(glp), 0ULL);
      VXlogmod(glp->model, glp->prtfg,
               cnt > m ? "\n%c%6d %8.0f :WARNING: countbas found too many basic columns (m=%d,#basics=%d)"
                       : "\n%c%6d %8.0f :WARNING: countbas found too few basic columns (m=%d,#basics=%d)",
               vxi_spx_method_letter(glp), glp->nfct, glp->iter, m, cnt);
    }
    return cnt > m ? 1 : 2;
  }
  if (glp->prtfg) {
    VXlogmod(glp->model, glp->prtfg, "ok (top:%d, bhash:%llx)", hist_top(glp), 0ULL);
    if (glp->enable_objrow && n > 0 && m > 0)
      VXlogmod(glp->model, glp->prtfg, "\nchksolution: pi_m=%g, cbas[%d]=%d, rbas[%d]=%d",
               glp->rdc[n + m - 1], n - 1, glp->cbas[n - 1], m - 1, glp->rbas[m - 1]);
  }
  return 0;
}

int vxi_minifix_bas(glp_t *glp, const char *name) {
  const int m = glp->m, n = glp->n;
  if (glp->prtfg) VXlogmod(glp->model, glp->prtfg, "\n%s is fixing resident basis... ", name ? name : "");
  int cnt = count_basic(glp);
  if (cnt > m) {
    int excess = cnt - m;
    if (glp->prtfg)
      VXlogmod(glp->model, glp->prtfg,
               "\n%c%6d %8.0f :WARNING: dropping %d basic columns (m=%d,#basics=%d)",
               vxi_spx_method_letter(glp), glp->nfct, glp->iter, excess, m, cnt);
    for (int j = n; j < n + m && excess > 0; j++)
      if (glp->cbas[j] >= 0) {
        glp->cbas[j] = -1;
        excess--;
        cnt--;
      }
    for (int j = 0; j < n && excess > 0; j++)
      if (glp->cbas[j] >= 0) {
        glp->cbas[j] = (glp->clb[j] <= -1e30 && glp->cub[j] >= 1e30) ? -3 : -1;
        excess--;
        cnt--;
      }
  } else if (cnt < m) {
    int shortfall = m - cnt;
    if (glp->prtfg)
      VXlogmod(glp->model, glp->prtfg,
               "\n%c%6d %8.0f :WARNING: adding %d slack columns (m=%d,#basics=%d)",
               vxi_spx_method_letter(glp), glp->nfct, glp->iter, shortfall, m, cnt);
    int k = 0;
    for (int j = n; j < n + m && k < shortfall; j++)
      if (glp->cbas[j] < 0) {
        glp->cbas[j] = cnt + k;
        k++;
      }
    cnt += k;
  }
  renumber_positions(glp);
  return cnt;
}

void vxi_verify_objrow_bas(glp_t *glp) {
  if (!glp->enable_objrow || (glp->state & GLP_POLISH_RECOVER)) return;
  const int m = glp->m, n = glp->n;
  int want = (glp->state & GLP_OBJVAR_FIXED) ? n + m - 1 : n - 1;
  if (glp->cbas[want] == m - 1 && glp->rbas[m - 1] == want) return;
  vxi_assign_basic2row(glp, want, m - 1);
}

int vxi_copy_inibas(glp_t *glp, const int *status, int mark) {
  const int m = glp->m, nt = glp->n + glp->m;
  const double inf = glp->bndinf;
  int k = 0, changed = 0;
  for (int j = 0; j < nt; j++) {
    int s = status[j];
    double lo = glp->clb[j], up = glp->cub[j];
    if (s < 0) {
      if (lo == up)
        s = -4;
      else if (lo <= -inf && up >= inf)
        s = -3;
      glp->cbas[j] = s;
    } else if (k < m) {
      glp->rbas[k] = j;
      glp->cbas[j] = k;
      if (mark == 1) glp->rhsf[k] = 'N';
      k++;
    } else {
      VXlogmod(glp->model, glp->prtfg,
               "\nWARNING: vxi_copy_inibas detected invalid initial basis, nbas(+)=%d < m=%d ??, "
               "cbas[%d]=%d, changing as",
               k + changed, m, j, s);
      int ns;
      if (lo <= -inf)
        ns = up >= inf ? -3 : (lo != up ? -2 : -4);
      else
        ns = lo != up ? -1 : -4;
      glp->cbas[j] = ns;
      changed++;
      VXlogmod(glp->model, glp->prtfg, " cbas[%d]=%d, ok.", j, ns);
    }
  }
  return k;
}

int vxi_spx_baschg(glp_t *glp, int jin, int jout, int status, int *pos) {
  const int n = glp->n, m = glp->m, nt = n + m;
  if (jin < 0 || jin >= nt || jout >= nt || jout < 0) return VXERR_COL_INDEX_OUT_OF_RANGE;
  if (glp->cbas[jout] < 0 || (glp->cbas[jin] >= 0 && glp->cbas[jin] < m))
    return VXERR_BASIS_COL_STATUS;
  if (status < -4 || status > -1) return VXERR_ERROR_IN_INPUT;
  int p = glp->cbas[jout];
  if (p >= m || glp->rbas[p] != jout) return VXERR_BASIS_INVALID;
  glp->rbas[p] = jin;
  glp->cbas[jin] = p;
  if (jout >= n) {
    status = -1;
  } else if (glp->clb[jout] <= -1e30) {
    if (glp->cub[jout] >= 1e30) status = -3;
  } else if (status == -2 && glp->cub[jout] >= 1e30) {
    status = -1;
  }
  glp->cbas[jout] = status;
  glp->leavestat = status;
  if (pos) *pos = p;
  if (glp->pord == 1)
    reset_nnb(glp);
  else
    glp->rhsf[p] = 'N';
  glp->xstat = XSTAT_CONT;
  return 0;
}
