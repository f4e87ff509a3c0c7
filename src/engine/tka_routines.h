// Declarations of the engine's routines, grouped by the unit that defines
// them.  Engine routines take their arguments by reference: the heap and
// the state record first, an error code last.  Texts are fixed-length,
// blank-padded fields unless a routine says it reads up to a NUL.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/tka_state.h"

// ---- host hooks (api/teska_api.cpp) ----
void getcallinput_(int64_t *ppEnv, char *pcText, int32_t *pnLen);
void sigerror_(int64_t *ppEnv, int32_t *pnErrorCode, char *pErrorText);
void statupd_(int64_t *ppEnv, int32_t *pParamIndex, int32_t *pnValue);
void watsupgen_(int64_t *ppEnv, int32_t *nStatus, double *dStatus);  // arrays from element (1)
void nwatsupc_(int64_t *ppEnv, int32_t *nStatus, double *dStatus);
void userinterrupt_(int64_t *ppEnv, int32_t *pnGetOut);
void windoz_();
void sigboxf_(char *pText, int32_t *len);
int32_t getptrnames_(int64_t *ppEnv, int32_t *pnPtrX, int32_t *pnMaxNames, int32_t *pnNCPVAR,
                     char *pcNames, int32_t *pnLoaded, int32_t *pnAvailable);
int32_t getptrvals_(int64_t *ppEnv, int32_t *pnPtrX, int32_t *pnNumVals, double *pdVals);
int32_t putptrvals_(int64_t *ppEnv, int32_t *pnPtrX, int32_t *pnNumVals, double *pdVals);
int32_t putptrset_(int64_t *ppEnv, int32_t *pnPtrX, int32_t *pnBytes, char *pcNames);
void CLEARFP();
void ProcessWindowsEvents();

// ---- state record (tka_init.cpp) ----
void init_(tka_type *l);
void debugmemf_(tka_type *l);

// ---- line input and output (tka_io.cpp) ----
int lprintlf_(tka_type *l, int64_t *pfile, char *text, int32_t textlen, int32_t newline);
int lprint_(tka_type *l, int64_t *pfile, char *text, int32_t len);
// Prints a NUL-terminated text as one line (a copy is handed to lprint_).
void tka_puts(tka_type *l, int64_t *pfile, const char *text);
void ptekod_(tka_type *l, int64_t *pfile, int32_t *code);
void dmpstr_(tka_type *l, const char *text, int32_t *start, int32_t *len, int32_t *ierr);
void lsbpost_(tka_type *l, const char *text);
void setpane0lock2_(tka_type *l, const char *text);
void setpane0unlock_();
// Status-bar hook of a windowed front end (empty here).
void lsbremv_();
void lsbupdt_();
void record_(tka_type *l, int32_t irecord);
void gettxt_(tka_type *l, const char *kprmpt, int32_t nk, char *ktext, int32_t kdim, int32_t *kptr,
             int32_t *klen, int32_t kupsft);
void lunget2_(tka_type *l, int64_t *pfile, int32_t mode);
logical32 paws_(tka_type *l, const char *text, int32_t len);
logical32 markasvarnomodel_(tka_type *l);
void dvrtout_(tka_type *l, const char *pcFile, int32_t *nerr);
void rvrtout_(tka_type *l);

// ---- script-run driver (tka_driver.cpp) ----
int32_t teska_(tka_type *l, int64_t *ndlldata);
// The two banner lines (engine release, solver-library version), each
// followed by an empty line.
void tka_banner(tka_type *l, int64_t *lunit);
// Heap sizing of a run: the words to allocate for a request of `words`,
// probing with `trial` (true when that many words can be had); 0 when not
// even the minimum heap can be had.
int64_t tka_heap_words(int64_t words, bool (*trial)(int64_t words));

// ---- file, string and hash helpers (tka_files.cpp) ----
int64_t fort_fopen_(const char *name, const char *mode, int32_t namelen, int32_t modelen);
int64_t _FOPEN(const char *name, const char *mode);
int _FCLOSE(int64_t *fp);
char *_FGETS(char *buf, int32_t *n, int64_t *fp);
int _FEOF(int64_t *fp);
int _FPUTS(const char *text, int64_t *fp);
int _FPUTSNOLF(const char *text, int64_t *fp);
int _PUTS(const char *text);
int _PUTSNOCR(const char *text);
int _PUTP(const char *text);
int _FEXISTS(const char *name);
int _GETSTARTUPDIR2(char *buf, int32_t *len);
int _STRCMP(const char *a, const char *b);
int _STRICMP(const char *a, const char *b);
int _SPRINTFD(char *target, const char *format, const double *value);
int _SPRINTFS(char *target, const char *format, const char *text);
int32_t strapp_(char *target, const char *source);
void kshift_(char *target, const char *source);
char getkch_(const char *text, int32_t *pos, int32_t *len, char *target);
void heap_char_to_char_(const char *source, int32_t *count, char *target);
void heap_iarr_to_iarr_(const int32_t *source, int32_t *start, int32_t *count, int32_t *target);
void _HASH_FUNK_FC8(const char *name, int32_t *L, int32_t *hash);
void _HASH_FUNK_FI8(const int32_t *values, int32_t *n, int32_t *L, int32_t *hash);
void _HASH_FUNK(const char *name, int32_t *L, int32_t *hash);
void HASH_FUNK_FC(const char *name, int32_t *L, int32_t *hash);
void HASH_FUNK_FI(const int32_t *values, int32_t *n, int32_t *L, int32_t *hash);
void fprime_(int32_t *n, int32_t *p);
int _SAMEFILES(const char *name1, const char *name2, int32_t *err);
int FREMOVE(const char *name);
void _FFLUSHALL();
void _SPLITPATH();
char *_FULLPATH(char *target, const char *relative, int32_t max);
void _FGETSTD(char *buf, int32_t n);

// ---- platform stubs (tka_stubs.cpp) ----
// Hooks of a graphical front end: the model line to show, the interrupt
// button and the solve buttons; they do nothing here.
void gotolf_(int32_t *line);
void setintbutton_(int32_t *i);
void updatesolvebuttons_(logical32 *i1);
logical32 thisistheapi_();
int32_t setteskastabilityflag_();
void getuserfncptr_(int64_t *handle, int64_t *entry);
logical32 chartcreate_(int32_t *h, tka_type *l);
void stsmem_(int64_t *mfree, int64_t *mxmem);
void printb_();
int32_t teskcallbackmipngop_(void *model, void *l, double dobj, double *dprimal);
void storeoptsol_(int32_t *h, tka_type *l, double *dobj, double *dprimal);

// ---- command interpreter (tka_command.cpp) ----
void commnd_(int32_t *h, tka_type *l, int64_t *ndlldata);
// Matches the word at `locur` of `inline`: the command number, 0 for no
// match (error 117) or -1 for an ambiguous word (error 118); `exact` is set
// when an entry's whole word matched.
int32_t tka_match_command(tka_type *l, bool *exact);
// The same over a given upper-case word of `wlen` characters.
int32_t tka_match_word(const char *word, int32_t wlen, bool *exact);

// ---- engine parameters and SET (tka_param.cpp) ----
void setpcom_(int32_t *h, tka_type *l);
void setpam_(tka_type *l, const char *kpnm, int32_t *ival, double *dval, int32_t *nerr);
void resetaparam_(tka_type *l, int32_t *nparam);
void defparam_(tka_type *l);
void loadpvector_(tka_type *l);
void loadpscalar_(tka_type *l);
void getparamx_(tka_type *l, const char *kpnm, int32_t *ipx);
logical32 getxsolver_(int32_t *h, tka_type *l, int32_t *nxsolver, char *kxsolver);
void rettols_(tka_type *l, int32_t *ntols, int32_t *itype, double *dtols, double *dtdef,
              double *dtmin, double *dtmax, int32_t *itols, int32_t *itdef, int32_t *itmin,
              int32_t *itmax);
void rectols_(tka_type *l, int32_t *ntols, double *dtols, int32_t *itols);

// ---- configuration file (tka_config.cpp) ----
void getconfig_(tka_type *l, const char *kstdir, const char *kwkdir, int32_t *maxpath,
                logical32 *lexist, int32_t *nerr);
void getcnf_(tka_type *l, const char *knfile, logical32 *lexist, int32_t *nerr);
void putconfig_(tka_type *l, const char *kstdir, const char *kwkdir, int32_t *maxpath,
                logical32 *lerr);
void ptconf_(tka_type *l, logical32 *lforce, const char *kfname, logical32 *lok);
void mkpath_(const char *kpath, int32_t *maxpath, const char *kfname, char *kout);

// ---- TAKE and DIVERT (tka_takediv.cpp) ----
void dotake_(tka_type *l);
void closetakefiles_(tka_type *l);
void dodive_(tka_type *l, int32_t *iflen, const char *kfilen, const char *kmode, int32_t *nerr);
void dorvrt_(tka_type *l);

// ---- BIP, RANGE, title, text copy (tka_bip.cpp) ----
void getbip_(tka_type *l);
void dorange_(int32_t *h, tka_type *l);
void savet_(int32_t *h, tka_type *l, const char *ktitle, int32_t *itlen, int32_t *nerr);
void printt_(int32_t *h, tka_type *l, int64_t *lunit, int32_t *ihead);
void gettitle_(int32_t *h, tka_type *l, char *ktitle);
void heapstrcpy_(int32_t *h, tka_type *l, int32_t *nhfrom, int32_t *npfrom, int32_t *nhto,
                 int32_t *npto, int32_t *ntomax, int32_t *nerr);

// ---- engine heap (heap.cpp) ----
void setblk_(int32_t *itype, int32_t *size, int32_t *h, tka_type *l, int32_t *handle, int32_t *nerr);
void getblk_(int32_t *itype, int32_t *size, int32_t *h, tka_type *l, int32_t *handle, int32_t *nerr);
void rlsblk_(tka_type *l, int32_t *handle);
void cmpact_(int32_t *h, tka_type *l);
void movblk_(int32_t *h, tka_type *l, int64_t *target, int64_t *source, int64_t *count, int32_t *itype);
void movbdn_(int32_t *h, int64_t *target_last, int64_t *source_last, int64_t *count);
void cloneb_(int32_t *h, tka_type *l, int32_t *hold, int32_t *hnew, int32_t *nerr);
logical32 compb_(int32_t *h, tka_type *l, int32_t *h1, int32_t *h2);
void intmem_(int32_t *h, tka_type *l);
void mem_(tka_type *l);
void dumpmem_(tka_type *l);
void ALLOCHEAP(int64_t maxbytes, int64_t *size, void **address);
void RELEASEHEAP(void *address);
// First word of a handle's block.
inline int32_t *tka_block(int32_t *h, tka_type *l, int32_t handle) { return h + (l->p[handle] - 1); }

// ---- typed access and process memory blocks (heap_access.cpp) ----
void _IGET(const void *base, int32_t *i, int32_t *value);
void _IPUT(void *base, int32_t *i, int32_t *value);
void _I8GET(const void *base, int32_t *i, int64_t *value);
void _I8PUT(void *base, int32_t *i, int64_t *value);
void _DGET(const void *base, int32_t *i, double *value);
void _DPUT(void *base, int32_t *i, double *value);
void _C1GET(const void *base, int32_t *i, char *value);
void _C1PUT(void *base, int32_t *i, char *value);
void _C8GET(const void *base, int32_t *i, char *value8);
void _C8PUT(void *base, int32_t *i, const char *value8);
void rget_(const void *base, int32_t *i, float *value);
void rput_(void *base, int32_t *i, float *value);
void _IGETCM(int64_t *hnd, int32_t *i, int32_t *value);
void _IPUTCM(int64_t *hnd, int32_t *i, int32_t *value);
void _I8GETCM(int64_t *hnd, int32_t *i, int64_t *value);
void _I8PUTCM(int64_t *hnd, int32_t *i, int64_t *value);
void _DGETCM(int64_t *hnd, int32_t *i, double *value);
void _DPUTCM(int64_t *hnd, int32_t *i, double *value);
void _C1GETCM(int64_t *hnd, int32_t *i, char *value);
void _C1PUTCM(int64_t *hnd, int32_t *i, char *value);
void setblkcm_(int32_t *itype, int32_t *size, int64_t *hnd, int32_t *nerr);
void rlsblkcm_(int64_t *hnd);
int _FVXMALLOC(void **address, int64_t *bytes);
void _FVXFREE(void **address);
void _GETPTR(const void *array, int64_t *address);
void _ADDTOPTR(int64_t *address, int32_t *increment, int64_t *out);
void idoub_(int32_t *capacity);
logical32 ldoub_(int32_t *capacity, int32_t *needed);
void _DEBUGMEM(tka_type *l);

// ---- text conversion and sorting (textconv.cpp) ----
int FLOAT2TXT(const double *value, char *text);
int _DOUBLE2TXT(const double *value, char *text);
void _INT2TXTC(const int32_t *value, char *text, int32_t *len);
void _APPINTTOSTR(char *text, const int32_t *value);
void _APPVERTOSTR(char *text, int32_t *a, int32_t *b, int32_t *c, int32_t *d, const char *date);
void _APPVERTOSTR2(char *text, int32_t *a, int32_t *b, int32_t *c, const char *date);
void _ERRMESS234(const int32_t *count, const double *value, char *text);
int _FGETENV(const char *name, char *buffer, int32_t *buflen);
void BREAKP();
int _SORTIT(int32_t *rows, int32_t *cols, const double *data, double *order);
int _SORTITSTR(int32_t *rows, int32_t *cols, const char *cells, double *order);
int _SORTTEXTNUM(const char *keys, int32_t *count, double *ranks);
void XSP_nqsort_DI(double *values, int32_t *keys, int32_t n);
void qsort3(int32_t *count, int32_t *order, const double *values);

// ---- calendar arithmetic (calendar.cpp) ----
logical32 ymd2stm_(tka_type *l, int32_t *year, int32_t *month, int32_t *day, int32_t *hour,
                   int32_t *minute, double *seconds, double *stm);
logical32 stm2dmy_(tka_type *l, double *stm, int32_t *year, int32_t *month, int32_t *day,
                   int32_t *hour, int32_t *minute, double *seconds, int32_t *dow);
double stmnow_(tka_type *l);
void droundtime_(int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute,
                 double *seconds);
double droundseconds_(double *seconds);
void dmy2d_(int32_t *day, int32_t *month, int32_t *year, int32_t *dayno, int32_t *dow);
void d2dmy_(int32_t *dayno, int32_t *day, int32_t *month, int32_t *year);
double ymd2stm2_(int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute,
                 double *seconds);
logical32 stm2dmy2_(double *hours, int32_t *year, int32_t *month, int32_t *day, int32_t *hour,
                    int32_t *minute, double *seconds, int32_t *dow);

// ---- model text copies and the run clock (runclock.cpp) ----
void savmod_(int32_t *h, tka_type *l, int32_t *ihmsav, int32_t *isvlen);
logical32 compare_(int32_t *h, tka_type *l, int32_t *ihmsav, int32_t *isvlen);
void tstopt_(int32_t *h, tka_type *l, logical32 *isopt);
int32_t getime_(int32_t *cputim);
void cumtim_(double *dtime);
void lsgtdt_(int32_t *idays);
void clockinit_(tka_type *l);
void clockstart_(tka_type *l);
void clockrestart_(tka_type *l);
void clockstop_(tka_type *l);
double clockgetruntime_(tka_type *l);
// True when TIMLIM > 0 and the whole seconds of run time have reached it.
logical32 timeout_(tka_type *l);
void clockpausestart_(tka_type *l);
void clockpausestop_(tka_type *l);

// ---- command-line cursor, prompts and PAUSE (cursor.cpp) ----
void getrsp_(tka_type *l, const char *kprmpt, int32_t nk);
void nxchar_(tka_type *l);
void nxblnk_(tka_type *l, logical32 flgcur);
void read1r_(tka_type *l, int32_t *irj);
void read2h_(int32_t *h, tka_type *l, int32_t *ir1, int32_t *ir2);
void ushift_(char *karray, int32_t *kount, char *korig);
void pause_(int32_t *h, tka_type *l);

// ---- text-file slots (textfiles.cpp) ----
void initfi_(tka_type *l);
int32_t addfiletolist_(tka_type *l, const char *kname, int64_t *fp);
int32_t isfileopen_(tka_type *l, const char *kname);
void removefilefromlist_(tka_type *l, int32_t *islot);
void shutfi_(tka_type *l, int32_t *nstop);

// ---- model text loading and the auto-run file (modelload.cpp) ----
void loadmodel_(int32_t *h, tka_type *l, const char *text, int32_t *length);
void mcomp_(int32_t *h, tka_type *l, const char *text, int32_t *length, int32_t *ihtext,
            int32_t *ihstarts, int32_t *nlines, logical32 *same);
void nchold_(int32_t *h, tka_type *l, int32_t *ihtext, int32_t *ihstarts, int32_t *nlines,
             int32_t *line, int32_t *pos, char *ch);
void nchnew_(const char *text, int32_t *length, int32_t *pos, char *ch);
void autolg_(tka_type *l);

// ---- model text store (modeltext/getmod.cpp) ----
void getmod_(int32_t *h, tka_type *l, int32_t *ixtend, int32_t *isprot, int32_t *maxpw,
             int32_t *varnomod, logical32 *l1line, char *kpassw, int32_t *nlenpw);
// Command-line number and sign scanners (modeltext/scan.cpp).
void txt2nm_(tka_type *l, const char *text, int32_t *cursor, int32_t *len, int32_t *nerr,
             double *value);
void getnum_(tka_type *l, int32_t *noluck, double *coef);
void getsgn_(tka_type *l, double *sval);
void lstcat_(tka_type *l, int64_t *lunit, int32_t justkt);
// The next non-blank character of the command line after locur (a blank
// at the end of the line, locur then llgth + 1).
void getch_(tka_type *l, char *kch);
// A switch "/X" or "-X" (optional number after it) among the nswtch letters
// kswtch: idswt its place, 0 at the end of the line or when its number is
// missing, -1 (cursor kept) for anything else.
void getswt_(int32_t *h, tka_type *l, const char *kline, int32_t *locur, int32_t *llgth, const char *kswtch,
             const int32_t *isval, int32_t *nswtch, int32_t *idswt, double *sval);
// Prompts for the open values of the data (isection 1) or initialisation
// section, or for one variable's; nerr 1 after an empty answer.
void getrti_(int32_t *h, tka_type *l, int32_t *isection, int32_t *nerr);
void getrtv_(int32_t *h, tka_type *l, int32_t *indx, int32_t *isection, int32_t *nerr);
// Name of set / attribute i (nbytes 0 when there is none).
void getsetname_(int32_t *h, tka_type *l, int32_t *i, char *ksetnam, int32_t *nbytes);
void gtattr_(int32_t *h, tka_type *l, int32_t *i, char *katnam, int32_t *nbytes);
// Whether a generator option that forces a new generation changed since
// savecriticalgenopts_ recorded them.
logical32 criticalgenoptschanged_(tka_type *l);
void savecriticalgenopts_(int32_t *h, tka_type *l);

// ---- error catalogue (errors/errmsh.cpp) ----
void errmsh_(int32_t *h, tka_type *l, int32_t *ic);
// errmsh_ for callers that hold no heap.
void tka_error(tka_type *l, int32_t code);
// Prints the model line holding buffer position nbferr of the compiler's
// text buffer with a caret under that position, and records its line in
// linerr; nothing while the model is hidden or no compile is running.
void pt2err_(tka_type *l, int64_t *leout, int32_t *nbferr);
// The model line of a position of the compiler's text buffer.
int32_t nbuff2linenumber_(tka_type *l, int32_t *nbufptr);
// Helpers that fill the error context texts (blank-padded to 800).
void tka_set_text800(char *field, const char *text, int32_t len);

// ---- solver-library wrappers (solver/varno_calls.cpp) ----
void _FVXGETVERSIONINFO(char *version, char *build);
void _FVXDELETEMODEL(int64_t *model);
int _FVXGETERRORMESSAGE(int64_t *env, int32_t *code, char *text);
void _FVXDATESETBASEDATE(int32_t *year, int32_t *month, int32_t *day);
int _FVXDATEDIFFSECS(int32_t *y1, int32_t *mo1, int32_t *d1, int32_t *h1, int32_t *mi1, double *s1,
                     int32_t *y2, int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2, double *s2,
                     double *diff);
int _FVXDATEYMDHMS(double *secs, int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi,
                   double *s, int32_t *y2, int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2,
                   double *s2, int32_t *wd2);
void _FVXDATETODAY(int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi, double *s,
                   int32_t *wd);
int _FVXDATEISLEAPYEAR(int32_t *year);
int _FVXGETDIMENSIONS(int64_t *pModel, int32_t *pnVars, int32_t *pnCons, int32_t *pnAnnz,
                      int32_t *pnQCnnz, int32_t *pnConennz, int32_t *pnNLConstNonz,
                      int32_t *pnNLObjNonz, int32_t *pnVarnamelen, int32_t *pnConNameLen,
                      int32_t *pnConeNameLen);
// Installs the callback whose address is in *ppTeskCallback (0 removes it)
// with the user data whose address is in *ppData.
int _FVXSETCALLBACK(int64_t *ppModel, int64_t *ppTeskCallback, int64_t *ppData);
int _FVXWRITEMODELPARAMETER(int64_t *ppModel, const char *pcFile);
int _FVXGETINFOI(int64_t *ppModel, int32_t *pnQuery, int32_t *pnValue);
int _FVXGETINFOD(int64_t *ppModel, int32_t *pnQuery, double *pdValue);
int _FVXOPTIMIZE(int64_t *pModel, int32_t *pnSolverMethod, int32_t *pnStatus);
int _FVXSETENVINTPARAMETER(int64_t *ppEnv, int32_t *pnParamIndex, int32_t *pnParamValue);
int _FVXSETMODELINTPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, int32_t *pnParamValue);
int _FVXSETMODELDOUPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, double *pdParamValue);
int _FVXSETMODELSTOCINTPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, int32_t *pnParamValue);
int _FVXSETMODELSTOCDOUPARAMETER(int64_t *ppModel, int32_t *pnParamIndex, double *pdParamValue);
// The variable bounds of the model (VXgetLPData for the bounds only).
int _FVXGETLPBOUNDS(int64_t *ppModel, double *pdL, double *pdU);
// Searches an irreducible infeasible set at level *pnLevel and fetches it,
// also after the search stopped at a limit or an interrupt (2016, 2017,
// 2023); any other failure of the search is returned at once.
int _FVXFINDIIS(int64_t *pModel, int32_t *pnSufRows, int32_t *pnIISRows, int32_t *paiCons,
                int32_t *pnSufCols, int32_t *pnIISCols, int32_t *paiCols, int32_t *paiBnds,
                int32_t *pnLevel);
// Searches an irreducible unbounded set and fetches it when the search succeeded.
int _FVXFINDIUS(int64_t *pModel, int32_t *pnSufCols, int32_t *pnIISCols, int32_t *paiCols,
                int32_t *pnLevel);
// The property stored for row *pnRow (-1 the objective) of the model.
int _FVXGETCONSTRAINTPROPERTY(int64_t *pModel, int32_t *pnRow, int32_t *pnType);

// ---- reading model files and loaded models back (solver/varno_readback.cpp) ----
int _FVXREADMPSFILE(int64_t *pModel, const char *pszFile, int32_t *pnFormat);
int _FVXREADLPFILE(int64_t *pModel, const char *pszFile);
int _FVXREADMPIFILE(int64_t *pModel, const char *pszFile);
// Sets the model title only.
int _FVXLOADNAMEDATATTL(int64_t *pModel, const char *pszTitle);
int _FVXGETFILEERROR(int64_t *pModel, int32_t *pnLine, char *pszText);
int _FVXGETLPDATA(int64_t *pModel, int32_t *pnObjSense, double *pdObjConst, double *padC,
                  double *padB, char *pachConTypes, int32_t *paiAcols, int32_t *panAcols,
                  double *padAcoef, int32_t *paiArows, double *padL, double *padU);
// Objective direction, constant and dense coefficients only.
int _FVXGETOBJECTIVEDATA(int64_t *pModel, int32_t *pnObjSense, double *pdObjConst, double *padC);
int _FVXGETVARTYPE(int64_t *pModel, char *pachVarTypes);
// Names packed without terminators with cumulative ends; 9001 when the
// dimensions cannot be read, 9002 when work memory is lacking.
int _FVXGETNAMEDATA(int64_t *pModel, char *pszTitle, char *pszObjName, char *pszRhsName,
                    char *pszRngName, char *pszBndName, int32_t *panConNameEnd,
                    char *pachConNames, int32_t *panVarNameEnd, char *pachVarNames);
int _FVXGETCONSTRAINTDATAI(int64_t *pModel, int32_t *pnRow, char *pchType, char *pchIsNlp,
                           double *pdB);
int _FVXGETLPCONSTRAINTNZCOUNT(int64_t *pModel, int32_t *pnRow, int32_t *pnNnz);
int _FVXGETLPCONSTRAINTDATAI(int64_t *pModel, int32_t *pnRow, char *pchType, double *pdB,
                             int32_t *pnNnz, int32_t *paiVar, double *padCoef);
int _FVXGETQCDATAI(int64_t *pModel, int32_t *pnRow, int32_t *pnQ, int32_t *paiC1, int32_t *paiC2,
                   double *padQ);
// A member count of 0 asks for the type and count only.
int _FVXGETCONEDATAI(int64_t *pModel, int32_t *pnCone, char *pchType, int32_t *pnNnz,
                     int32_t *paiCols);
int _FVXGETCONENAMEI(int64_t *pModel, int32_t *pnCone, char *pszName);
int _FVXGETSEMICONTCOUNT(int64_t *pModel, int32_t *pnSC);
int _FVXGETSEMICONTDATA(int64_t *pModel, int32_t *pnSC, int32_t *paiVars, double *padL,
                        double *padU);
int _FVXGETSETSDATACOUNTS(int64_t *pModel, int32_t *pnSets, int32_t *pnNnz);
int _FVXGETSETSDATA(int64_t *pModel, int32_t *pnSets, int32_t *pnNnz, char *pachTypes,
                    int32_t *paiCard, int32_t *paiSize, int32_t *paiBeg, int32_t *paiCols);
int _FVXGETINSTRUCT(int64_t *pModel, int32_t *panCode, double *padNum, int32_t *pnObjBeg,
                    int32_t *pnObjLen, int32_t *panConBeg, int32_t *panConLen);
int _FVXGETVARIABLEBOUNDS(int64_t *pModel, double *pdL, double *pdU);
int _FVXGETVARIABLETYPES(int64_t *pModel, char *pachVarTypes);
// Counts of the all-different sets and their members; -1 when its own work
// memory cannot be had.
int _FVXGETALLDIFFDATACOUNT(int64_t *pModel, int32_t *pnSets, int32_t *pnNnz);
int _FVXGETALLDIFFDATA(int64_t *pModel, int32_t *pnSets, int32_t *paiSize, int32_t *paiL,
                       int32_t *paiU, int32_t *paiBeg, int32_t *paiCols);
// A column-block argument holding -1 asks for no column blocks.
int _FVXGETBLOCKSTRUCTURE(int64_t *pModel, int32_t *pnBlock, int32_t *panRblock,
                          int32_t *panCblock, int32_t *pnType);
// Removes an existing file of that name, then writes it.
int _FVXWRITEMPSFILE(int64_t *pModel, const char *pszFile, int32_t *pnFormat);
int _FVXWRITEMPIFILE(int64_t *pModel, const char *pszFile);
// The LP form is not written through the library: 2029.
int _FVXWRITELPFILE(int64_t *pModel, const char *pszFile);
int _FVXWRITESMPSFILE(int64_t *pModel, const char *pszCore, const char *pszTime,
                      const char *pszStoc, int32_t *pnFormat);
int _FVXWRITESMPIFILE(int64_t *pModel, const char *pszCore, const char *pszTime,
                      const char *pszStoc);
// Row and column names only.
int _FVXLOADNAMEDATA(int64_t *pModel, char **paszConNames, char **paszVarNames);

// ---- neighbouring services not built yet (services_stubs.cpp) ----
size_t sizeoftkatype_();
int32_t deletevarno_(tka_type *l);
void resetsolverstatus_(tka_type *l);
void blankl_(tka_type *l, int64_t *lunit, int32_t count);
void duincm_(tka_type *l, logical32 flag);
void closesolverlog_(tka_type *l);
logical32 savesolverparfile_(tka_type *l, const char *name);
// Solve request of mode igog2 for the submodels isubm(1..nsubm) (all when
// nsubm is 0); true when the model was generated.  lresetsolvetime true
// starts the run clock afresh.
logical32 solver_(int32_t *h, tka_type *l, int32_t *igog2, int32_t *nsubm, int32_t *isubm,
                  int32_t *ibrowser, int32_t *isceneornblocks, const char *kfilesmps,
                  logical32 *lresetsolvetime);
// Sets nfeasg and status word 1 from the last solve; the error code of the
// status query.
int32_t setmodelstatus_(tka_type *l);
// The status item of the solve route of model imodel (12 when the query fails).
int32_t getmodelstatus_(tka_type *l, int64_t *imodel, int32_t *imodstatus);
// Records the final status and objective of a solve and reports to the host.
void updatefinalsolutionstatus_(tka_type *l);
// Iteration and time limits of the solver-library model; ldebug true lifts
// every limit but those of the infeasibility analysis.
void passrunlimitstoapi_(tka_type *l, logical32 *ldebug);
void passparamstoapi_(tka_type *l);
void passapisetparams_(int32_t *h, tka_type *l);
// Lists the user's solver-library settings on the terminal unit.
void dispapiparams_(int32_t *h, tka_type *l);
// Progress callback of a solve: status into the status block, host report,
// stop request (non-zero) when the host or the race asks for one.
int teskcallbacksolve_(struct VXmodel *model, int nloc, void *l);
void resultsummary_(int32_t *h, tka_type *l);
void setapicom_(int32_t *h, tka_type *l);
void dosolverpar_(int32_t *h, tka_type *l);
int32_t strlen0_(const char *text, int32_t len);
void outsol_(int32_t *h, tka_type *l, logical32 all, const char *name, int32_t nlen,
             const char *name2, int32_t nlen2, logical32 warn, logical32 chart);
void range_(int32_t *h, tka_type *l);
void printheaderver_(int32_t *h, tka_type *l);
void altbos_(int32_t *h, tka_type *l);
int32_t getvarprimal_(tka_type *l, const char *name, double *value);
// Writes linen right-aligned in numlen characters and a closing bracket.
void prtlnm_(tka_type *l, int32_t *linen, int32_t *numlen, char *khline);
void look2_(int32_t *h, tka_type *l, int32_t ibeg, int32_t iend, int32_t nprotk,
            const char *kpswrd, logical32 lsave, logical32 ltruncate, logical32 linenos,
            int32_t nlead);
void deline_(int32_t *h, tka_type *l, int32_t l1, int32_t l2);
void blwfshsave_(int32_t *h, tka_type *l, const char *pw, int32_t pwlen, int32_t *nerr);
// Replaces the lines from icryptlbeg on (hidden-model digits) by the clear
// text they encode and returns the password stored with it (56 characters,
// blank-padded) and its length; nerr 0, 1 memory lacking, 3 not hidden text.
void blwfshdecrypt_(int32_t *h, tka_type *l, int32_t *icryptlbeg, char *kpassw, int32_t *nlenpw,
                    int32_t *nerr);
void dormpfile_(int32_t *h, tka_type *l, int32_t ftype, int32_t formatted);
// Prints generated row irow (1..m) in the language's syntax on the output
// unit; nerr 0, or 1 memory, 2 solver library, 3 system memory, 4 an
// unsupported instruction, 5 an expression too complex.
void displaygeneratedrow_(int32_t *h, tka_type *l, int32_t *irow, int32_t *nerr);
void setvarnomod_(tka_type *l, int32_t flag);
void rlscompandgen_(int32_t *h, tka_type *l);
void freesort_(int32_t *h, tka_type *l);
void clrdbs_(tka_type *l);
void freelibrary_();
void tka_release_rlink(tka_type *l);
