/*
 * Instruction-list models: the opcodes of the postfix instruction code in
 * which nonlinear rows are held, and the functions that load models, rows
 * and strings as instruction code.
 *
 * The opcodes are expanded from varno/instruct.def, the one catalogue of
 * every opcode (code, name, inline operands, stack arguments). A host
 * program may include that file itself with its own EP_OP macros.
 */
#ifndef VARNO_INSTRUCT_H
#define VARNO_INSTRUCT_H
#include "varno/base.h"

/* Opcodes EP_PLUS (1001) to EP_CENSOR (1192). */
enum {
#define EP_OP(code, name, operands, stack, count) name = code,
#define EP_OP_ALIAS(code, name, alias, operands, stack, count) name = code, alias = code,
#define EP_OP_UNNAMED(code, ident, operands, stack, count)
#include "varno/instruct.def"
#undef EP_OP
#undef EP_OP_ALIAS
#undef EP_OP_UNNAMED
  EP_LAST_CODE_MARK_ = 0
};

#endif /* VARNO_INSTRUCT_H */
