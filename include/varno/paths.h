/*
 * Path splitting and bit-mask updates of integer parameters.
 *
 * The path outputs are caller buffers of at least 255 bytes each
 * (VX_MAX_PATH_OUTPUT); longer parts are truncated to 254 characters.
 */
#ifndef VARNO_PATHS_H
#define VARNO_PATHS_H
#include "varno/base.h"

#define VX_MAX_PATH_OUTPUT 255

/* Splits path into the file name, the folder and the lower-case name of the
 * innermost folder ("." when the path has no separator). NULL outputs are
 * skipped. Returns 0, or 2010 when path or filename is NULL. */
VX_API int VXbreakPathName(const char *path, char *foldername, char *filename, char *folder);
/* Splits path into the lower-case folder and the file name; does nothing
 * when any argument is NULL. */
VX_API void VXbreakFullPathName(const char *path, char *folder, char *filename);
/* Sets (on) or clears (off) bits of an integer parameter of the model. */
VX_API int VXupdate_bitmask_on(pVXmodel model, int param, int bits);
VX_API int VXupdate_bitmask_off(pVXmodel model, int param, int bits);

#endif /* VARNO_PATHS_H */
