// Solution loaders: results put into a model from outside (primal and dual
// values, solution information, integer-solution items, a model status),
// solutions the library keeps made current (multistart pool, genetic
// population, solution and objective pools) with the basis repair, and the
// reader of a compressed name-and-value solution text.
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/kkt_pool.h"
#include "clib/base/model.h"
#include "clib/base/log.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/nlp/slacks.h"
#include "clib/simplex/splex_pam.h"
#include "sampling/genetic.h"
#include "varno.h"

namespace {

template <typename T>
void put_if(T *dst, const T *src) {
  if (src != nullptr) *dst = *src;
}

bool primal_status_ok(int s) { return (s >= 1 && s <= 8) || (s >= 10 && s <= 13); }
bool dual_status_ok(int s) { return (s >= 1 && s <= 6) || (s >= 10 && s <= 13); }
bool model_status_ok(int s) {
  return (s >= 1 && s <= 7) || s == 10 || s == 11 || s == 12 || s == 14;
}

int ensure_sol(VXmodel *m) { return m->sol != nullptr ? 0 : VXallocateSolution(m); }

}  // namespace

int VXloadModelStatus(pVXmodel m, int *pnStatus, int *pnErrorcode) {
  if (m == nullptr || pnStatus == nullptr || pnErrorcode == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  const int code = *pnErrorcode;
  if (code != 0 && (code < 2001 || code > 2750)) return VXERR_ERROR_IN_INPUT;
  m->last_error = code;
  if (!model_status_ok(*pnStatus)) return VXERR_ERROR_IN_INPUT;
  const int rc = ensure_sol(m);
  if (rc != 0) return rc;
  m->sol->model_status = *pnStatus;
  return 0;
}

int VXloadPrimalSolution(pVXmodel m, int *pnPrimalStatus, double *pdObj, double *padPrimal,
                         double *padSlacks, double *pdPinfeas) {
  if (m == nullptr || pnPrimalStatus == nullptr || padPrimal == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  // Every argument is checked before the current record is replaced, so a
  // refused status keeps the solution the model holds.
  if (!primal_status_ok(*pnPrimalStatus)) return VXERR_ERROR_IN_INPUT;
  VXdeleteSolution(&m->sol);
  int rc = VXallocateSolution(m);
  if (rc != 0) return rc;
  sol_t *s = m->sol;
  s->primal_status = *pnPrimalStatus;
  if (*pnPrimalStatus == VX_STATUS_UNLOADED) return 0;
  const int n = m->n_vars, mr = m->n_cons;
  if (n > 0) std::memcpy(s->x, padPrimal, sizeof(double) * n);
  // Slacks are "right-hand side minus activity" for the infeasibility test;
  // the record keeps a 'G' row's slack as activity minus right-hand side,
  // the convention the solvers install.
  std::vector<double> raw(static_cast<size_t>(mr > 0 ? mr : 1), 0.0);
  if (padSlacks != nullptr) {
    for (int i = 0; i < mr; i++) {
      s->slacks[i] = padSlacks[i];
      raw[i] = m->con_type[i] == 'G' ? -padSlacks[i] : padSlacks[i];
    }
  } else if (mr > 0) {
    int nerr = 0;
    VXcalSlacks(m, padPrimal, raw.data(), &nerr, 0, 0);
    for (int i = 0; i < mr; i++) s->slacks[i] = m->con_type[i] == 'G' ? -raw[i] : raw[i];
  }
  if (pdObj != nullptr)
    s->pobj = *pdObj;
  else
    VXcalcObjFunc(m, padPrimal, &s->pobj);
  if (pdPinfeas != nullptr) {
    s->pinfeas = *pdPinfeas;
  } else {
    const double tol = m->nlp_pam != nullptr ? m->nlp_pam->nlp_feastol : 1e-6;
    double sum = 0.0;
    for (int i = 0; i < mr; i++) {
      const double v = raw[i];
      switch (m->con_type[i]) {
        case 'G': if (v > tol) sum += v; break;
        case 'L': if (v < -tol) sum += -v; break;
        case 'E': if (std::fabs(v) > tol) sum += std::fabs(v); break;
        default: break;
      }
    }
    s->pinfeas = sum;
  }
  return 0;
}

int VXloadDualSolution(pVXmodel m, int *pnDualStatus, double *pdDobj, double *padDual,
                       double *padRedcosts, double *pdDinfeas) {
  if (m == nullptr || pnDualStatus == nullptr || padDual == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int rc = ensure_sol(m);
  if (rc != 0) return rc;
  if (m->cb_loc != 0) return VXERR_INTERNAL_ERROR;
  if (!dual_status_ok(*pnDualStatus)) return VXERR_ERROR_IN_INPUT;
  sol_t *s = m->sol;
  s->dual_status = *pnDualStatus;
  if (*pnDualStatus == VX_STATUS_UNLOADED) return 0;
  if (m->n_cons > 0) std::memcpy(s->y, padDual, sizeof(double) * m->n_cons);
  if (padRedcosts != nullptr && m->n_vars > 0)
    std::memcpy(s->dj, padRedcosts, sizeof(double) * m->n_vars);
  put_if(&s->dinfeas, pdDinfeas);
  put_if(&s->dobj, pdDobj);
  return 0;
}

int VXloadSolutionInfo(pVXmodel m, int *pnMethod, int *pnElapsed, int *pnSimIter, int *pnBarIter,
                       int *pnNlpIter, int *pnPrimalStatus, int *pnDualStatus, int *pnBasicStatus,
                       double *pdPobj, double *pdDobj, double *pdPinfeas, double *pdDinfeas) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int rc = ensure_sol(m);
  if (rc != 0) return rc;
  if (m->cb_loc != 0) return VXERR_INTERNAL_ERROR;
  sol_t *s = m->sol;
  put_if(&s->method, pnMethod);
  if (pnElapsed != nullptr) s->elapsed.sec = *pnElapsed;
  if (pnSimIter != nullptr) s->sim_iter = *pnSimIter;
  if (pnBarIter != nullptr) s->bar_iter = *pnBarIter;
  if (pnNlpIter != nullptr) s->nlp_iter = *pnNlpIter;
  if (pnPrimalStatus != nullptr) s->primal_status = s->model_status = *pnPrimalStatus;
  put_if(&s->dual_status, pnDualStatus);
  put_if(&s->basic_status, pnBasicStatus);
  put_if(&s->pobj, pdPobj);
  put_if(&s->dobj, pdDobj);
  put_if(&s->pinfeas, pdPinfeas);
  put_if(&s->dinfeas, pdDinfeas);
  return 0;
}

int VXloadMIPSolutionInfo(pVXmodel m, double *padPrimal, int *pnStatus, double *pdObj,
                          double *pdBestBound, double *pdSimIter, double *pdBarIter,
                          double *pdNlpIter, int *pnLPcount, int *pnBranchCount,
                          int *pnActiveNodes, int *pnConsRed, int *pnVarsRed, int *pnNonzRed,
                          int *pnIntRed, int *pnCutContra, int *pnCutObj, int *pnCutGub,
                          int *pnCutLift, int *pnCutFlow, int *pnCutGomory, int *pnCutGcd,
                          int *pnCutClique, int *pnCutDisagg, int *pnCutPlanLoc,
                          int *pnCutLattice, int *pnCutCoef) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->status == VXI_MODEL_UNLOADED || m->mipsol == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  int n = 0;
  const int rc = VXgetInfo(m, VX_IINFO_NUM_VARS, &n);
  if (rc != 0) return rc;
  mipsol_t *s = m->mipsol;
  if (padPrimal != nullptr && n > 0 && s->x != nullptr)
    std::memcpy(s->x, padPrimal, sizeof(double) * n);
  put_if(&s->MIPstatus, pnStatus);
  put_if(&s->mip_obj, pdObj);
  put_if(&s->mip_bestbound, pdBestBound);
  put_if(&s->sim_iter, pdSimIter);
  put_if(&s->bar_iter, pdBarIter);
  put_if(&s->nlp_iter, pdNlpIter);
  put_if(&s->lp_count, pnLPcount);
  put_if(&s->branch_count, pnBranchCount);
  put_if(&s->active_nodes, pnActiveNodes);
  put_if(&s->n_cons_red, pnConsRed);
  put_if(&s->n_vars_red, pnVarsRed);
  put_if(&s->nonzeros_red, pnNonzRed);
  put_if(&s->n_int_red, pnIntRed);
  int *const cuts[12] = {pnCutContra, pnCutObj,    pnCutGub,    pnCutLift,
                         pnCutFlow,   pnCutGomory, pnCutGcd,    pnCutClique,
                         pnCutDisagg, pnCutPlanLoc, pnCutLattice, pnCutCoef};
  for (int k = 0; k < 12; k++) put_if(&s->cut_count[k], cuts[k]);
  return 0;
}

int VXloadMultiStartSolution(pVXmodel m, int k) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->ms_pool == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  int count = KKT_getSize(m->ms_pool);
  if (k < 0 || k >= count) return VXERR_INDEX_OUT_OF_RANGE;
  const int rc = ensure_sol(m);
  if (rc != 0) return rc;
  return KKT_load_kkt2sol(m, m->ms_pool, k);
}

int VXloadGASolution(pVXmodel m, int k) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->ga == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  int popsize = 0;
  const int rc = VXgetModelIntParameter(m, VX_IPARAM_GA_POPSIZE, &popsize);
  if (rc != 0) return rc;
  if (k < 0 || k >= popsize) return VXERR_INDEX_OUT_OF_RANGE;
  return XSPGA_LoadPopSolution(m->ga, nullptr, k);
}

int vxi_load_sol_at(pVXmodel m, int iObj) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  kkt_pool_t *pool = m->sol_pool;
  sol_t *s = m->sol;
  if (pool == nullptr || s == nullptr || pool->count == 0) return 0;
  objpool_t *op = pool->objpool;
  auto take = [&](const sol_t *e) {
    s->model_status = e->model_status;
    s->primal_status = e->primal_status;
    s->pobj = e->pobj;
    s->dobj = e->dobj;
  };
  if (op == nullptr || op->count == 0) {
    take(pool->entries[0]);
    return 0;
  }
  if (iObj < 0 || iObj >= op->count || op->entries[iObj].n_sols == 0) return 0;
  take(static_cast<const sol_t *>(op->entries[iObj].sols[0]));
  // Exactly one basic variable per row.
  const int n = m->n_vars, mr = m->n_cons;
  int e = 0;
  for (int j = 0; j < n; j++) e += s->cstatus[j] >= 0;
  for (int i = 0; i < mr; i++) e += s->rstatus[i] >= 0;
  int lp_print = 0;
  VXgetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, &lp_print);
  const int lvl = lp_print > 3 ? 1 : 0;
  if (e < mr) {
    VXlogmod(m, lvl, "\nWarning: Adding %d artificial variables to resident basis.", mr - e);
    for (int i = 0; i < mr && e < mr; i++)
      if (s->rstatus[i] < 0) {
        s->rstatus[i] = i;
        e++;
      }
  } else if (e > mr) {
    VXlogmod(m, lvl, "\nWarning: Removing %d extra basics from resident basis.", e - mr);
    const double tol = m->splex_pam != nullptr ? m->splex_pam->feastol : 1e-7;
    for (int j = 0; j < n && e > mr; j++) {
      if (s->cstatus[j] < 0) continue;
      if (std::fabs(s->x[j] - m->lower[j]) < tol) {
        s->cstatus[j] = VX_BASTYPE_ATLO;
        e--;
      } else if (std::fabs(s->x[j] - m->upper[j]) < tol) {
        s->cstatus[j] = VX_BASTYPE_ATUP;
        e--;
      }
    }
    if (e > mr) {
      VXlogmod(m, lvl, "\nCritical: Failed to remove %d extra basics from resident basis.", e - mr);
      const double opttol = m->splex_pam != nullptr ? m->splex_pam->opttol : 1e-7;
      for (int j = 0; j < n && e > mr; j++) {
        if (s->cstatus[j] < 0) continue;
        const bool free_col = m->lower[j] <= -1e30 && m->upper[j] >= 1e30;
        if (std::fabs(s->dj[j]) < opttol) {
          s->cstatus[j] = free_col ? VX_BASTYPE_FNUL : VX_BASTYPE_ATLO;
          e--;
        } else if (!free_col) {
          s->cstatus[j] = VX_BASTYPE_SBAS;
          e--;
        }
      }
    }
  }
  return 0;
}

int VXloadSolutionAt(pVXmodel m, int iObj, int iSol) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  kkt_pool_t *pool = m->sol_pool != nullptr ? m->sol_pool : m->mipsol_pool;
  if (pool == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  objpool_t *op = pool->objpool;
  int pos = iSol;
  if (op != nullptr && op->count > 0) {
    if (iObj < 0 || iObj >= op->count) return VXERR_INDEX_OUT_OF_RANGE;
    if (iSol < 0 || iSol >= op->entries[iObj].n_sols) return VXERR_INDEX_OUT_OF_RANGE;
    pos = op->entries[iObj].sol_ids[iSol];
  } else if (pool->count < 1 || iSol < 0 || iSol >= pool->count) {
    return VXERR_INDEX_OUT_OF_RANGE;
  }
  if (m->sol_pool != nullptr) {
    int rc = ensure_sol(m);
    if (rc == 0) rc = KKT_load_kkt2sol(m, pool, pos);
    if (rc != 0) return rc;
    return vxi_load_sol_at(m, iObj);
  }
  return KKT_load_kkt2mipsol(m, pool, pos);
}

int vxi_read_xsol_file(pVXenv env, const char *path, const char *zipName, double **padValues,
                       char ***paszNames, int *pnCount) {
  int base = 0;
  VXI_getenv_base_printlevel(env, &base);
  const int lvl = base > 10 ? 1 : 0;
  FILE *fp = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (fp == nullptr) {
    VXlogenv(env, lvl, "Error opening file");
    return VXERR_CANNOT_OPEN_FILE;
  }
  if (zipName != nullptr) VXlogenv(env, lvl, "Warning: no libzip support, ignoring zip_filename\n");
  std::fseek(fp, 0, SEEK_END);
  const long size = std::ftell(fp);
  std::fseek(fp, 0, SEEK_SET);
  unsigned char *buf = static_cast<unsigned char *>(std::malloc(size > 0 ? size : 1));
  if (buf == nullptr) {
    std::fclose(fp);
    VXlogenv(env, lvl, "Error allocating memory");
    return VXERR_OUT_OF_MEMORY;
  }
  if (size < 0 || std::fread(buf, 1, static_cast<size_t>(size), fp) != static_cast<size_t>(size)) {
    std::fclose(fp);
    std::free(buf);
    VXlogenv(env, lvl, "Error reading file");
    return VXERR_ERROR_IN_INPUT;
  }
  std::fclose(fp);
  z_stream zs;
  std::memset(&zs, 0, sizeof(zs));
  inflateInit2(&zs, 15 + 32);
  zs.next_in = buf;
  zs.avail_in = static_cast<uInt>(size);
  const int kChunk = 16384;
  int cap = 0;
  double *values = nullptr;
  char **names = nullptr;
  if (padValues != nullptr) {
    values = static_cast<double *>(std::malloc(sizeof(double) * kChunk));
    if (values == nullptr)
      VXlogenv(env, lvl, "Warning: failed allocate memory for primal solution\n");
    else
      cap = kChunk;
    if (values != nullptr && paszNames != nullptr) {
      names = static_cast<char **>(std::malloc(sizeof(char *) * kChunk));
      if (names == nullptr) VXlogenv(env, lvl, "Warning: failed allocate memory for variable names \n");
    }
  }
  char line[256];
  int len = 0, count = 0, stored = 0;
  unsigned char out[kChunk];
  for (;;) {
    zs.next_out = out;
    zs.avail_out = kChunk;
    inflate(&zs, Z_NO_FLUSH);
    const int got = kChunk - static_cast<int>(zs.avail_out);
    for (int k = 0; k < got; k++) {
      const char c = static_cast<char>(out[k]);
      if (c != '\n') {
        // Bytes beyond 255 in one line are dropped.
        if (len < 255) line[len++] = c;
        continue;
      }
      line[len] = 0;
      len = 0;
      count++;
      if (values == nullptr) continue;
      char name[256];
      double v = 0.0;
      if (std::sscanf(line, "%255s %lf", name, &v) != 2) {
        // A line that does not read as a name and a number stores 0 and an
        // empty name.
        name[0] = 0;
        v = 0.0;
      }
      if (stored == cap) {
        const int ncap = cap + kChunk;
        double *nv = static_cast<double *>(std::realloc(values, sizeof(double) * ncap));
        if (nv == nullptr) continue;
        values = nv;
        if (names != nullptr) {
          char **nn = static_cast<char **>(std::realloc(names, sizeof(char *) * ncap));
          if (nn == nullptr) continue;
          names = nn;
        }
        cap = ncap;
      }
      values[stored] = v;
      if (names != nullptr) {
        names[stored] = static_cast<char *>(std::calloc(257, 1));
        if (names[stored] != nullptr) std::strncpy(names[stored], name, 256);
      }
      stored++;
    }
    if (got < kChunk) break;
  }
  inflateEnd(&zs);
  std::free(buf);
  if (padValues != nullptr) *padValues = values;
  if (paszNames != nullptr) *paszNames = names;
  if (pnCount != nullptr) *pnCount = count;
  return 0;
}
