// Buffered byte stream over a plain file (stdio), a gzip file (name ending in
// ".gz", zlib), a standard stream or the null device. Used by the model file
// readers and writers. The text of the last error is kept in the
// environment's stream_error; callers turn a failure into their error code.
//
// Misuse (reading an output stream, writing an input stream, a count <= 0, an
// unknown mode) never ends the process: it is reported like an I/O error
// (return value, flag VXS_IOERR, text in stream_error).
#pragma once

#include "varno.h"

constexpr int VXS_BUFFER_SIZE = 8192;

// Stream flag bits.
constexpr int VXS_NULLDEV = 1;    // null device: reads nothing, discards writes
constexpr int VXS_STDSTREAM = 2;  // standard input, output or error: never closed
constexpr int VXS_GZIP = 4;       // gzip file
constexpr int VXS_OUTPUT = 8;     // output stream
constexpr int VXS_EOF = 16;       // end of data reached
constexpr int VXS_IOERR = 32;     // an I/O error occurred

struct vxs_stream_t {
  char *buffer;  // VXS_BUFFER_SIZE bytes, owned by the stream
  int capacity;  // always VXS_BUFFER_SIZE
  char *cursor;  // input: next unread byte; output: next free byte
  int count;     // input: unread bytes from cursor on; output: bytes waiting
  int flags;
  void *handle;  // FILE*, gzFile, or NULL for the null device
};

// Opens path with mode "r", "rb" (input) or "w", "wb", "a", "ab" (output).
// "/dev/null" is the null device; "/dev/stdin", "/dev/stdout", "/dev/stderr"
// the standard streams. NULL on failure, with the text in stream_error.
vxs_stream_t *vxs_fopen(pVXenv env, const char *path, const char *mode);
// Reads up to count bytes: bytes stored (fewer only at the end of the data),
// 0 at the end (sets VXS_EOF), -1 on an error.
int vxs_fread(pVXenv env, vxs_stream_t *s, void *data, int count);
// Next byte as 0..255, -1 at the end or on an error.
int vxs_getc(pVXenv env, vxs_stream_t *s);
// Reads one line (with its newline) of at most size-1 bytes into line.
// Returns the address of the line's terminating NUL, or NULL when nothing
// was read (end of data or error; line is then empty). A last line without
// a newline is returned like any other line.
char *vxs_fgets(pVXenv env, char *line, int size, vxs_stream_t *s);
// Writes count bytes: count, or -1 on an error.
int vxs_fwrite(pVXenv env, vxs_stream_t *s, const void *data, int count);
// Writes a printf-formatted text: bytes written, 0 for an empty text, -1 on
// an error.
int vxs_format(pVXenv env, vxs_stream_t *s, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// Back to the start of the data (waiting output is written first). The end
// and error flags stay.
void vxs_rewind(vxs_stream_t *s);
// VXS_EOF once the end was reached, else 0.
int vxs_feof(vxs_stream_t *s);
// VXS_IOERR once an I/O error occurred, else 0.
int vxs_ioerr(vxs_stream_t *s);
// Writes waiting output, closes the file (not a standard stream) and frees
// the stream. 0, or -1 when writing or closing failed.
int vxs_fclose(pVXenv env, vxs_stream_t *s);
// Stores text (at most 1023 characters, without a trailing newline) as the
// environment's last stream error.
void vxs_errmsg(pVXenv env, const char *text);
// The system's text for an errno value, in a per-thread 1024-byte buffer.
const char *vxs_strerror(int errnum);
