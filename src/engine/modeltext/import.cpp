// Model-file import: the file is read into a fresh solver-library model,
// converted into model text and installed as the current model text.  The
// current text stays as it was on every failure before installation.
#include "engine/modeltext/import.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "engine/generator/solver_model.h"
#include "engine/modeltext/model2text.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "varno.h"

using namespace tka_tab;

namespace {
void report(int32_t *h, tka_type *l, int32_t code) { errmsh_(h, l, &code); }

bool file_exists(const char *name) {
  struct stat st;
  return stat(name, &st) == 0 && !S_ISDIR(st.st_mode);
}
}  // namespace

void getcomfil_(tka_type *l, char *kfil, int32_t *lfname) {
  nxblnk_(l, TKA_TRUE);
  getrsp_(l, "File name?", 5);
  *lfname = 0;
  if (l->locur <= 0) return;
  while (l->locur <= l->llgth &&
         (l->inline_[l->locur - 1] == ' ' || l->inline_[l->locur - 1] == '\t'))
    ++l->locur;
  if (l->locur > l->llgth || l->llgth <= 0) return;
  for (int32_t i = l->locur; i <= l->llgth && *lfname < TKA_TEXT800; ++i)
    kfil[(*lfname)++] = l->inlinl[i - 1];
}

void dormpfile_(int32_t *h, tka_type *l, int32_t ntype, int32_t formatted) {
  char kfil[TKA_TEXT800 + 1];
  std::memset(kfil, ' ', TKA_TEXT800);
  kfil[TKA_TEXT800] = '\0';
  int32_t len = 0;
  getcomfil_(l, kfil, &len);
  if (len <= 0) return;
  if (len >= TKA_TEXT800) {
    // The name and its end mark do not fit the name field.
    tka_set_text800(l->kfnerr, kfil, TKA_TEXT800);
    report(h, l, 7);
    return;
  }
  kfil[len] = '\0';
  if (!file_exists(kfil)) {
    tka_set_text800(l->kfnerr, kfil, len);
    report(h, l, 7);
    return;
  }
  int32_t nerr = 0, type = ntype, fmt = formatted;
  loadmpfile_(h, l, kfil, &type, &fmt, &nerr);
}

void loadmpfile_(int32_t *h, tka_type *l, const char *kfil, int32_t *ntype, int32_t *nfree,
                 int32_t *nerr) {
  int32_t nlines = 0, ends = 0, text = 0;
  const int32_t saved_lnrise = l->iplnrise;
  l->iplnrise = 1;
  *nerr = 0;
  bool replaced = false;
  auto finish = [&]() {
    lsbremv_();
    l->iplnrise = saved_lnrise;
    // The solver model was replaced: the compiled and generated model of
    // the old text no longer describes it.
    if (replaced && *nerr != 0) rlscompandgen_(h, l);
    rlsblk_(l, &ends);
    rlsblk_(l, &text);
  };

  if (*ntype == 1) setpane0lock2_(l, "Loading MPS file ...");
  if (*ntype == 2) setpane0lock2_(l, "Loading MPI file ...");
  if (*ntype == 3) setpane0lock2_(l, "Loading LP format file ...");

  int32_t r = createmodel_(l);
  replaced = r != 3;
  if (r == 1 || r > 3) {
    report(h, l, 180);
    *nerr = 1;
    return finish();
  }
  if (r == 2) {
    report(h, l, 7);
    *nerr = 6;
    return finish();
  }
  if (r == 3) {
    report(h, l, 191);
    *nerr = 6;
    return finish();
  }
  passparamstoapi_(l);
  passapisetparams_(h, l);

  int32_t rc = 0;
  if (*ntype == 1) {
    rc = _FVXREADMPSFILE(&l->lapimod, kfil, nfree);
  } else if (*ntype == 2) {
    rc = _FVXREADMPIFILE(&l->lapimod, kfil);
  } else if (*ntype == 3) {
    rc = _FVXREADLPFILE(&l->lapimod, kfil);
    if (rc == 0) _FVXLOADNAMEDATATTL(&l->lapimod, "");
  } else {
    return finish();
  }
  l->nobj = 1;
  setpane0unlock_();

  if (rc == VXERR_CANNOT_OPEN_FILE || rc == VXERR_ERRMSG_FILE_NOT_FOUND) {
    *nerr = 4;
    tka_set_text800(l->kfnerr, kfil, std::min<int32_t>(int32_t(std::strlen(kfil)), 200));
    report(h, l, 7);
    return finish();
  }
  if (rc == VXERR_NOT_SUPPORTED) {
    // A reader the library does not provide: no line of the file is at
    // fault, so the library's answer is reported with the reader's name.
    *nerr = 3;
    l->ierr[1] = rc;
    tka_set_text800(l->kfnerr, *ntype == 2 ? "VXreadMPIFile" : "VXreadLPFile", -1);
    report(h, l, 191);
    return finish();
  }
  if (rc != 0) {
    *nerr = 3;
    l->ierr[1] = rc;
    char line[TKA_TEXT800 + 1];
    std::memset(line, 0, sizeof line);
    int32_t lineno = 0;
    if (_FVXGETFILEERROR(&l->lapimod, &lineno, line) == 0) l->ierr[1] = lineno;
    std::memset(l->kerrtxt, ' ', TKA_TEXT800);
    if (*ntype == 1 || *ntype == 2) {
      size_t n = std::min<size_t>(strnlen(line, TKA_TEXT800), 196);
      std::memcpy(l->kerrtxt + 4, line, n);
    }
    report(h, l, 182);
    return finish();
  }

  logical32 warn = TKA_TRUE;
  int32_t scene = -1, cerr = 0;
  model2textnl_(h, l, &nlines, &ends, &text, &warn, &scene, &cerr);
  if (cerr > 0) {
    *nerr = cerr;
    return finish();
  }
  int32_t ierr = 0;
  installmod_(h, l, &nlines, &ends, &text, &ierr);
  if (ierr != 0) {
    report(h, l, 0);
    *nerr = 5;
  } else {
    // The installed text is in the language's own syntax.
    setvarnomod_(l, 0);
    rlscompandgen_(h, l);
  }
  finish();
}

void installmod_(int32_t *h, tka_type *l, int32_t *nlines, int32_t *nhlnptrs, int32_t *nhmodtext,
                 int32_t *nerr) {
  l->nfeasg = VX_STATUS_UNKNOWN;
  rlsblk_(l, &l->ixmodl);
  rlsblk_(l, &l->ixilnp);
  rlsgenerated_(h, l);
  l->ixmodl = *nhmodtext;
  *nhmodtext = 0;
  const int32_t n = std::max(*nlines, 0);
  int32_t last = n > 0 ? iget(h, l, *nhlnptrs, n) : 0;
  auto empty_store = [&]() {
    // A store that could not be built is left empty and consistent.
    rlsblk_(l, &l->ixmodl);
    rlsblk_(l, &l->ixilnp);
    l->ntxtln = 0;
    l->maxmod = 0;
    l->mxtxln = 0;
    *nerr = 1;
  };
  int32_t size = std::max(last, 1), err = 0, tc = kChar, ti = kInt;
  setblk_(&tc, &size, h, l, &l->ixmodl, &err);
  if (err != 0) return empty_store();
  l->maxmod = last;
  l->ntxtln = n;
  l->mxtxln = n + 1;
  size = l->mxtxln;
  setblk_(&ti, &size, h, l, &l->ixilnp, &err);
  if (err != 0) return empty_store();
  int32_t *starts = iblk(h, l, l->ixilnp);
  starts[0] = 1;
  for (int32_t i = 1; i <= n; ++i) starts[i] = iget(h, l, *nhlnptrs, i) + 1;
  *nerr = 0;
}

void getmodelsize_(int32_t *h, tka_type *l, int32_t *nlen) {
  // Text characters, CR LF per line and the end mark; empty lines count.
  int32_t chars = l->ntxtln > 0 ? iget(h, l, l->ixilnp, l->ntxtln + 1) - 1 : 0;
  *nlen = chars + 2 * l->ntxtln + 1;
}

void getmodel_(int32_t *h, tka_type *l, char *kmodel) {
  int32_t k = 0;
  for (int32_t i = 1; i <= l->ntxtln; ++i) {
    int32_t a = iget(h, l, l->ixilnp, i), b = iget(h, l, l->ixilnp, i + 1);
    if (b > a) std::memcpy(kmodel + k, cblk(h, l, l->ixmodl) + a - 1, size_t(b - a));
    k += std::max(b - a, 0);
    kmodel[k++] = '\r';
    kmodel[k++] = '\n';
  }
  kmodel[k] = '\0';
}
