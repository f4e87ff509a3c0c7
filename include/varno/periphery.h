/*
 * Environment services used directly by callers: the command-line option
 * scanner and option dictionary, parameter documentation and search, and
 * formatted information lines.
 */
#ifndef VARNO_PERIPHERY_H
#define VARNO_PERIPHERY_H

#include "varno/base.h"

/* getopt-style scanner of an argument vector; the state lives in the
 * environment.  Returns the next option character, '?' on a parse error
 * (the character in question is kept as the environment's optopt), -1 when
 * the options end, 2010 for a NULL environment. */
VX_API int VXgetCLOpt(pVXenv env, int argc, char **argv, const char *optstring);
VX_API int VXgetCLOptArg(pVXenv env, char **optarg);
VX_API int VXgetCLOptInd(pVXenv env, int *optind);

/* Per-environment option dictionary (shared with the script engine).  The
 * getters give -1e30 or NULL for an absent key. */
VX_API int VXsetCLOptKVd(pVXenv env, const char *key, double value);
VX_API double VXgetCLOptKVd(pVXenv env, const char *key);
VX_API int VXsetCLOptKVsz(pVXenv env, const char *key, const char *text);
VX_API const char *VXgetCLOptKVsz(pVXenv env, const char *key);

/* Parameter documentation and search. */
VX_API int VXgetParamCount(pVXenv env, int static_table);
VX_API const char *VXgetParamMacroNamePtr(pVXenv env, int id);
VX_API const char *VXgetParamShortDescPtr(pVXenv env, int id);
/* A negative identifier -k gives the JSON record of parameter k. */
VX_API const char *VXgetParamLongDescPtr(pVXenv env, int id);
VX_API int VXgetParamMacroName(pVXenv env, int id, char *buffer);
VX_API int VXgetParamShortDesc(pVXenv env, int id, char *buffer);
VX_API int VXgetParamLongDesc(pVXenv env, int id, char *buffer);
/* Identifier and type (4 integer, 8 double) of a macro name, also of an
 * outdated one. */
VX_API int VXgetParamMacroID(pVXenv env, const char *name, int *type, int *id);
/* Next parameter, from *start on, whose macro name contains the keyword (or
 * whose identifier is the keyword's number); *id is -1 when none is left. */
VX_API int VXsearchParamHasKeyword(pVXenv env, const char *keyword, int *start, int *id);
VX_API int VXwriteParameterAsciiDoc(pVXenv env, const char *path);

/* One header line and one value line of a model's information items, laid
 * out by a built-in table (kind) or by a format file. */
VX_API int VXgetFormattedInfo(pVXmodel model, const char *path, char *header,
                              char *values, int kind);

#endif /* VARNO_PERIPHERY_H */
