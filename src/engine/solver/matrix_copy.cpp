// Generated-matrix fetch: the loaded model read back from the solver
// library into the engine's column-wise copy, with the objective as row 1
// (negated for a maximization), quadratic and nonlinear occurrences as
// negative-row entries, bounds, senses and nonlinearity flags.
#include "engine/solver/matrix_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/datasrc/exec_support.h"
#include "engine/solver/scaling_check.h"
#include "engine/solver/solver_services.h"
#include "engine/solver/varno_calls.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "varno.h"

using tka_tab::kDouble;
using tka_tab::kInt;

namespace {
constexpr int32_t kMinEntries = 1024;

void library_failure(tka_type *l, int32_t code, const char *name, int32_t *nerr) {
  l->ierr[1] = code;
  std::memset(l->kfnerr, ' ', TKA_TEXT800);
  std::memcpy(l->kfnerr, name, std::strlen(name));
  l->kfnerr[TKA_TEXT800] = '\0';
  *nerr = 2;
}

// A bound the engine or the library holds as infinite.
bool infinite(const tka_type *l, double v) {
  return std::fabs(v) >= l->fpmax || std::fabs(v) >= VX_INFINITY;
}
}  // namespace

void freematrix_(tka_type *l) {
  for (int32_t *hd : {&l->iha, &l->ihisrow, &l->ihjcolfr, &l->ihrhs, &l->iheq, &l->ihslb, &l->ihsub,
                      &l->ihlinnl, &l->ihlinnlv, &l->ihrimobj})
    if (*hd != 0) rlsblk_(l, hd);
}

void setblda_(int32_t *h, tka_type *l, int32_t *nzlim, int32_t *iha2, int32_t *ihisrow2,
              int32_t *nerr) {
  *nzlim = std::max(*nzlim, kMinEntries);
  *nerr = 0;
  for (auto [type, hd] : {std::pair{kDouble, &l->iha}, std::pair{kDouble, iha2},
                          std::pair{kInt, &l->ihisrow}, std::pair{kInt, ihisrow2}})
    if (tka_tab::resize(h, l, type, hd, *nzlim) != 0) {
      *nerr = 1;
      return;
    }
}

void buildmatrix_(int32_t *h, tka_type *l, int32_t *nerr) {
  *nerr = 0;
  freematrix_(l);
  int32_t nv = 0, nc = 0, annz = 0, qcnnz = 0, conennz = 0, nlc = 0, nlo = 0, vlen = 0, clen = 0,
          conelen = 0;
  int32_t rc = _FVXGETDIMENSIONS(&l->lapimod, &nv, &nc, &annz, &qcnnz, &conennz, &nlc, &nlo, &vlen,
                                 &clen, &conelen);
  if (rc != 0) return library_failure(l, rc, "VXgetDimensions", nerr);
  l->nqcnnz = qcnnz;
  const int32_t m = nc + 1, n = nv;
  const bool hasobj = l->nobj != 0;
  const int32_t objtype = hasobj ? tka_tab::iget(h, l, l->nrtype, l->nobj) : -2;
  const bool maximize = hasobj && objtype == 2;
  windoz_();

  // The copy's blocks.
  struct Block {
    int32_t type, *handle, size;
  } blocks[] = {{kInt, &l->ihlinnl, m},      {kInt, &l->ihlinnlv, n},  {kDouble, &l->ihrimobj, n},
                {kInt, &l->iheq, m + 2},     {kDouble, &l->ihrhs, m + 2}, {kDouble, &l->ihslb, n},
                {kDouble, &l->ihsub, n},     {kInt, &l->ihjcolfr, n + 1}};
  for (const auto &b : blocks) {
    if (tka_tab::resize(h, l, b.type, b.handle, std::max(b.size, 1)) != 0) {
      *nerr = 1;
      return;
    }
    if (b.type == kInt)
      std::memset(tka_tab::iblk(h, l, *b.handle), 0, sizeof(int32_t) * size_t(std::max(b.size, 1)));
    else
      std::fill_n(tka_tab::dblk(h, l, *b.handle), std::max(b.size, 1), 0.0);
  }

  // The library's data.
  int32_t sense = 0;
  double objconst = 0;
  std::vector<double> c(size_t(n) + 1), coef(size_t(annz) + 1);
  std::vector<char> types(size_t(nc) + 1);
  std::vector<int32_t> beg(size_t(n) + 1), len(size_t(n) + 1), rows(size_t(annz) + 1);
  rc = _FVXGETLPDATA(&l->lapimod, &sense, &objconst, c.data(), tka_tab::dblk(h, l, l->ihrhs) + 1,
                     types.data(), beg.data(), len.data(), coef.data(), rows.data(),
                     tka_tab::dblk(h, l, l->ihslb), tka_tab::dblk(h, l, l->ihsub));
  if (rc != 0) return library_failure(l, rc, "VXgetLPData", nerr);
  tka_tab::dput(h, l, l->ihrhs, 1, objconst);
  tka_tab::iput(h, l, l->iheq, 1, -(objtype / 2));
  for (int32_t j = 1; j <= nc; ++j) {
    char t = types[size_t(j - 1)];
    tka_tab::iput(h, l, l->iheq, j + 1, t == 'L' ? 1 : t == 'G' ? -1 : 0);
  }
  for (int32_t j = 1; j <= n; ++j) {
    double ub = tka_tab::dget(h, l, l->ihsub, j);
    if (!infinite(l, ub)) tka_tab::dput(h, l, l->ihsub, j, ub - tka_tab::dget(h, l, l->ihslb, j));
    tka_tab::dput(h, l, l->ihrimobj, j, hasobj ? c[size_t(j - 1)] : 0.0);
  }
  windoz_();

  // Nonlinear occurrences: matrix rows per variable.
  std::vector<char> objnl(size_t(n) + 1, 0);
  std::vector<std::vector<int32_t>> nlrows(static_cast<size_t>(n));
  const bool quadratic = qcnnz > 0;
  if (quadratic) {
    std::vector<int32_t> qr(size_t(qcnnz) + 1), q1(size_t(qcnnz) + 1), q2(size_t(qcnnz) + 1);
    std::vector<double> qv(size_t(qcnnz) + 1);
    rc = _FVXGETQCDATA(&l->lapimod, qr.data(), q1.data(), q2.data(), qv.data());
    if (rc != 0) return library_failure(l, rc, "VXgetQCData", nerr);
    qr[size_t(qcnnz)] = -100;
    std::vector<char> mark(size_t(n) + 1, 0);
    std::vector<int32_t> listed;
    for (int32_t k = 0; k < qcnnz; ++k) {
      for (int32_t var : {q1[size_t(k)], q2[size_t(k)]})
        if (var >= 0 && var < n && !mark[size_t(var)]) {
          mark[size_t(var)] = 1;
          listed.push_back(var);
        }
      if (qr[size_t(k + 1)] != qr[size_t(k)]) {
        const int32_t row = qr[size_t(k)] + 2;
        for (int32_t var : listed) {
          mark[size_t(var)] = 0;
          if (row == 1)
            objnl[size_t(var)] = 1;
          else
            nlrows[size_t(var)].push_back(row);
        }
        if (!listed.empty() && row >= 1 && row <= m) tka_tab::iput(h, l, l->ihlinnl, row, 1);
        listed.clear();
      }
    }
  } else if (nlc != 0 || nlo != 0) {
    std::vector<int32_t> nbeg(size_t(n) + 1), ncnt(size_t(n) + 1), nrow(size_t(nlc) + 1),
        oidx(size_t(n) + 1);
    std::vector<double> ncoef(size_t(nlc) + 1), ocoef(size_t(n) + 1);
    std::vector<char> flags(size_t(nc) + 1);
    int32_t nobjnl = 0;
    rc = _FVXGETNLPDATA(&l->lapimod, nbeg.data(), ncnt.data(), ncoef.data(), nrow.data(), &nobjnl,
                        oidx.data(), ocoef.data(), flags.data());
    if (rc != 0) return library_failure(l, rc, "VXgetNLPData", nerr);
    for (int32_t k = 0; k < std::min(nobjnl, n); ++k)
      if (oidx[size_t(k)] >= 0 && oidx[size_t(k)] < n) objnl[size_t(oidx[size_t(k)])] = 1;
    if (hasobj && nobjnl > 0) tka_tab::iput(h, l, l->ihlinnl, 1, 1);
    if (nlc > 0) {
      for (int32_t i = 1; i <= nc; ++i) tka_tab::iput(h, l, l->ihlinnl, i + 1, flags[size_t(i - 1)]);
      for (int32_t j = 0; j < n; ++j)
        for (int32_t k = nbeg[size_t(j)]; k < nbeg[size_t(j)] + ncnt[size_t(j)]; ++k)
          if (k >= 0 && k < nlc) nlrows[size_t(j)].push_back(nrow[size_t(k)] + 2);
    }
  }
  windoz_();

  // Columns.
  std::vector<double> ea;
  std::vector<int32_t> er;
  ea.reserve(size_t(n + annz + qcnnz + nlc + nlo));
  er.reserve(ea.capacity());
  std::vector<char> rowmark(size_t(m) + 2, 0);
  const double objsign = maximize ? -1.0 : 1.0;
  for (int32_t j = 0; j < n; ++j) {
    tka_tab::iput(h, l, l->ihjcolfr, j + 1, int32_t(ea.size()) + 1);
    if (objnl[size_t(j)]) {
      tka_tab::dput(h, l, l->ihrimobj, j + 1, 1.0);
      tka_tab::iput(h, l, l->ihlinnlv, j + 1, 1);
      if (hasobj) {
        ea.push_back(objsign * 1.0);
        er.push_back(-1);
      }
    } else if (hasobj && c[size_t(j)] != 0) {
      ea.push_back(objsign * c[size_t(j)]);
      er.push_back(1);
    }
    auto linear = [&](bool skip_marked) {
      for (int32_t k = beg[size_t(j)]; k < beg[size_t(j)] + len[size_t(j)]; ++k) {
        const int32_t row = rows[size_t(k)] + 2;
        if (coef[size_t(k)] == 0 || (skip_marked && rowmark[size_t(row)])) continue;
        ea.push_back(coef[size_t(k)]);
        er.push_back(row);
      }
    };
    const auto &nl = nlrows[size_t(j)];
    if (!nl.empty()) tka_tab::iput(h, l, l->ihlinnlv, j + 1, 1);
    if (quadratic) {
      for (int32_t row : nl) {
        ea.push_back(1.0);
        er.push_back(-row);
        rowmark[size_t(row)] = 1;
      }
      linear(true);
      for (int32_t row : nl) rowmark[size_t(row)] = 0;
    } else {
      linear(false);
      for (int32_t row : nl) {
        ea.push_back(1.0);
        er.push_back(-row);
      }
    }
  }
  const int32_t count = int32_t(ea.size());
  tka_tab::iput(h, l, l->ihjcolfr, n + 1, count + 1);
  int32_t nzlim = count + 1, iha2 = 0, ihisrow2 = 0;
  setblda_(h, l, &nzlim, &iha2, &ihisrow2, nerr);
  if (iha2 != 0) rlsblk_(l, &iha2);
  if (ihisrow2 != 0) rlsblk_(l, &ihisrow2);
  if (*nerr != 0) return;
  if (count > 0) {
    std::memcpy(tka_tab::dblk(h, l, l->iha), ea.data(), sizeof(double) * size_t(count));
    std::memcpy(tka_tab::iblk(h, l, l->ihisrow), er.data(), sizeof(int32_t) * size_t(count));
  }
  l->numnz = count;
}

namespace {
void name_of(int32_t *h, tka_type *l, int32_t handle, int32_t count, int32_t *i, char *out,
             int32_t *nbytes) {
  if (*i < 1 || *i > count || handle <= 0) {
    *nbytes = 0;
    return;
  }
  getnam_(tka_tab::cblk(h, l, handle), i, out, nbytes);
}
}  // namespace

void gtsclr_(int32_t *h, tka_type *l, int32_t *i, char *kscnam, int32_t *nbytes) {
  name_of(h, l, l->kvname, l->nsclr, i, kscnam, nbytes);
}

void gtrown_(int32_t *h, tka_type *l, int32_t *i, char *krwnam, int32_t *nbytes) {
  name_of(h, l, l->krownm, l->nrownm, i, krwnam, nbytes);
}
