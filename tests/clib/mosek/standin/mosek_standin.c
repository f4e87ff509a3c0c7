/* Stand-in for the MOSEK library: exports the functions the binding calls,
 * records every call as one text line, answers scripted responses and
 * hands back a scripted basic solution. Tests drive it through the
 * standin_msk_* functions, found with dlsym on the same file. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAXN 64

typedef void (*exit_fn)(void *, const char *, int, const char *);
typedef void (*stream_fn)(void *, const char *);
typedef int (*cb_fn)(void *, void *, int, const double *, const int *, const long long *);

static char g_log[1 << 16];
static size_t g_len;
static struct {
  char name[48];
  int response;
} g_script[32];
static int g_nscript;
static int g_major = 11, g_minor = 0, g_rev = 2;
static int g_env_token, g_task_token;
static exit_fn g_exit;
static void *g_exit_handle;
static cb_fn g_cb;
static void *g_cb_handle;
static stream_fn g_stream;
static void *g_stream_handle;
/* Scripted basic solution. */
static int g_defined, g_prosta, g_solsta, g_m, g_n;
static int g_skc[MAXN], g_skx[MAXN], g_head[MAXN];
static double g_xc[MAXN], g_xx[MAXN], g_y[MAXN], g_slx[MAXN], g_sux[MAXN];
static double g_pobj, g_dobj;

static void note(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int k = vsnprintf(g_log + g_len, sizeof g_log - g_len, fmt, ap);
  va_end(ap);
  if (k > 0 && g_len + (size_t)k + 1 < sizeof g_log) {
    g_len += (size_t)k;
    g_log[g_len++] = '\n';
    g_log[g_len] = '\0';
  }
}

/* The scripted response of the next call of fn (used once), else 0. */
static int answer(const char *fn) {
  for (int i = 0; i < g_nscript; ++i)
    if (strcmp(g_script[i].name, fn) == 0) {
      int r = g_script[i].response;
      g_script[i] = g_script[--g_nscript];
      return r;
    }
  return 0;
}

/* ---- control ---- */
void standin_msk_reset(void) {
  g_len = 0;
  g_log[0] = '\0';
  g_nscript = 0;
  g_major = 11, g_minor = 0, g_rev = 2;
  g_defined = g_prosta = g_solsta = g_m = g_n = 0;
  g_cb = NULL;
  g_stream = NULL;
}
void standin_msk_version(int major, int minor, int rev) {
  g_major = major, g_minor = minor, g_rev = rev;
}
void standin_msk_respond(const char *fn, int response) {
  if (g_nscript < 32) {
    snprintf(g_script[g_nscript].name, sizeof g_script[0].name, "%s", fn);
    g_script[g_nscript++].response = response;
  }
}
const char *standin_msk_log(void) { return g_log; }
void standin_msk_clear_log(void) {
  g_len = 0;
  g_log[0] = '\0';
}
void standin_msk_solution(int defined, int prosta, int solsta, int m, int n, const int *skc,
                          const int *skx, const double *xc, const double *xx, const double *y,
                          const double *slx, const double *sux, const int *head, double pobj,
                          double dobj) {
  g_defined = defined, g_prosta = prosta, g_solsta = solsta, g_m = m, g_n = n;
  for (int i = 0; i < m; ++i) {
    g_skc[i] = skc ? skc[i] : 0;
    g_xc[i] = xc ? xc[i] : 0;
    g_y[i] = y ? y[i] : 0;
    g_head[i] = head ? head[i] : i;
  }
  for (int j = 0; j < n; ++j) {
    g_skx[j] = skx ? skx[j] : 0;
    g_xx[j] = xx ? xx[j] : 0;
    g_slx[j] = slx ? slx[j] : 0;
    g_sux[j] = sux ? sux[j] : 0;
  }
  g_pobj = pobj, g_dobj = dobj;
}
/* MOSEK's fatal-error path: calls the registered exit function. */
void standin_msk_fatal(void) {
  if (g_exit) g_exit(g_exit_handle, "standin.c", 42, "fatal");
}
int standin_msk_callback(int code) {
  return g_cb ? g_cb(&g_task_token, g_cb_handle, code, NULL, NULL, NULL) : -1;
}
void standin_msk_stream(const char *text) {
  if (g_stream) g_stream(g_stream_handle, text);
}

/* ---- environment ---- */
int MSK_getversion(int *major, int *minor, int *rev, int *fourth) {
  /* Called with three or four arguments: the fourth is read only when
   * the log shows the four-argument form was asked for. */
  (void)fourth;
  note("MSK_getversion");
  *major = g_major, *minor = g_minor, *rev = g_rev;
  return answer("MSK_getversion");
}
int MSK_makeenv(void **env, const char *dbg) {
  (void)dbg;
  note("MSK_makeenv");
  int r = answer("MSK_makeenv");
  *env = r == 0 ? (void *)&g_env_token : NULL;
  return r;
}
int MSK_deleteenv(void **env) {
  note("MSK_deleteenv");
  *env = NULL;
  return 0;
}
int MSK_putexitfunc(void *env, exit_fn fn, void *handle) {
  note("MSK_putexitfunc %s", env ? "env" : "null");
  g_exit = fn, g_exit_handle = handle;
  return answer("MSK_putexitfunc");
}
int MSK_linkfunctoenvstream(void *env, int stream, void *h, stream_fn fn) {
  (void)env, (void)h, (void)fn;
  note("MSK_linkfunctoenvstream %d", stream);
  return 0;
}
int MSK_checkversion(void *env, int major, int minor, int rev) {
  (void)env;
  note("MSK_checkversion %d %d %d", major, minor, rev);
  return 0;
}
int MSK_getcodedesc(int code, char *sym, char *text) {
  snprintf(sym, 1024, "MSK_RES_%d", code);
  snprintf(text, 1024, "response %d", code);
  return 0;
}

/* ---- tasks and parameters ---- */
int MSK_maketask(void *env, int maxcon, int maxvar, void **task) {
  note("MSK_maketask %d %d %s", maxcon, maxvar, env ? "env" : "null");
  int r = answer("MSK_maketask");
  *task = r == 0 ? (void *)&g_task_token : NULL;
  return r;
}
int MSK_deletetask(void **task) {
  note("MSK_deletetask");
  *task = NULL;
  return 0;
}
int MSK_puttaskname(void *t, const char *name) {
  (void)t;
  note("MSK_puttaskname %s", name);
  return 0;
}
int MSK_getenv(void *t, void **env) {
  (void)t;
  *env = &g_env_token;
  return 0;
}
int MSK_putcallbackfunc(void *t, cb_fn fn, void *handle) {
  (void)t;
  note("MSK_putcallbackfunc");
  g_cb = fn, g_cb_handle = handle;
  return answer("MSK_putcallbackfunc");
}
int MSK_linkfunctotaskstream(void *t, int stream, void *handle, stream_fn fn) {
  (void)t;
  note("MSK_linkfunctotaskstream %d %s", stream, fn ? "func" : "null");
  g_stream = fn, g_stream_handle = handle;
  return 0;
}
int MSK_putnaintparam(void *t, const char *name, int v) {
  (void)t;
  note("MSK_putnaintparam %s %d", name, v);
  return answer(name);
}
int MSK_putnadouparam(void *t, const char *name, double v) {
  (void)t;
  note("MSK_putnadouparam %s %g", name, v);
  return answer(name);
}
int MSK_getnadouparam(void *t, const char *name, double *v) {
  (void)t;
  /* A recognisable default: 1e-3 per letter of the name. */
  *v = 1e-3 * (double)strlen(name);
  return 0;
}
int MSK_getnaintparam(void *t, const char *name, int *v) {
  (void)t;
  *v = (int)strlen(name);
  return 0;
}
int MSK_putintparam(void *t, int p, int v) {
  (void)t;
  note("MSK_putintparam %d %d", p, v);
  return 0;
}
int MSK_getnaintinf(void *t, const char *name, int *v) {
  (void)t;
  *v = strstr(name, "PRIMAL") ? 7 : 5;
  return answer(name);
}
int MSK_getnadouinf(void *t, const char *name, double *v) {
  (void)t;
  *v = strstr(name, "VIOLCON") ? 1e-7 : strstr(name, "VIOLVAR") ? 2e-7 : strstr(name, "PRIMAL") ? g_pobj : g_dobj;
  return answer(name);
}

/* ---- model data ---- */
int MSK_inputdata(void *t, int maxcon, int maxvar, int m, int n, const double *c, double cfix,
                  const int *ptrb, const int *ptre, const int *sub, const double *val,
                  const int *bkc, const double *blc, const double *buc, const int *bkx,
                  const double *blx, const double *bux) {
  (void)t, (void)maxcon, (void)maxvar, (void)c, (void)sub, (void)val, (void)blx, (void)bux;
  char line[1024];
  int k = snprintf(line, sizeof line, "MSK_inputdata %d %d cfix=%g bkc=", m, n, cfix);
  for (int i = 0; i < m && k < 900; ++i) k += snprintf(line + k, sizeof line - k, "%d[%g,%g]", bkc[i], blc[i], buc[i]);
  k += snprintf(line + k, sizeof line - k, " bkx=");
  for (int j = 0; j < n && k < 1000; ++j) k += snprintf(line + k, sizeof line - k, "%d:%d-%d ", bkx[j], ptrb[j], ptre[j]);
  note("%s", line);
  return answer("MSK_inputdata");
}
int MSK_putobjsense(void *t, int sense) {
  (void)t;
  note("MSK_putobjsense %d", sense);
  return answer("MSK_putobjsense");
}
int MSK_putclist(void *t, int num, const int *sub, const double *val) {
  (void)t;
  note("MSK_putclist %d %d %g", num, sub[0], val[0]);
  return answer("MSK_putclist");
}
int MSK_putcfix(void *t, double v) {
  (void)t;
  note("MSK_putcfix %g", v);
  return answer("MSK_putcfix");
}
int MSK_putconboundlist(void *t, int num, const int *sub, const int *bk, const double *bl,
                        const double *bu) {
  (void)t;
  for (int i = 0; i < num; ++i) note("MSK_putconboundlist %d/%d %d %d %g %g", i, num, sub[i], bk[i], bl[i], bu[i]);
  return answer("MSK_putconboundlist");
}
int MSK_putconbound(void *t, int i, int bk, double bl, double bu) {
  (void)t;
  note("MSK_putconbound %d %d %g %g", i, bk, bl, bu);
  return answer("MSK_putconbound");
}
int MSK_putvarboundlist(void *t, int num, const int *sub, const int *bk, const double *bl,
                        const double *bu) {
  (void)t;
  for (int i = 0; i < num; ++i) note("MSK_putvarboundlist %d/%d %d %d %g %g", i, num, sub[i], bk[i], bl[i], bu[i]);
  return answer("MSK_putvarboundlist");
}
int MSK_chgvarbound(void *t, int j, int lower, int finite, double v) {
  (void)t;
  note("MSK_chgvarbound %d %d %d %g", j, lower, finite, v);
  return answer("MSK_chgvarbound");
}
int MSK_getvarbound(void *t, int j, int *bk, double *bl, double *bu) {
  (void)t;
  *bk = j == 0 ? 2 : 0; /* column 0 is fixed */
  *bl = 0, *bu = 0;
  return 0;
}
int MSK_getconbound(void *t, int i, int *bk, double *bl, double *bu) {
  (void)t;
  note("MSK_getconbound %d", i);
  *bk = i == 0 ? 0 : 1; /* row 0 is a 'G' row */
  *bl = 0, *bu = 0;
  return 0;
}
int MSK_putaij(void *t, int i, int j, double v) {
  (void)t;
  note("MSK_putaij %d %d %g", i, j, v);
  return answer("MSK_putaij");
}
int MSK_putaijlist(void *t, int num, const int *subi, const int *subj, const double *val) {
  (void)t;
  for (int k = 0; k < num; ++k) note("MSK_putaijlist %d %d %g", subi[k], subj[k], val[k]);
  return answer("MSK_putaijlist");
}
int MSK_getnumcon(void *t, int *num) {
  (void)t;
  *num = g_m;
  return 0;
}
int MSK_getnumvar(void *t, int *num) {
  (void)t;
  *num = g_n;
  return 0;
}

/* ---- optimize and solution ---- */
int MSK_optimize(void *t) {
  (void)t;
  note("MSK_optimize");
  return answer("MSK_optimize");
}
int MSK_solutiondef(void *t, int which, int *def) {
  (void)t, (void)which;
  *def = g_defined;
  return 0;
}
int MSK_getsolution(void *t, int which, int *prosta, int *solsta, int *skc, int *skx, int *skn,
                    double *xc, double *xx, double *y, double *slc, double *suc, double *slx,
                    double *sux, double *snx) {
  (void)t, (void)which, (void)skn, (void)slc, (void)suc, (void)snx;
  if (prosta) *prosta = g_prosta;
  if (solsta) *solsta = g_solsta;
  for (int i = 0; i < g_m; ++i) {
    if (skc) skc[i] = g_skc[i];
    if (xc) xc[i] = g_xc[i];
    if (y) y[i] = g_y[i];
  }
  for (int j = 0; j < g_n; ++j) {
    if (skx) skx[j] = g_skx[j];
    if (xx) xx[j] = g_xx[j];
    if (slx) slx[j] = g_slx[j];
    if (sux) sux[j] = g_sux[j];
  }
  return answer("MSK_getsolution");
}
int MSK_putsolution(void *t, int which, const int *skc, const int *skx, const int *skn,
                    const double *xc, const double *xx, const double *y, const double *slc,
                    const double *suc, const double *slx, const double *sux, const double *snx) {
  (void)t, (void)which, (void)skn, (void)xc, (void)xx, (void)y, (void)slc, (void)suc, (void)slx,
      (void)sux, (void)snx;
  char line[512];
  int k = snprintf(line, sizeof line, "MSK_putsolution skc=");
  for (int i = 0; i < g_m && k < 400; ++i) k += snprintf(line + k, sizeof line - k, "%d", skc[i]);
  k += snprintf(line + k, sizeof line - k, " skx=");
  for (int j = 0; j < g_n && k < 500; ++j) k += snprintf(line + k, sizeof line - k, "%d", skx[j]);
  note("%s", line);
  return answer("MSK_putsolution");
}
int MSK_getprimalobj(void *t, int which, double *v) {
  (void)t, (void)which;
  *v = g_pobj;
  return answer("MSK_getprimalobj");
}
int MSK_getdualobj(void *t, int which, double *v) {
  (void)t, (void)which;
  *v = g_dobj;
  return answer("MSK_getdualobj");
}
int MSK_initbasissolve(void *t, int *basis) {
  (void)t;
  note("MSK_initbasissolve");
  for (int i = 0; i < g_m; ++i) basis[i] = g_head[i];
  return answer("MSK_initbasissolve");
}
/* Solves with the identity basis scaled by 2: every value doubles. */
int MSK_solvewithbasis(void *t, int transp, int numnz, int *sub, double *val, int *numnzout) {
  (void)t;
  note("MSK_solvewithbasis %d %d", transp, numnz);
  for (int k = 0; k < numnz; ++k) val[sub[k]] *= 2;
  *numnzout = numnz;
  return answer("MSK_solvewithbasis");
}
int MSK_writedata(void *t, const char *file) {
  (void)t;
  note("MSK_writedata %s", file);
  return answer("MSK_writedata");
}

/* ---- barrier and conic route ---- */
int MSK_getlintinf(void *t, int item, long long *v) {
  (void)t;
  *v = item; /* 4 + 5 simplex iterations in total */
  return 0;
}
int MSK_putmaxnumcone(void *t, int num) {
  (void)t;
  note("MSK_putmaxnumcone %d", num);
  return 0;
}
int MSK_appendcone(void *t, int type, double par, int num, const int *sub) {
  (void)t;
  note("MSK_appendcone %d %g %d first=%d", type, par, num, sub[0]);
  return 0;
}
int MSK_putmaxnumqnz(void *t, int num) {
  (void)t;
  note("MSK_putmaxnumqnz %d", num);
  return 0;
}
int MSK_putqobj(void *t, int num, const int *i, const int *j, const double *v) {
  (void)t;
  note("MSK_putqobj %d %d %d %g", num, i[0], j[0], v[0]);
  return 0;
}
int MSK_putqcon(void *t, int num, const int *k, const int *i, const int *j, const double *v) {
  (void)t;
  note("MSK_putqcon %d %d %d %d %g", num, k[0], i[0], j[0], v[0]);
  return 0;
}

/* ---- semidefinite blocks ---- */
static long long g_nsym;
int MSK_appendbarvars(void *t, int num, const int *dim) {
  (void)t;
  note("MSK_appendbarvars %d dim0=%d", num, dim[0]);
  return 0;
}
int MSK_appendsparsesymmat(void *t, int dim, long long nz, const int *i, const int *j,
                           const double *v, long long *idx) {
  (void)t;
  char line[512];
  int k = snprintf(line, sizeof line, "MSK_appendsparsesymmat %d %lld", dim, nz);
  for (long long p = 0; p < nz && k < 480; ++p)
    k += snprintf(line + k, sizeof line - k, " (%d,%d,%g)", i[p], j[p], v[p]);
  note("%s", line);
  *idx = g_nsym++;
  return 0;
}
int MSK_putbarcj(void *t, int j, long long num, const long long *sub, const double *w) {
  (void)t;
  note("MSK_putbarcj %d %lld %lld %g", j, num, sub[0], w[0]);
  return 0;
}
int MSK_putbaraij(void *t, int i, int j, long long num, const long long *sub, const double *w) {
  (void)t, (void)sub;
  note("MSK_putbaraij %d %d %lld %g", i, j, num, w[0]);
  return 0;
}
/* Packed lower triangle of block j: 10, 20, 30, ... (duals: 1, 2, 3, ...). */
int MSK_getbarxj(void *t, int which, int j, double *bar) {
  (void)t, (void)which, (void)j;
  for (int p = 0; p < 3; ++p) bar[p] = 10.0 * (p + 1);
  return 0;
}
int MSK_getbarsj(void *t, int which, int j, double *bar) {
  (void)t, (void)which, (void)j;
  for (int p = 0; p < 3; ++p) bar[p] = p + 1;
  return 0;
}
