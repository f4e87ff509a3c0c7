// Line input of the MPS reader: a block-buffered line reader over a plain
// file or a compressed stream that skips blank and comment lines, the
// splitter of fixed-column lines into fields, the numeric field check, and
// small text helpers shared with other parts of the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "varno.h"

constexpr int MPS_BLOCK_SIZE = 2621440;  // 320 x 8192 bytes
constexpr int MPS_LINE_TEXT = 256;

// Source of bytes for the line reader: returns the number of bytes placed in
// buf (0 at the end of the input or on a read error).
typedef long (*mps_read_fn)(void *ctx, char *buf, long size);

struct mps_linebuf_t {
  char *buffer;      // MPS_BLOCK_SIZE + 2 bytes
  char *cursor;      // line end of the line last delivered; NULL when exhausted
  long count;        // bytes of the block in the buffer
  long next_offset;  // offset after the current line's line end
  long line_offset;  // offset of the current line's first byte
  int32_t line_number;
  int gzip;
  int at_eof;        // the source reported its end
  mps_read_fn read;
  void *ctx;
};

struct mps_line_t {
  char text[MPS_LINE_TEXT];
  char *start;     // first byte of the line inside the block buffer
  int64_t length;  // bytes without the line end
  char *slot[7];   // slot[0] .. slot[6] are fields 1 .. 7
  int count;
};

// Sets up a line buffer over a byte source; 2001 when the block cannot be
// allocated. mps_linebuf_free releases it.
int mps_linebuf_init(mps_linebuf_t *lb, mps_read_fn read, void *ctx, int gzip);
void mps_linebuf_free(mps_linebuf_t *lb);

// Delivers the next line that is neither blank nor a comment ("*" in column
// 1). Afterwards lb->cursor is NULL when the input is exhausted. Always 0.
int VXI_GetLineSrc(mps_linebuf_t *lb, mps_line_t *line);
// The same over a plain C stream.
int VXI_GetLine(FILE *file, mps_linebuf_t *lb, mps_line_t *line);
// The same over a stream of the byte-stream layer (plain or gzip).
struct vxs_stream_t;
struct mps_stream_src_t {
  pVXenv env;
  vxs_stream_t *s;
};
// Byte source over a stream of the byte-stream layer (ctx: mps_stream_src_t).
long mps_stream_read(void *ctx, char *buf, long size);
int VXI_GetLineGz(pVXenv env, vxs_stream_t *stream, mps_linebuf_t *lb, mps_line_t *line);

// Splits the current line into the six fixed MPS fields.
int VXI_GetFormattedTokens(mps_line_t *line);

// 0 when text may hold a number (NULL and "" included), 2003 otherwise.
int VXI_IsNumber(const char *text);

// strcmp / strncmp that give -1 when either text is NULL.
int VXstrcmp(const char *a, const char *b);
int VXstrncmp(const char *a, const char *b, size_t n);

// Trims white space at both ends in place; returns text.
char *VXI_strtrim(char *text);
// A new text with every s2 in s1 replaced by s3 (caller frees when it
// differs from s1), s1 itself when nothing is replaced, NULL on overflow,
// missing arguments or exhausted memory.
char *VXI_strrep(char *s1, const char *s2, const char *s3);
// 1 when the file's status can be read.
int VXI_IsFileExist(const char *path);
// Copies path into dst with its extension replaced by (or set to) ext.
void vxi_strcpy_newext(char *dst, const char *path, const char *ext);
