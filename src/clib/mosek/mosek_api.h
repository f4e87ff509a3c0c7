// The MOSEK C functions this binding calls, declared as pointer types with
// the argument lists the binding passes. MOSEK is reached only at run time
// through these entry points; handles are opaque and every function answers
// an int response code (0 success).
#pragma once

namespace msk {

using env_t = void *;
using task_t = void *;

// Exit, stream and progress hooks handed to MOSEK.
using exit_fn = void (*)(void *handle, const char *file, int line, const char *msg);
using stream_fn = void (*)(void *handle, const char *text);
using callback_fn = int (*)(task_t task, void *handle, int code, const double *dinf,
                            const int *iinf, const long long *linf);

// Environment.
using makeenv_t = int (*)(env_t *env, const char *dbgfile);
using makeenv6_t = int (*)(env_t *env, void *usrptr, void *mallocfn, void *freefn,
                           const char *dbgfile);
using deleteenv_t = int (*)(env_t *env);
using putexitfunc_t = int (*)(env_t env, exit_fn fn, void *handle);
using linkfunctoenvstream_t = int (*)(env_t env, int stream, void *handle, stream_fn fn);
using getversion_t = int (*)(int *major, int *minor, int *revision);
using getversion4_t = int (*)(int *major, int *minor, int *build, int *revision);
using checkversion_t = int (*)(env_t env, int major, int minor, int revision);
using checkversion5_t = int (*)(env_t env, int major, int minor, int build, int revision);
using getcodedesc_t = int (*)(int code, char *symname, char *text);

// Tasks.
using maketask_t = int (*)(env_t env, int maxcon, int maxvar, task_t *task);
using deletetask_t = int (*)(task_t *task);
using puttaskname_t = int (*)(task_t task, const char *name);
using getenv_t = int (*)(task_t task, env_t *env);
using putcallbackfunc_t = int (*)(task_t task, callback_fn fn, void *handle);
using linkfunctotaskstream_t = int (*)(task_t task, int stream, void *handle, stream_fn fn);
using putnaintparam_t = int (*)(task_t task, const char *name, int value);
using putnadouparam_t = int (*)(task_t task, const char *name, double value);
using getnaintparam_t = int (*)(task_t task, const char *name, int *value);
using getnadouparam_t = int (*)(task_t task, const char *name, double *value);
using putintparam_t = int (*)(task_t task, int param, int value);
using getnaintinf_t = int (*)(task_t task, const char *name, int *value);
using getnadouinf_t = int (*)(task_t task, const char *name, double *value);
using writedata_t = int (*)(task_t task, const char *file);

// Model data.
using inputdata_t = int (*)(task_t task, int maxcon, int maxvar, int numcon, int numvar,
                            const double *c, double cfix, const int *aptrb, const int *aptre,
                            const int *asub, const double *aval, const int *bkc,
                            const double *blc, const double *buc, const int *bkx,
                            const double *blx, const double *bux);
using putobjsense_t = int (*)(task_t task, int sense);
using putclist_t = int (*)(task_t task, int num, const int *subj, const double *val);
using putcfix_t = int (*)(task_t task, double cfix);
using putboundlist_t = int (*)(task_t task, int num, const int *sub, const int *bk,
                               const double *bl, const double *bu);
using putbound_t = int (*)(task_t task, int i, int bk, double bl, double bu);
using getbound_t = int (*)(task_t task, int i, int *bk, double *bl, double *bu);
using chgvarbound_t = int (*)(task_t task, int j, int lower, int finite, double value);
using putaij_t = int (*)(task_t task, int i, int j, double value);
using putaijlist_t = int (*)(task_t task, int num, const int *subi, const int *subj,
                             const double *val);
using getnum_t = int (*)(task_t task, int *num);

// Optimize, solutions and basis solves.
using optimize_t = int (*)(task_t task);
using solutiondef_t = int (*)(task_t task, int whichsol, int *isdef);
using getsolution_t = int (*)(task_t task, int whichsol, int *prosta, int *solsta, int *skc,
                              int *skx, int *skn, double *xc, double *xx, double *y,
                              double *slc, double *suc, double *slx, double *sux, double *snx);
using putsolution_t = int (*)(task_t task, int whichsol, const int *skc, const int *skx,
                              const int *skn, const double *xc, const double *xx,
                              const double *y, const double *slc, const double *suc,
                              const double *slx, const double *sux, const double *snx);
using getobj_t = int (*)(task_t task, int whichsol, double *value);
using initbasissolve_t = int (*)(task_t task, int *basis);
using solvewithbasis_t = int (*)(task_t task, int transp, int numnz, int *sub, double *val,
                                 int *numnzout);
using solvewithbasis9_t = int (*)(task_t task, int transp, int *numnz, int *sub, double *val);

// Barrier and conic data and information.
using getlintinf_t = int (*)(task_t task, int item, long long *value);
using putmaxnum_t = int (*)(task_t task, int num);
using appendcone_t = int (*)(task_t task, int type, double par, int nummem, const int *submem);
using putqobj_t = int (*)(task_t task, int num, const int *subi, const int *subj,
                          const double *val);
using putqcon_t = int (*)(task_t task, int num, const int *subk, const int *subi,
                          const int *subj, const double *val);

// Semidefinite blocks.
using appendbarvars_t = int (*)(task_t task, int num, const int *dim);
using appendsparsesymmat_t = int (*)(task_t task, int dim, long long nz, const int *subi,
                                     const int *subj, const double *val, long long *idx);
using putbarcj_t = int (*)(task_t task, int j, long long num, const long long *sub,
                           const double *weights);
using putbaraij_t = int (*)(task_t task, int i, int j, long long num, const long long *sub,
                            const double *weights);
using getbarj_t = int (*)(task_t task, int whichsol, int j, double *bar);

}  // namespace msk
