// The static tables of the language compiler, laid out at compile time
// from the grammar and token lists.
#include "engine/compiler/grammar.h"

namespace {

#define TKA_GRAMMAR_STATE(s, ...) constexpr int32_t kState##s[] = {__VA_ARGS__};
#include "engine/compiler/grammar.def"
#undef TKA_GRAMMAR_STATE

struct StateList {
  const int32_t *pairs;
  int32_t count;  // tokens in the list
};

constexpr StateList kStates[TKA_NSTATES + 1] = {
    {nullptr, 0},
#define TKA_GRAMMAR_STATE(s, ...) {kState##s, int32_t(sizeof(kState##s) / sizeof(int32_t) / 2)},
#include "engine/compiler/grammar.def"
#undef TKA_GRAMMAR_STATE
};

struct Grammar {
  int32_t nsinpt[TKA_NSTATES + 2] = {};
  int32_t nsintx[TKA_NGRAMMAR + 1] = {};
  int32_t kod2st[TKA_NGRAMMAR + 1] = {};
  int32_t total = 0;
};

constexpr Grammar make_grammar() {
  Grammar g;
  int32_t at = 1;
  for (int32_t s = 1; s <= TKA_NSTATES; ++s) {
    g.nsinpt[s] = at;
    for (int32_t k = 0; k < kStates[s].count; ++k, ++at) {
      if (at > TKA_NGRAMMAR) return g;
      g.nsintx[at] = kStates[s].pairs[2 * k];
      g.kod2st[at] = kStates[s].pairs[2 * k + 1];
    }
  }
  g.nsinpt[TKA_NSTATES + 1] = at;
  g.total = at - 1;
  return g;
}

constexpr Grammar kGrammar = make_grammar();
static_assert(kGrammar.total == TKA_NGRAMMAR, "the grammar lists hold 4,866 entries");
static_assert(kGrammar.nsinpt[TKA_NSTATES + 1] == 4867);

struct TokenCodes {
  int32_t kode[366] = {};
  int32_t parok[366] = {};
  int32_t nargs[323] = {};
  int32_t modelok[323] = {};
};

constexpr TokenCodes make_codes() {
  TokenCodes c;
  struct Row {
    int32_t token, kode, nargs, parok, modelok;
  };
  constexpr Row rows[] = {
#define TKA_TOKEN_CODE(t, kode, nargs, parok, modelok) {t, kode, nargs, parok, modelok},
#include "engine/compiler/token_codes.def"
#undef TKA_TOKEN_CODE
  };
  for (const Row &r : rows) {
    c.kode[r.token] = r.kode;
    c.parok[r.token] = r.parok;
    if (r.token >= 44) {
      c.nargs[r.token - 43] = r.nargs;
      c.modelok[r.token - 43] = r.modelok;
    }
  }
  return c;
}

constexpr TokenCodes kCodes = make_codes();

}  // namespace

const int32_t *const NSINPT = kGrammar.nsinpt;
const int32_t *const NSINTX = kGrammar.nsintx;
const int32_t *const KOD2ST = kGrammar.kod2st;
const int32_t *const NSYM2KODE = kCodes.kode;
const int32_t *const NPAROK = kCodes.parok;
const int32_t *const NARGS = kCodes.nargs;
const int32_t *const NMODELOK = kCodes.modelok;
const int32_t NOARGSTATES[8] = {7, 63, 105, 114, 116, 134, 135, 139};
const int32_t NUNARYM[2] = {7, 12};
