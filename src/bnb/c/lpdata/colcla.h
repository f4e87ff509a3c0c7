// Column classification of the LP data record: the directions in which the
// rows restrain each column, partner rows, and the switch, set-member and
// GUB marks left on the way.
#pragma once

#include <cstdint>

#include "bnb/c/lpdata/lpdata.h"

struct VXmodel;

enum : std::uint16_t {
  COLCLA_FIXED = 1,
  COLCLA_NONLINEAR = 2,
  COLCLA_UPLOCKED = 3,
  COLCLA_DOWNLOCKED = 4,
  COLCLA_EQONLY = 5,
  COLCLA_BOTHLOCKED = 6,
  COLCLA_EQMIXED = 7,
  COLCLA_EMPTY = 8,
  COLCLA_EQSINGLE = 9,
  COLCLA_SLACK_GE = 10,
  COLCLA_SLACK_LE = 11,
  COLCLA_SBLINKED = 12,
  COLCLA_UP_SBDOWN = 14,
  COLCLA_DOWN_SBUP = 15,
  COLCLA_GUBCROSS = 16,
  COLCLA_UPLOCKED_SF = 17,
  COLCLA_DOWNLOCKED_SF = 18,
  COLCLA_UPLOCKED_NF = 19,
  COLCLA_DOWNLOCKED_NF = 20,
};

enum : int {
  COLF_EQ_PARTNER = 0x2,
  COLF_GUB_DEFINED = 0x8,
  COLF_SET_MEMBER = 0x20,
  COLF_SINGLE_LOCK = 0x40,
  COLF_DIRMARK = 0x80,  // set by the branch-and-bound loader
  COLF_SINGLE_MARKED_LOCK = 0x100,
  COLF_BIGM = 0x800,
  COLF_SWITCHED = 0x2000,
  COLF_SWITCH = 0x4000,
  COLF_GUBCROSS = 0x10000,
  COLF_NO_BINDING_ROW = 0x20000,
  COLF_ROOTCHECK = 0x200000,
  COLF_BIGM2 = 0x2000000,
};

enum : int {
  ROWF_VISITED = 0x8,
  ROWF_TIGHT = 0x20,
  ROWF_DIR_DOWN = 0x80,  // direction marks of the branch-and-bound loader
  ROWF_DIR_UP = 0x100,
  ROWF_NEARFREE = 0x200,
  ROWF_SC_LINK = 0x400,
  ROWF_PARTNERED = 0x1000,
  ROWF_SEMIFREE = 0x2000,
  ROWF_VUB_SETUP = 0x200000,
};

enum : int { ROWNL_EQ_LE = 0x2, ROWNL_EQ_GE = 0x4 };

// Classifies every column; work holds 2*ncols ints (partner rows in the
// second half). Always 0.
int lpdata_colcla(VXmodel *model, lpdata_t *lp, std::uint16_t *col_class,
                  const unsigned char *row_class, const int *int_index, const int *col_mask,
                  const double *lb, const double *ub, const double *cost, const double *rhs,
                  int *work, int mark_nonzero_lb, int mark_set_members);
// The lock classification alone into one byte per column; flags untouched.
int lpdata_colcla_no_nlp(VXmodel *model, lpdata_t *lp, unsigned char *col_class,
                         const unsigned char *row_class, const int *int_index,
                         const int *col_mask, const double *lb, const double *ub,
                         const double *cost, const double *rhs, int *work);
