// Message table of the error codes: built-in texts, the message file
// "vxerr.txt" and the table held by the environment. The public queries
// VXgetErrorMessage and VXgetFileError are declared in varno/errors.h.
#pragma once

#include <sys/stat.h>

#include "varno.h"

// Slots of the table, one per code 0 .. VXERR_LAST_ERROR.
constexpr int VX_ERRMSG_SLOTS = VXERR_LAST_ERROR + 1;

// Builds a table into the four out-parameters: the built-in texts, then the
// entries of the message file at path when it exists (each replaces the text
// of the code written in it). Returns 0 or 2001; on failure the
// out-parameters are NULL and 0.
int VXsetErrorMessages(int *capacity, int *used, int **offsets, char **pool, const char *path);
// Same, into the environment's table (errmsg_* fields), replacing the table
// it held (which must be NULL or built by these functions).
int VXsetErrorMessages(pVXenv env, const char *path);

// Reads the message file at path (size from status) into the table. Returns
// 0 when read (also with no entry), -1 when it cannot be opened or is not a
// regular file, or 2001.
int VXreadMessageFile(const char *path, const struct stat *status, int *offsets, char **pool,
                      int *capacity, int *used);
// Stores the built-in texts. Returns 0 or 2001.
int VXloadDefaultMessages(int *capacity, int *used, int *offsets, char **pool);
// Appends text as the text of code. Returns 0 or 2001 (table unchanged).
int check_buf_len(char **pool, int *offsets, int *capacity, const char *text, int *used, int code);

// Built-in text of a code, NULL when it has none or is outside the range.
const char *vxi_builtin_error_text(int code);
