// Parameter documentation: JSON renderings of descriptors, the list of
// tunable parameters, and the C-source export of a descriptor list. The
// exported queries (VXgetParamCount & kin) are declared in
// varno/periphery.h.
#pragma once

#include <cstdio>

#include "clib/base/param_registry.h"

// Outdated macro names and their current names, ending with a NULL pair.
struct par_rename_t {
  const char *old_name;
  const char *new_name;
};
extern const par_rename_t parrenamelist[];

// Copy of text fit for a JSON string (quotes, backslashes and control
// bytes escaped); NULL text gives "". NULL when memory runs out. free() it.
char *json_escape(const char *text);
// Compact JSON record of a descriptor; NULL for NULL or out of memory.
// free() it.
char *gssitem_to_json(const par_list_t *item);
// Pretty JSON record in a per-thread 8192-byte buffer (cut to fit), valid
// until the next pretty rendering of the same thread.
const char *gssitem_to_json_pretty(const par_list_t *item);
// Pretty JSON of the descriptor with identifier id in list; NULL if absent.
const char *VXI_GetJsonPar(par_list_t *list, int n, int id);

// Prints the tunable descriptors among the first n of list on standard
// output; returns 0.
int VXI_PrintParSteps(const par_list_t *list, int n);

// Writes the descriptor list as C source of a descriptor table to path;
// bit 1 of flags ends each line of a long description with "\n".
int vxi_export_stdpar_extension(pVXmodel model, const char *path, par_list_t *list,
                                int flags);
// Writes text as C string literals, one per line of the text.
void vxi_export_stdpar_aux(FILE *file, const char *text, char *scratch, int flags);
