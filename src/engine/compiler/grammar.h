// The static tables of the language compiler: the grammar (for every parser
// state the tokens it accepts, in matching order, and the state each leads
// to) and the per-token opcode, argument allowance, parallel-safety and
// model-section tables.  All indices are 1-based as the parser uses them.
#pragma once

#include <cstdint>

constexpr int32_t TKA_NSTATES = 166;
constexpr int32_t TKA_NGRAMMAR = 4866;  // entries of all accepted lists together

// NSINPT[s], s = 1..167: where the accepted list of state s begins in
// NSINTX / KOD2ST; the list of s ends before NSINPT[s + 1].
extern const int32_t *const NSINPT;
// NSINTX[i] the token, KOD2ST[i] the state it leads to, i = 1..4866.
extern const int32_t *const NSINTX;
extern const int32_t *const KOD2ST;
// NSYM2KODE[t], t = 1..365: the opcode token t compiles to, -1000 for none.
extern const int32_t *const NSYM2KODE;
// NPAROK[t], t = 1..365: 1 when the token may appear in an expression
// evaluated in parallel.
extern const int32_t *const NPAROK;
// NARGS[t - 43] and NMODELOK[t - 43], t = 44..365: the argument allowance
// of a call (-1 any number) and whether the token may appear in the model
// section.
extern const int32_t *const NARGS;
extern const int32_t *const NMODELOK;
// The states right after an opening parenthesis, ascending.
extern const int32_t NOARGSTATES[8];
// Priority of unary minus by UNARYM 0 and 1.
extern const int32_t NUNARYM[2];
