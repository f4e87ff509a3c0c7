// The converted model text (lines in heap blocks) and the writers that
// compose it: the line breaker, names from name tables, and the statement
// of one row of a solver-library model.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Lines one after the other in the character block nhmpstxt; nhmpsptr holds
// the cumulative end of each line (line i spans end(i-1)+1 .. end(i)).
struct model_text_output {
  int32_t nhmpstxt = 0, nmpstxt = 0, mxmpstxt = 0, nhmpsptr = 0, mxmpsptr = 0, nmpsptr = 0;
};

// Ends the line composed in inline(1..ipos) when a piece of width jadd would
// bring it to LINLEN - 1 characters or more; laddleadb puts one blank in
// front of the stored line.  nerr 1 when the heap is exhausted.
void prtbuf_(int32_t *h, tka_type *l, int32_t *jadd, int32_t *ipos, model_text_output *out,
             logical32 *laddleadb, int32_t *nerr);
// Length of name ivar of the table whose end block is nhvnmend.
int32_t vnmlen_(int32_t *h, tka_type *l, int32_t *ivar, int32_t *nhvnmend);
// Appends one blank and name ivar to the line.
void loadvname_(int32_t *h, tka_type *l, int32_t *ipos, int32_t *ivar, int32_t *nhvarnames,
                int32_t *nhvnmend, model_text_output *out, int32_t *nerr);
// Writes row irow (the objective, constraint irow, or cone irow - nm) as one
// statement.  nerr 0; 1 heap; 2 a library call failed (ierr(1)); 3 an
// instruction that cannot be written (ierr(1)); 4 C memory; 5 too complex.
void writearownl_(int32_t *h, tka_type *l, logical32 *bnonl, int32_t *irow, logical32 *lobjective,
                  int32_t *nha, int32_t *nhcolx, int32_t *nhrowend, int32_t *nhconnames,
                  int32_t *nhcnmend, int32_t *nhvarnames, int32_t *nhvnmend, int32_t *nhcontype,
                  int32_t *nhb, model_text_output *out, int64_t *nhinscodes, int64_t *nhinsvals,
                  int32_t *nhinsconbeg, int32_t *nhinsconlen, int32_t *nerr);

// Composes pieces in the state's line area on top of the line breaker.
class tka_line_composer {
 public:
  tka_line_composer(int32_t *h, tka_type *l, model_text_output *out) : h_(h), l_(l), out_(out) {}
  // Asks for room for a piece of the given width; false on heap exhaustion.
  bool ask(int32_t width, bool leading_blank = true);
  // Stores characters behind the line's last position.
  void put(const char *text, int32_t n);
  void put(const char *text);
  bool piece(int32_t width, const char *text, bool leading_blank = true) {
    if (!ask(width, leading_blank)) return false;
    put(text);
    return true;
  }
  bool name(int32_t k, int32_t *names, int32_t *ends);
  // Ends the current line whatever its length.
  bool end(bool leading_blank = true) { return ask(l_->iplinlen + 1, leading_blank); }
  int32_t &pos() { return ipos_; }
  int32_t err() const { return err_; }

 private:
  int32_t *h_;
  tka_type *l_;
  model_text_output *out_;
  int32_t ipos_ = 0, err_ = 0;
};
