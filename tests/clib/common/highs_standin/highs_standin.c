/* Stand-in for the HiGHS library. Each exported HiGHS function appends
 * "name(args)" and a newline to a call record; the script functions
 * (standin_*) set what the next calls answer. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int HighsInt;
typedef void (*cb_t)(int, const char *, const void *, void *, void *);

static char g_calls[16384];
static int g_major = 1, g_minor = 10, g_patch = 0;
static const char *g_hash = "abc123";
static const char *g_date = "2025-01-01";
static char g_fail_option[64];
static int g_instances;
static cb_t g_cb;

static void record(const char *fmt, ...) {
  size_t used = strlen(g_calls);
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(g_calls + used, sizeof g_calls - used, fmt, ap);
  va_end(ap);
  used = strlen(g_calls);
  if (used + 1 < sizeof g_calls) strcat(g_calls, "\n");
}

static void reset_model_script(void);

/* Script and record access. */
const char *standin_calls(void) { return g_calls; }
void standin_reset(void) {
  g_calls[0] = '\0';
  g_major = 1, g_minor = 10, g_patch = 0;
  g_hash = "abc123";
  g_date = "2025-01-01";
  g_fail_option[0] = '\0';
  reset_model_script();
}
void standin_set_version(int major, int minor, int patch, const char *hash, const char *date) {
  g_major = major, g_minor = minor, g_patch = patch;
  g_hash = hash, g_date = date;
}
/* The named option answers -1 (an unknown option). */
void standin_fail_option(const char *name) { snprintf(g_fail_option, sizeof g_fail_option, "%s", name); }
int standin_instances(void) { return g_instances; }
int standin_has_callback(void) { return g_cb != NULL; }

static HighsInt g_status; /* what the next model and option calls answer */
static HighsInt option_status(const char *name) {
  return g_fail_option[0] != '\0' && strcmp(name, g_fail_option) == 0 ? -1 : g_status;
}

HighsInt Highs_versionMajor(void) { return g_major; }
HighsInt Highs_versionMinor(void) { return g_minor; }
HighsInt Highs_versionPatch(void) { return g_patch; }
const char *Highs_githash(void) { return g_hash; }
const char *Highs_compilationDate(void) { return g_date; }

void *Highs_create(void) {
  record("Highs_create()");
  g_instances++;
  return malloc(1);
}
void Highs_destroy(void *h) {
  record("Highs_destroy()");
  g_instances--;
  free(h);
}
HighsInt Highs_setCallback(void *h, cb_t cb, void *data) {
  (void)h;
  record("Highs_setCallback(%s)", data != NULL ? "task" : "NULL");
  g_cb = cb;
  return 0;
}
HighsInt Highs_startCallback(void *h, HighsInt type) {
  (void)h;
  record("Highs_startCallback(%d)", type);
  return 0;
}
HighsInt Highs_setBoolOptionValue(void *h, const char *o, HighsInt v) {
  (void)h;
  record("Highs_setBoolOptionValue(%s,%d)", o, v);
  return option_status(o);
}
HighsInt Highs_setIntOptionValue(void *h, const char *o, HighsInt v) {
  (void)h;
  record("Highs_setIntOptionValue(%s,%d)", o, v);
  return option_status(o);
}
HighsInt Highs_setDoubleOptionValue(void *h, const char *o, double v) {
  (void)h;
  record("Highs_setDoubleOptionValue(%s,%g)", o, v);
  return option_status(o);
}
HighsInt Highs_setStringOptionValue(void *h, const char *o, const char *v) {
  (void)h;
  record("Highs_setStringOptionValue(%s,%s)", o, v);
  return option_status(o);
}

/* Model transfer and modification: the call and its data. */
static HighsInt g_numcols = 0;
void standin_set_status(int s) { g_status = s; }
void standin_set_numcols(int n) { g_numcols = n; }

static void record_doubles(const char *tag, int n, const double *v) {
  char buf[2048] = "";
  for (int k = 0; k < n && strlen(buf) < sizeof buf - 32; k++)
    snprintf(buf + strlen(buf), sizeof buf - strlen(buf), k ? ",%g" : "%g", v[k]);
  record(" %s=[%s]", tag, buf);
}
static void record_ints(const char *tag, int n, const HighsInt *v) {
  char buf[2048] = "";
  for (int k = 0; k < n && strlen(buf) < sizeof buf - 32; k++)
    snprintf(buf + strlen(buf), sizeof buf - strlen(buf), k ? ",%d" : "%d", v[k]);
  record(" %s=[%s]", tag, buf);
}

static void record_lp(HighsInt nc, HighsInt nr, HighsInt nnz, HighsInt sense, double off,
                      const double *c, const double *cl, const double *cu, const double *rl,
                      const double *ru, const HighsInt *st, const HighsInt *ix, const double *v) {
  record(" n=%d m=%d nnz=%d sense=%d offset=%g", nc, nr, nnz, sense, off);
  record_doubles("c", nc, c);
  record_doubles("cl", nc, cl);
  record_doubles("cu", nc, cu);
  record_doubles("rl", nr, rl);
  record_doubles("ru", nr, ru);
  record_ints("start", nc + 1, st);
  record_ints("index", nnz, ix);
  record_doubles("value", nnz, v);
}

HighsInt Highs_passLp(void *h, HighsInt nc, HighsInt nr, HighsInt nnz, HighsInt fmt,
                      HighsInt sense, double off, const double *c, const double *cl,
                      const double *cu, const double *rl, const double *ru, const HighsInt *st,
                      const HighsInt *ix, const double *v) {
  (void)h;
  record("Highs_passLp(format=%d)", fmt);
  record_lp(nc, nr, nnz, sense, off, c, cl, cu, rl, ru, st, ix, v);
  return g_status;
}
HighsInt Highs_passMip(void *h, HighsInt nc, HighsInt nr, HighsInt nnz, HighsInt fmt,
                       HighsInt sense, double off, const double *c, const double *cl,
                       const double *cu, const double *rl, const double *ru, const HighsInt *st,
                       const HighsInt *ix, const double *v, const HighsInt *integ) {
  (void)h;
  record("Highs_passMip(format=%d)", fmt);
  record_lp(nc, nr, nnz, sense, off, c, cl, cu, rl, ru, st, ix, v);
  record_ints("integrality", nc, integ);
  return g_status;
}
HighsInt Highs_passModel(void *h, HighsInt nc, HighsInt nr, HighsInt nnz, HighsInt qnz,
                         HighsInt fmt, HighsInt qfmt, HighsInt sense, double off,
                         const double *c, const double *cl, const double *cu, const double *rl,
                         const double *ru, const HighsInt *st, const HighsInt *ix,
                         const double *v, const HighsInt *qs, const HighsInt *qi,
                         const double *qv, const HighsInt *integ) {
  (void)h, (void)integ;
  record("Highs_passModel(format=%d,hessian=%d,qnz=%d)", fmt, qfmt, qnz);
  record_lp(nc, nr, nnz, sense, off, c, cl, cu, rl, ru, st, ix, v);
  record_ints("qstart", nc + 1, qs);
  record_ints("qindex", qnz, qi);
  record_doubles("qvalue", qnz, qv);
  return g_status;
}
static double g_objective_bound = 1e300;
void standin_set_objective_bound(double v) { g_objective_bound = v; }
HighsInt Highs_getDoubleOptionValue(const void *h, const char *o, double *v) {
  (void)h;
  record("Highs_getDoubleOptionValue(%s)", o);
  *v = strcmp(o, "objective_bound") == 0 ? g_objective_bound : 0.0;
  return option_status(o);
}
HighsInt Highs_changeColsBoundsBySet(void *h, HighsInt n, const HighsInt *ix, const double *l,
                                     const double *u) {
  (void)h;
  record("Highs_changeColsBoundsBySet(%d)", n);
  record_ints("set", n, ix);
  record_doubles("lower", n, l);
  record_doubles("upper", n, u);
  return g_status;
}
HighsInt Highs_changeRowBounds(void *h, HighsInt row, double l, double u) {
  (void)h;
  record("Highs_changeRowBounds(%d,%g,%g)", row, l, u);
  return g_status;
}
HighsInt Highs_changeRowsBoundsBySet(void *h, HighsInt n, const HighsInt *ix, const double *l,
                                     const double *u) {
  (void)h;
  record("Highs_changeRowsBoundsBySet(%d)", n);
  record_ints("set", n, ix);
  record_doubles("lower", n, l);
  record_doubles("upper", n, u);
  return g_status;
}
HighsInt Highs_changeCoeff(void *h, HighsInt row, HighsInt col, double v) {
  (void)h;
  record("Highs_changeCoeff(%d,%d,%g)", row, col, v);
  return g_status;
}
HighsInt Highs_changeColsCostBySet(void *h, HighsInt n, const HighsInt *ix, const double *c) {
  (void)h;
  record("Highs_changeColsCostBySet(%d)", n);
  record_ints("set", n, ix);
  record_doubles("cost", n, c);
  return g_status;
}
HighsInt Highs_changeObjectiveOffset(void *h, double off) {
  (void)h;
  record("Highs_changeObjectiveOffset(%g)", off);
  return g_status;
}
HighsInt Highs_addRows(void *h, HighsInt k, const double *l, const double *u, HighsInt nnz,
                       const HighsInt *st, const HighsInt *ix, const double *v) {
  (void)h;
  record("Highs_addRows(%d,nnz=%d)", k, nnz);
  record_doubles("lower", k, l);
  record_doubles("upper", k, u);
  record_ints("start", k, st);
  record_ints("index", nnz, ix);
  record_doubles("value", nnz, v);
  return g_status;
}
HighsInt Highs_addCols(void *h, HighsInt k, const double *c, const double *l, const double *u,
                       HighsInt nnz, const HighsInt *st, const HighsInt *ix, const double *v) {
  (void)h, (void)st, (void)ix, (void)v;
  record("Highs_addCols(%d,nnz=%d)", k, nnz);
  record_doubles("cost", k, c);
  record_doubles("lower", k, l);
  record_doubles("upper", k, u);
  g_numcols += k;
  return g_status;
}
HighsInt Highs_getNumCols(const void *h) {
  (void)h;
  return g_numcols;
}
HighsInt Highs_changeColIntegrality(void *h, HighsInt col, HighsInt code) {
  (void)h;
  record("Highs_changeColIntegrality(%d,%d)", col, code);
  return 0;
}
HighsInt Highs_changeColsIntegralityByRange(void *h, HighsInt from, HighsInt to,
                                            const HighsInt *codes) {
  (void)h;
  record("Highs_changeColsIntegralityByRange(%d,%d)", from, to);
  record_ints("codes", to - from + 1, codes);
  return g_status;
}
HighsInt Highs_deleteRowsBySet(void *h, HighsInt n, const HighsInt *ix) {
  (void)h;
  record("Highs_deleteRowsBySet(%d)", n);
  record_ints("set", n, ix);
  return g_status;
}
HighsInt Highs_deleteColsBySet(void *h, HighsInt n, const HighsInt *ix) {
  (void)h;
  record("Highs_deleteColsBySet(%d)", n);
  record_ints("set", n, ix);
  return g_status;
}

static void reset_info_script(void);
static void reset_model_script(void) {
  reset_info_script();
  g_status = 0;
  g_numcols = 0;
  g_objective_bound = 1e300;
}

/* Parameters. */
static HighsInt g_threads = 0;
void standin_set_threads(int n) { g_threads = n; }
HighsInt Highs_changeObjectiveSense(void *h, HighsInt sense) {
  (void)h;
  record("Highs_changeObjectiveSense(%d)", sense);
  return g_status;
}
HighsInt Highs_getIntOptionValue(const void *h, const char *o, HighsInt *v) {
  (void)h;
  record("Highs_getIntOptionValue(%s)", o);
  *v = strcmp(o, "threads") == 0 ? g_threads : 0;
  return option_status(o);
}
void Highs_resetGlobalScheduler(HighsInt blocking) { record("Highs_resetGlobalScheduler(%d)", blocking); }

/* Information, basis and basis solves. Information values are scripted by
 * name; a name not scripted fails its read. */
static struct {
  char name[48];
  double value;
} g_info[32];
static int g_ninfo;
static HighsInt g_model_status = 0, g_numrows = 0;
static double g_objective = 0;
static HighsInt g_solve_nnz;
static HighsInt g_solve_idx[8];
static double g_solve_val[8];
void standin_set_info(const char *name, double value) {
  for (int k = 0; k < g_ninfo; k++)
    if (strcmp(g_info[k].name, name) == 0) {
      g_info[k].value = value;
      return;
    }
  if (g_ninfo < 32) {
    snprintf(g_info[g_ninfo].name, sizeof g_info[0].name, "%s", name);
    g_info[g_ninfo++].value = value;
  }
}
void standin_clear_info(void) { g_ninfo = 0; }
void standin_set_model_status(int s) { g_model_status = s; }
void standin_set_numrows(int m) { g_numrows = m; }
void standin_set_objective(double v) { g_objective = v; }
/* The non-zeros the next basis solve reports. */
void standin_set_solve_result(int nnz, const int *idx, const double *val) {
  g_solve_nnz = nnz;
  for (int k = 0; k < nnz && k < 8; k++) g_solve_idx[k] = idx[k], g_solve_val[k] = val[k];
}
static int find_info(const char *name) {
  for (int k = 0; k < g_ninfo; k++)
    if (strcmp(g_info[k].name, name) == 0) return k;
  return -1;
}
HighsInt Highs_getIntInfoValue(const void *h, const char *name, HighsInt *v) {
  (void)h;
  int k = find_info(name);
  if (k < 0) return -1;
  *v = (HighsInt)g_info[k].value;
  return 0;
}
HighsInt Highs_getDoubleInfoValue(const void *h, const char *name, double *v) {
  (void)h;
  int k = find_info(name);
  if (k < 0) return -1;
  *v = g_info[k].value;
  return 0;
}
HighsInt Highs_getInt64InfoValue(const void *h, const char *name, long long *v) {
  (void)h;
  int k = find_info(name);
  if (k < 0) return -1;
  *v = (long long)g_info[k].value;
  return 0;
}
double Highs_getObjectiveValue(const void *h) {
  (void)h;
  return g_objective;
}
HighsInt Highs_getModelStatus(const void *h) {
  (void)h;
  return g_model_status;
}
HighsInt Highs_getNumRows(const void *h) {
  (void)h;
  return g_numrows;
}
HighsInt Highs_setBasis(void *h, const HighsInt *cols, const HighsInt *rows) {
  (void)h;
  record("Highs_setBasis()");
  record_ints("cols", g_numcols, cols);
  record_ints("rows", g_numrows, rows);
  return g_status;
}
static HighsInt basis_solve(const char *tag, const double *rhs, double *sol, HighsInt *nnz,
                            HighsInt *idx) {
  record("%s()", tag);
  record_doubles("rhs", g_numrows, rhs);
  if (g_status > 1 || g_status < 0) return g_status;
  *nnz = g_solve_nnz;
  for (int k = 0; k < g_solve_nnz; k++) {
    idx[k] = g_solve_idx[k];
    sol[k] = g_solve_val[k];
  }
  return g_status;
}
HighsInt Highs_getBasisSolve(const void *h, const double *rhs, double *sol, HighsInt *nnz,
                             HighsInt *idx) {
  (void)h;
  return basis_solve("Highs_getBasisSolve", rhs, sol, nnz, idx);
}
HighsInt Highs_getBasisTransposeSolve(const void *h, const double *rhs, double *sol,
                                      HighsInt *nnz, HighsInt *idx) {
  (void)h;
  return basis_solve("Highs_getBasisTransposeSolve", rhs, sol, nnz, idx);
}


/* Solution and basis read-back. */
static HighsInt g_basis_status = 0;
static HighsInt g_col_basis[8], g_row_basis[8];
void standin_set_basis(int status, const int *cols, const int *rows) {
  g_basis_status = status;
  for (int k = 0; k < g_numcols && k < 8; k++) g_col_basis[k] = cols[k];
  for (int k = 0; k < g_numrows && k < 8; k++) g_row_basis[k] = rows[k];
}
HighsInt Highs_getNumCol(const void *h) {
  (void)h;
  return g_numcols;
}
HighsInt Highs_getNumRow(const void *h) {
  (void)h;
  return g_numrows;
}
HighsInt Highs_getSolution(const void *h, double *x, double *dj, double *act, double *y) {
  (void)h;
  record("Highs_getSolution()");
  for (int j = 0; j < g_numcols; j++) {
    if (x) x[j] = j + 1;
    if (dj) dj[j] = -(j + 1);
  }
  for (int i = 0; i < g_numrows; i++) {
    if (act) act[i] = 10 * (i + 1);
    if (y) y[i] = 0.5 * (i + 1);
  }
  return g_status;
}
HighsInt Highs_getBasis(const void *h, HighsInt *cols, HighsInt *rows) {
  (void)h;
  record("Highs_getBasis()");
  for (int k = 0; k < g_numcols; k++) cols[k] = g_col_basis[k];
  for (int k = 0; k < g_numrows; k++) rows[k] = g_row_basis[k];
  return g_basis_status;
}

static void reset_info_script(void) {
  g_ninfo = 0;
  g_model_status = 0;
  g_numrows = 0;
  g_objective = 0;
  g_solve_nnz = 0;
  g_basis_status = 0;
}

/* Runs. */
static HighsInt g_run_status = 0;
static const char *g_presolve = "choose";
void standin_set_run(int run_status, const char *presolve) {
  g_run_status = run_status;
  g_presolve = presolve;
}
HighsInt Highs_run(void *h) {
  (void)h;
  record("Highs_run()");
  return g_run_status;
}
HighsInt Highs_getStringOptionValue(const void *h, const char *o, char *v) {
  (void)h;
  strcpy(v, strcmp(o, "presolve") == 0 ? g_presolve : "");
  return option_status(o);
}
