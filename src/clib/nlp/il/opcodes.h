// Instruction code: classification, lengths, stack effects and names of the
// opcodes, all derived from the one catalogue in varno/instruct.def.
#pragma once

#include "varno/instruct.h"

// Words that are not in the public catalogue under a name.
enum {
  EP_NO_OP = 0,        // one-word no-op
  EP_LNPSNX = 1096,    // ln of the standard normal cumulative probability
  EP_LNCPSN = 1097,    // ln of one minus that probability
  EP_XNEXPMX = 1099,   // reserved; not an instruction
};

// Layout of the inline words after an opcode.
enum ep_operands_t {
  EPO_NONE, EPO_ONE, EPO_TWO, EPO_VECTOR, EPO_POSD, EPO_SETS, EPO_ALLDIFF, EPO_LSQ
};
// Stack use of an opcode (see varno/instruct.def).
enum ep_stack_t {
  EPS_FIX, EPS_N, EPS_2N, EPS_2N1, EPS_N2, EPS_NM, EPS_MM1,
  EPS_PUSH, EPS_VPUSH, EPS_NONE, EPS_BLOCK, EPS_BLOCK0
};

// One catalogue row.
struct ep_info_t {
  int code;              // 0 for a word that is not an instruction
  const char *name;      // "" for an instruction without name
  ep_operands_t operands;
  ep_stack_t stack;
  int count;             // values taken for EPS_FIX
};

// Catalogue row of a word; nullptr when the word is not an instruction.
const ep_info_t *vxi_ep_info(int code);
// 1 when the word is an opcode of the catalogue (1001-1192 but 1099).
int vxi_ep_is_opcode(int code);
// 1 for the structure blocks (EP_POSD, EP_SETS, EP_CARD, EP_ALLDIFF, EP_LSQ).
int vxi_ep_is_block(int code);

// 1 for opcodes followed by one operand word, else 0.
int comp1_arg_ok(int code);
// 1 for opcodes followed by two operand words (EP_SUMPROD, EP_VLOOKUP).
int comp2_arg_ok(int code);
// 1 for opcodes followed by a counted operand list.
int many_arg_ok(int code);

// Words taken by the instruction at code[pos] within code[pos..end): 1 for
// the no-op word, -1 when pos is not an opcode or an inline word would lie
// at or past end or a count is negative.
int vxi_ep_length(const int *code, int pos, int end);
// Stack effect of the instruction at code[pos] (its inline words must lie
// before end): values taken and values pushed. Returns 0, or -1 as above.
int vxi_ep_stack_effect(const int *code, int pos, int end, long *taken, long *pushed);

// Name of an opcode, as written ("" for a word without name; 1092 is
// written "EP_PUSH_SPAR").
const char *code2str(int code);
// Opcode of a name (both names of 1092 give 1092); -1 for an unknown name.
int str2code(const char *name);
