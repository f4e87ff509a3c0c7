// Typed allocation helpers used by every module of the library, and a
// re-entrant string tokenizer.
//
// Every helper takes the address of the caller's pointer slot, an element
// count and the caller's source file and line (accepted for diagnostics,
// not recorded). They return 0 or VXERR_OUT_OF_MEMORY (2001).
//   - count 0: the slot receives NULL and the call succeeds (the Realloc
//     members free the old block first);
//   - a Realloc on a NULL slot allocates;
//   - blocks are plain malloc blocks: release them with free().
// A count with all bits set (a negative count converted to unsigned) is
// refused with 2001 and leaves the slot untouched.
#pragma once

#include <cstddef>
#include <cstdint>

using vx_count_t = std::uint64_t;

int CharCalloc(char **slot, vx_count_t count, const char *file, int line);
int CharMalloc(char **slot, vx_count_t count, const char *file, int line);
int CharRealloc(char **slot, vx_count_t count, const char *file, int line);

int CharPtrCalloc(char ***slot, vx_count_t count, const char *file, int line);
int CharPtrMalloc(char ***slot, vx_count_t count, const char *file, int line);
int CharPtrRealloc(char ***slot, vx_count_t count, const char *file, int line);
int CharPtrPtrMalloc(char ****slot, vx_count_t count, const char *file, int line);

// The slot holds an array of pointers into a text block whose first entry is
// the block's start. After the block has moved to new_block, builds the array
// anew with new_count entries, each of the first min(old,new) entries keeping
// its offset from the start of the block. Entries beyond are undefined.
int PACharPtrRealloc(char ***slot, char *new_block, vx_count_t old_count,
                     vx_count_t new_count, const char *file, int line);

int DoubleCalloc(double **slot, vx_count_t count, const char *file, int line);
int DoubleMalloc(double **slot, vx_count_t count, const char *file, int line);
int DoubleRealloc(double **slot, vx_count_t count, const char *file, int line);
int DoublePtrMalloc(double ***slot, vx_count_t count, const char *file, int line);
int DoublePtrRealloc(double ***slot, vx_count_t count, const char *file, int line);
int DoublePtrPtrMalloc(double ****slot, vx_count_t count, const char *file, int line);

int IntCalloc(int **slot, vx_count_t count, const char *file, int line);
int IntMalloc(int **slot, vx_count_t count, const char *file, int line);
int IntRealloc(int **slot, vx_count_t count, const char *file, int line);
int IntPtrMalloc(int ***slot, vx_count_t count, const char *file, int line);
int IntPtrRealloc(int ***slot, vx_count_t count, const char *file, int line);
int IntPtrPtrMalloc(int ****slot, vx_count_t count, const char *file, int line);

int VXIIntPtrCalloc(int ***slot, vx_count_t count);
int VXIIntPtrMalloc(int ***slot, vx_count_t count);
int VXIIntPtrRealloc(int ***slot, vx_count_t count);

// Re-entrant tokenizer: returns the next token of text (or of the position
// kept in *save when text is NULL), NULL when only delimiters remain.
char *VX_strtok_r(char *text, const char *delimiters, char **save);
