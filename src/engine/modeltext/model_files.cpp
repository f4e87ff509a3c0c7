// The generated model written by the solver library's file writers.  The
// files are tested for writing before anything is written, so a failure
// before the writer leaves no model file behind.
#include "engine/modeltext/model_files.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/compiler/model_state.h"
#include "engine/compiler/text_source.h"
#include "engine/generator/generator_services.h"
#include "engine/generator/solver_model.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
void report(int32_t *h, tka_type *l, int32_t code) { errmsh_(h, l, &code); }

void library_failure(int32_t *h, tka_type *l, int32_t rc, const char *fn) {
  l->ierr[1] = rc;
  tka_set_text800(l->kfnerr, fn, -1);
  report(h, l, 191);
}

bool writable(int32_t *h, tka_type *l, const char *name, const char *shown) {
  int32_t write = 1;
  if (tka_true(canopenfile_(name, &write))) return true;
  tka_set_text800(l->kfnerr, shown, -1);
  report(h, l, 7);
  return false;
}
}  // namespace

void dosmp_(int32_t *h, tka_type *l, const char *kmpfile_in, int32_t *itype) {
  logical32 lreport = TKA_TRUE;
  if (tka_true(modelisempty_(h, l, &lreport))) return;
  if ((l->nvar - l->nfix) + (l->numcon - l->nfix) <= 0) return report(h, l, 357);

  char name[TKA_TEXT800 + 8];
  std::memset(name, 0, sizeof name);
  std::strncpy(name, kmpfile_in, TKA_TEXT800);

  auto finish = [&]() {
    if (l->iplowmem >= 1) freescalarlists_(l);
  };

  int32_t nerr = 0, nset = l->iprcmpsn;
  loadnames_(h, l, &nset, &nerr);
  if (nerr == 1) {
    report(h, l, 0);
    return finish();
  }
  if (nerr == 2) {
    tka_set_text800(l->kfnerr, "VXloadNameData", -1);
    report(h, l, 191);
    return finish();
  }
  std::vector<double> lo, up;
  try {
    lo.resize(size_t(std::max(l->n, 1)));
    up.resize(size_t(std::max(l->n, 1)));
  } catch (...) {
    report(h, l, 0);
    return finish();
  }
  int32_t rc = _FVXGETLPBOUNDS(&l->lapimod, lo.data(), up.data());
  if (rc != 0) {
    library_failure(h, l, rc, "VXgetLPData");
    return finish();
  }

  if (l->nstages == -1) {
    if (!writable(h, l, name, name)) return finish();
    int32_t fmt = 0;
    if (*itype == 1) {
      rc = _FVXWRITEMPSFILE(&l->lapimod, name, &fmt);
      if (rc != 0) library_failure(h, l, rc, "VXwriteMPSFile");
    } else if (*itype == 2) {
      rc = _FVXWRITEMPIFILE(&l->lapimod, name);
      if (rc != 0) library_failure(h, l, rc, "VXwriteMPIFile");
    } else if (*itype == 3) {
      rc = _FVXWRITELPFILE(&l->lapimod, name);
      if (rc != 0) library_failure(h, l, rc, "VXwriteLPFile");
    }
    return finish();
  }

  // A stochastic model: control, core, time and stochastic files.
  if (*itype != 1 && *itype != 2) return finish();
  char base[TKA_TEXT800 + 8];
  std::strcpy(base, name);
  removeext_(base);
  std::string files[4];
  const char *ext[4] = {*itype == 1 ? ".SMPS" : ".SMPI", ".CORE", ".TIME", ".STOC"};
  for (int k = 0; k < 4; ++k) {
    char f[TKA_TEXT800 + 16];
    std::strcpy(f, base);
    appext_(f, ext[k]);
    files[k] = f;
  }
  for (const std::string &f : files)
    if (!writable(h, l, f.c_str(), base)) return finish();
  if (*itype == 1) {
    int32_t fmt = 0;
    rc = _FVXWRITESMPSFILE(&l->lapimod, files[1].c_str(), files[2].c_str(), files[3].c_str(), &fmt);
    if (rc != 0) {
      library_failure(h, l, rc, "VXwriteSMPSFile");
      return finish();
    }
  } else {
    rc = _FVXWRITESMPIFILE(&l->lapimod, files[1].c_str(), files[2].c_str(), files[3].c_str());
    if (rc != 0) {
      library_failure(h, l, rc, "VXwriteSMPIFile");
      return finish();
    }
  }
  int32_t len = int32_t(files[0].size()), derr = 0;
  dodive_(l, &len, files[0].c_str(), gcwritetext, &derr);
  if (derr != 0) {
    report(h, l, derr == 1 ? 138 : 139);
    return finish();
  }
  for (int k = 1; k <= 3; ++k) tka_puts(l, &l->lout, ("    " + files[k]).c_str());
  dorvrt_(l);
  if (l->ipterseo == 0) {
    tka_puts(l, &l->lterm, " SP model written to the following files:");
    for (const std::string &f : files) tka_puts(l, &l->lterm, ("    " + f).c_str());
    blankl_(l, &l->lterm, 1);
  }
  finish();
}
