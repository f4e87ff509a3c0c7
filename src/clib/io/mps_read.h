// MPS reader: parses an MPS file (fixed or free form, plain or gzip) into a
// model description, section by section.
#pragma once

#include <string>

#include "clib/io/mps_line.h"
#include "clib/io/text_model_data.h"

// Outcome of a read: after a failure the physical line and its full text;
// in every case the number of lines processed.
struct mps_read_error_t {
  int line = 0;
  std::string text;
  int lines = 0;
};

// Reads MPS text from a byte source. format: 0 free, 1 fixed, 2 free
// binary-default, 3 fixed binary-default. objindex selects the N row that
// becomes the objective; keepfree keeps the other N rows as free rows.
// Returns 0 or an error code; on 2003 and the other input errors err names
// the line at which reading stopped.
int vxi_mps_read_source(mps_read_fn read, void *ctx, int gzip, int format, int objindex,
                        int keepfree, vxi_model_desc_t &d, mps_read_error_t &err,
                        pVXmodel logmodel);

// The same over an in-memory text.
int vxi_mps_read_text(const char *text, long length, int format, int objindex, int keepfree,
                      vxi_model_desc_t &d, mps_read_error_t &err);
