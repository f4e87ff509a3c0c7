/* Model files: MPS (fixed and free, plain or gzip), LP format and the
 * native text format (".vtx"). Readers fill an empty model; writers read a
 * loaded one. After a failed read VXgetFileError names the line. */
#ifndef VARNO_FILES_H
#define VARNO_FILES_H
#include "varno/base.h"

/* MPS format codes. */
#define VX_MPS_FREE            0
#define VX_MPS_FIXED           1
#define VX_MPS_FREE_BINDEFAULT  2
#define VX_MPS_FIXED_BINDEFAULT 3

/* Reads an MPS file into an empty model (format: one of VX_MPS_*). */
VX_API int VXreadMPSFile(pVXmodel model, const char *path, int format);
/* As VXreadMPSFile; objindex selects the N row that becomes the objective,
 * keepfree keeps the other N rows as free constraint rows. */
VX_API int VXreadMPSFileFR(pVXmodel model, const char *path, int format, int objindex,
                           int keepfree);
/* Writes a loaded model as an MPS file (0 and 2 free form, 1 and 3 fixed). */
VX_API int VXwriteMPSFile(pVXmodel model, const char *path, int format);

/* Reads an LP-format file, or LP-format text of the given length. */
VX_API int VXreadLPFile(pVXmodel model, const char *path);
VX_API int VXreadLPStream(pVXmodel model, const char *text, int length);

/* Reads and writes the native text format. */
VX_API int VXreadVARNOFile(pVXmodel model, const char *path);
VX_API int VXreadVARNOStream(pVXmodel model, const char *text, int length);
VX_API int VXwriteVARNOFile(pVXmodel model, const char *path);
/* Writes the explicit dual of a linear program in the native format; with
 * sense 1 its objective coefficients are negated. */
VX_API int VXwriteDualVARNOFile(pVXmodel model, const char *path, int sense);

#endif
