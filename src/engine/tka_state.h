// The engine state record tka_type (one per engine environment) and the
// host record vxenvteska that the host interface hands out.  Arrays that
// the engine indexes from 1 are declared one longer and used from index 1.
#pragma once

#include <cstdint>
#include <cstdio>

typedef int32_t logical32;  // engine logical: true -1, false 0, tested by bit 0

inline bool tka_true(logical32 v) { return (v & 1) != 0; }
constexpr logical32 TKA_TRUE = -1;
constexpr logical32 TKA_FALSE = 0;

// Fixed sizes of the record.
constexpr int TKA_MXHAND = 100000;     // heap handles
constexpr int TKA_MXLINE = 800;        // command line capacity
constexpr int TKA_LINEBUF = 840;       // inline, inlinl, kwork
constexpr int TKA_LPTEXT = 802;        // output line assembly
constexpr int TKA_KBUF = 3200;         // scanner buffer
constexpr int TKA_TEXT800 = 800;       // file names and error texts
constexpr int TKA_NRECORDMAX = 4096;   // captured error text
constexpr int TKA_MXTAKE = 10;
constexpr int TKA_MXDIVE = 10;
constexpr int TKA_MXATFILE = 256;
constexpr int TKA_NPARAMS = 140;
constexpr int TKA_MXDBS = 127;
constexpr int TKA_NMUSTREGEN = 20;

struct vxenvteska;

struct tka_type {
  // 1. Model text and saved model copies.
  int32_t ntxtln, modptr, nfeasg, ixilnp, ixmodl, maxmod, mxtxln;
  int32_t ihtitle, ititlelen, numexternal;
  int32_t ihcmpmod, nlencmpmod, ihgenmod, nlengenmod, ihoptmod, nlenoptmod;

  // 2. Engine heap.
  int64_t nheapaddr;
  int64_t p[TKA_MXHAND + 1];
  int64_t mxmem, mnfree, mfree, nbymov;
  int64_t memsiz[TKA_MXHAND + 1];
  int32_t nxthnd[TKA_MXHAND + 1], npvhnd[TKA_MXHAND + 1];
  int32_t ifrstf, ifrstu, mxhand, iscmpc, mnhfre, nmcmpc, nblmov, nhfree;

  // 3. Console, TAKE and DIVERT units, open text files.
  int32_t lgtrac, llgth, mxline, instd, lines, locur, ifbat, n8pvar;
  int32_t nmtake, mxtake, nmdive, mxdive, machine;
  int64_t linput, lout;
  int64_t itunit[TKA_MXTAKE + 1], idunit[TKA_MXDIVE + 1];
  int64_t lterm;
  int32_t natfileused, natfilefree, nlasttextfile, natfile, natfilesok, mxatfile;
  int32_t natfileeor[TKA_MXATFILE + 1], natfilepos[TKA_MXATFILE + 1];
  int32_t natfilenext[TKA_MXATFILE + 1], natfileprev[TKA_MXATFILE + 1];
  int32_t natfilehands[TKA_MXATFILE + 1], ntextfilestate[TKA_MXATFILE + 1];
  char katfilename[TKA_MXATFILE + 1][512];
  int64_t natfilefp[TKA_MXATFILE + 1];

  // 4. Input line buffer.
  int32_t lenbuf, nbfptr, ndbuf, linenw, linem, linerr, linerm;
  char kline[8];                    // characters still pending from the character source
  char katfilerec[TKA_LINEBUF + 1];  // current record of the included file being read
  int32_t natfileinacom;             // a comment of that file is open

  // 5. Engine parameters: vectors by number and one named field each.
  int32_t ipval[TKA_NPARAMS + 1];
  double dpval[TKA_NPARAMS + 1];
#define TKA_PI(no, NAME, field, def, mn, mx) int32_t field;
#define TKA_PR(no, NAME, field, def, mn, mx) double field;
#define TKA_PH(no, NAME, ifield, dfield) int32_t ifield; double dfield;
#define TKA_PX(no, NAME, field) int32_t field;
#include "engine/tka_params.def"
#undef TKA_PI
#undef TKA_PR
#undef TKA_PH
#undef TKA_PX

  // 6. Database login and the classic row model.
  int32_t nkuid, nkpwd, mxdbs;
  int32_t mpsnam, lastk, lst2;

  // 12. Numeric constants.
  int32_t iwordr, intpdb;
  double finlog, fpmax, fpmaxdiv10;

  // 13. Dates.
  int32_t nxmo, nxda, nxyr, mxglbl;

  // 14. Error context.
  int32_t ierr[6];
  double derr[6];
  int32_t nxfree, maxlf;

  // 15. Solver-library handles and run flags.
  int64_t lapienv, lapimod;
  int32_t isprot;
  logical32 ldoncm;
  double btime;
  int32_t ibdays;
  int64_t nuserfncptr, nuserfnchnd;
  logical32 ldialg;
  int32_t iuser;
  double duser;
  int64_t idbptr;
  int32_t idbslen;
  int64_t ixlptr;
  int32_t jslide, ndummyrow;

  // 16. Solver status and host link.
  int32_t nstatus[17];
  double dstatus[17];
  int64_t ndlldataaddr;

  // 17. Captured error text.
  int32_t nrecord, nrecordlen, nrecordmax;
  char krecord[TKA_NRECORDMAX + 1];
  int32_t lasterror;

  // 18. Model classification.
  int32_t imulti, nqcnnz;
  logical32 lhavedual, lhaveprim;
  int32_t nmodelclass, nfc, nfr;
  logical32 lusecmem;
  int32_t nsolverclass, nvarnomod, nhaveseenavarnomodel;

  // 19. Regeneration check and run counters.
  int32_t nmustregenoptvals[TKA_NMUSTREGEN + 1];
  double dmustregenoptvals[TKA_NMUSTREGEN + 1];
  logical32 lapioptschanged;
  // The user's solver-library settings (APISET): count, heap block of (id, type,
  // value) reals; VARNO.PAR announced in this GO; reformulation switch.
  int32_t napiparams, nhapiparams, noepdivremove;
  logical32 varnoparsig;
  double dobjval, dinfeas, dbestbound;
  int32_t niterations, ninterrupt, ninterrmess, noverflows;

  // 21, 22. Solve nesting and error pointing.
  int32_t nsolvelevel, nhighmark, nlastmark, ncanpoint2errs;

  // 25. Parallel and stochastic data.
  int32_t nparallelint, nruntime, nlasterrcode;
  int32_t nstages, nkillalloutput;

  // Tables kept in heap blocks: every member from tbl_first_ to tbl_last_
  // is a handle, count or capacity that the heap reset clears.
  int32_t tbl_first_;
  int32_t ixinst, ixnptr, numexp, numins, maxins, maxexp, ihnokinpar, ixinstsave;
  int32_t m, n, nint, ncol, numnz, iha;
  int32_t nsets, nstubs, nattrs, npelm, mxsets, lxstub, lastub;
  int32_t nsclr, ksname, kaname, kpname, kvname, krownm;
  int32_t x, rdcost, fx, dprice, nvar, numcon, mxvar, mxcon, nobj, nfix;
  int32_t nvord, nrord, nxplct, nvtype, nrtype;
  int32_t nhpoutops, numoutops, mxoutops, nhoutcells, nmoutcells, mxoutcells;
  int32_t nsubmods, nprocs, nsemic, nsosset, nalldset, nspdist, nlivedist, nccpset;
  int32_t noutlobj, nobjvw, nmultisol, numconvex, nblkrow, nposd;
  int32_t tbl_last_;

  // 26. Line buffers and fixed texts.
  char inline_[TKA_LINEBUF + 1];  // `inline`: the current command line, upper case
  char inlinl[TKA_LINEBUF + 1];
  char kwork[TKA_LINEBUF + 1];
  char kbuf[TKA_KBUF + 1];
  char lptext[TKA_LPTEXT + 1];
  char kfile[TKA_LPTEXT + 1];
  char kuid[128 + 1], kpwd[128 + 1];
  char kconfigfile[TKA_TEXT800 + 1];
  char kfnerr[TKA_TEXT800 + 1];
  char kerrtxt[TKA_TEXT800 + 1];
  char kwery[2], kolon[2], leader[2];
  char koment, keolnm, khstar, kfstop, kquote;
  char krlf[3];

  // 27. Solver log, run clock and the rest.
  logical32 lsolverlog, lpersistsolverlog, lsolverlogconsole;
  int64_t ifpsolverlog;
  char kfsolverlog[TKA_TEXT800 + 1];
  logical32 lsolverpar;
  char kfsolverpar[TKA_TEXT800 + 1];
  double dtimestart, dtimeend, druntime, dtimepause, dtimepausestart;
  int32_t ntimlimsav;
  char kxsolvermod[TKA_TEXT800 + 1];
  int64_t nprteskaobj, nprteskamod;
  double drteskna;
  int32_t nvershown;

  // Run-control flags of this implementation.
  logical32 lscriptend;   // the host script is exhausted
  logical32 lnoecho;      // the next input line is a secret: never echo it
  int32_t nrunabort;      // an engine fault ends the run (set instead of stopping the process)
  int32_t nrunresult;     // host-interface code the run reports (0, or 1002 for a missing END)
  char ktakename[TKA_MXTAKE + 1][TKA_TEXT800 + 1];  // names of the open TAKE files

  // Tables of the compiled and generated model kept in heap blocks (name
  // tables, set-member hashes, variable, row and set columns, instruction
  // pointer tables).  Every member from tb2_first_ to tb2_last_ is a handle,
  // count or capacity that tka_tables_reset (runtime/model_tables.h) clears
  // whenever the heap is laid out anew.
  int32_t tb2_first_;
  // Name hash tables: names handle, count, capacity, hash handle, hash size.
  int32_t mxpelm, ihshprim, mxhshprim;
  int32_t ihshset, mxhshset;
  int32_t mxattr, ihshattr, mxhshattr;
  int32_t mxsclr, ihshsclr, mxhshsclr;
  int32_t nrownm, mxrwnm, ihshrname, mxhshrname;
  int32_t ihsubmodnames, mxsubmods, ihshsubmods, mxhshsubmods;
  int32_t ihsossetnames, mxsosset, ihshsosset, mxhshsosset;
  int32_t ihspdistnames, mxspdist, ihhshspdist, mxhshspdist;
  int32_t ihlivedistnames, mxlivedist, ihhshlivedist, mxhshlivedist;
  int32_t ihccpsetnames, mxccpset, ihshccpset, mxhshccpset;
  int32_t ihprocnames, mxprocs, ihshprocs, mxhshprocs;
  int32_t nprocargnames, ihprocargnames, mxprocargnames, ihshprocargnames, mxhshprocargnames;
  int32_t ihprocnargs, ihprocargnameptr;  // per procedure: argument count, first argument name
  int32_t ihalldsetnames, mxalldset, ihshalldset, mxhshalldset;
  int32_t indxsp, knxstk;  // open loop index names: depth and names block (64 characters each)
  // Set tables (one entry per set) and the per-set member hashes.
  int32_t ndxstb, inxntr, itsdns, inantr, idownr, ihpststb, ihalloc, ihsetcndnptr, ihsetcndinst;
  int32_t ihststb;  // parent sets of every set, in declaration order (ranges by ihpststb)
  int32_t ihsmlist, ihsmnmems, ihsmlistmx, ihsmhash, ihsmhashmx, ihsmnumadded, ihsmaddedvarx,
      ihsmaddedvarxmx;
  int32_t nlookups, ncollisions, nrehashes, ndynamsetmem, ihhsubmsetrefs, ihsubmsetrefsmx;
  // Variable columns.
  int32_t nail, isinte, gslb, gsub, nvspstageorrv, nvrv2livedist, ihvnotdeduced, nvdnvr;
  int32_t lrngci, lrngcd, nvcvar, nvcvarsave, nsclrsave, ihdata, nrtdat, ihinit, nrtint;
  // Row columns and row-name data.
  int32_t ifrmpt, irwptr, nrdnvr, nrnmpt, ncptrs, lenr, ihrowstages, ihrnotdeduced, ihrowrandom;
  int32_t ihblkrow, iframe, nframe, nhrnamedim, ngetrx2, lrngri, lrngrd;
  int32_t nhrnamexbeg, nhrnamex, nmrnamex, mxrnamex;  // index sets of named rows
  // Generated program.
  int32_t nints, numbin, nnvars, ntlvar, nfun, nnl, nlnz, nzero, nnobj, nlcol, ncl;
  int32_t ihisrow, ihjcolfr, ihrhs, iheq, ihslb, ihsub, ihlinnl, ihlinnlv, ihrimobj;
  int32_t nprior, mxnprior, nhpriorvdx, nhpriorval;
  // Special sets, stochastic and the other compiled lists.
  int32_t nhsemicvx, nhsemiclb, nhsemicub, ihsosstype, ihsosscard, ihsosslist, nsosvx;
  int32_t ihalldlow, ihalldup, ihalldlist, ihalldfixed, ihalldflag, nalldvx;
  int32_t ihalldbegset_api, ihallddimension_api, ihalldvx_api;
  int32_t ihccpsetdir, ihccpsetlist, ihccpsetprob, ihccpsetwgt, nccprx, ihccprows;
  int32_t nnosub, ihnosub, ihposdflag, ihposd, nposdeqcon, nposdphantomrows;
  int32_t ihatwriteinst, ihatwriteptr, natwrites, ihprocins, ihprocptr, nprocins, mxprocins;
  int32_t ihsubmoddata, inacalc, nparam, nvacuous, numststb, nloopsopt, natsolveins;
  int32_t natsolvesets, natsolveoutops, nmotstrings, nspdistdata, nlivedistdata, nspcorrelmtx;
  int32_t nspcorrtype, nrandoms, nscenarios, nsceninfeas, ncalcs, lkbestnomorelps;
  int32_t nmswbeststep;  // 1-based multistart run of the best solution, 0 when unknown
  int32_t nblocks;  // row blocks passed to the solver library, block 0 included
  // Stochastic side problems running; the iteration log line's last time (1/100 s),
  // lines since its header and whether the last line was forced.
  logical32 lsolvingsideproblem, lastforced;
  int32_t nlastdisp, iterloglines;
  logical32 lconvex;  // the library classified the quadratic model as convex
  int32_t ndtqm, ndtqmnl, ndtqn, ndtqnnl, ndtqint, ndtqnz, ndtqnznl;
  int32_t ihmsx, ihmsfx, ihmsrdcost, ihmsdprice, ihmsxsteps, ihmsiters, ihmsdobjbnd, ihmsnfeasg,
      ihmsdobjval, ihmsdinfeas, ihmsdualco;
  int32_t ihdbs;  // the open database connection text (idbslen characters)
  // The write list of @WRITE and @WRITEFOR: item types (1 text), 8-byte
  // offsets into the texts or the doubles.
  int32_t ntowrite, nwritecols, ihtowritetyp, ihtowriteoff, ihstrwrite, ihdblwrite;
  int32_t ihspsampsize;  // sample size of each stage (1..nstages + 1), -1 when not set
  // Compiler: open output calls, kind of the last level-1 outline entry, solves run by GO.
  int32_t inwrite, noutllast1type, nsolves;
  int32_t tb2_last_;
  // Model-level values that are not heap tables.
  double dprobscene, dexvobj, dexvpi, dexvwaitandsee, dexvmedianoutcome, dexvmodelinguncertainty;
  logical32 lspsampsize, linterpolate, lsolverrunning;
  // Scalar instruction lists of the generated model (C memory): constraint
  // number of each scalar row, type letters, 0-based starts and lengths by
  // constraint, codes and constants; the objective's piece and direction.
  int64_t ihsclrtka2api, ihsclrtyper, ihsclrbeg, ihsclrlen, ihsclrins, ihsclrconst;
  int32_t isclrobjbeg, isclrobjlen, nsclrobjdir;
  // Fixed rows whose roots are not unique: their count and a heap block of
  // (row, variable) pairs.
  int32_t nnotunq, ihnotunq;
};

// Callback types of the host interface (identical to teska.h).
typedef int (*tka_cbfunc_t)(vxenvteska *env, int location, void *user);
typedef void (*tka_cbfunc_error_t)(vxenvteska *env, void *user, int code, char *text);

struct cbInfo_t {
  int nCBVaribles, nCBIntegerVariables, nCBNonlinearVariables, nCBConstraints;
  int nCBNonlinearConstraints, nCBNonzeroes, nCBNonlinearNonzeroes;
  int nCBIterationCount, nCBBranchCount, nCBBranchActiveCount;
  int nCBSolutionStatus, nCBModelClass, nCBSolverType;
  double dCBInfeasibilities, dCBObjective, dCBIPBound, dCBIPBestObjective;
};

struct vxenvteska {
  tka_type *l;
  int bLogOn;
  void *pcHeap;
  char *pcScript;
  char *pcScriptLoc;
  tka_cbfunc_t pCallbackFunction;
  void *pUserData;
  tka_cbfunc_error_t pCallbackFunctionError;
  tka_cbfunc_error_t pCallbackFunctionError2;
  void *pUserDataError;
  void *pUserDataError2;
  double **ppdUserPointers;
  int nUserPointers;
  int nInterrupt;
  cbInfo_t cbInfo;
};
