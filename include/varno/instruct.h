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

/* ---- models as instruction code ---- */
/* Loads an empty model from instruction code: rows, objectives, variables,
 * number count, senses, row types, variable types (NULL: all 'C'), the code
 * and its length, variable numbers, numbers, start point, objective and row
 * starts and lengths, bounds (NULL: minus/plus infinity). */
VX_API int VXloadNLPCode(pVXmodel pModel, int nCons, int nObjs, int nVars, int nNumbers,
                         int *panObjSense, char *pacConType, char *pacVarType, int *panCode,
                         int nCode, int *paiVars, double *padVals, double *padX0,
                         int *paiObjBeg, int *panObjLen, int *paiConBeg, int *panConLen,
                         double *padLB, double *padUB);
/* Second name of VXloadNLPCode. */
VX_API int VXloadInstruct(pVXmodel pModel, int nCons, int nObjs, int nVars, int nNumbers,
                          int *panObjSense, char *pacConType, char *pacVarType, int *panCode,
                          int nCode, int *paiVars, double *padVals, double *padX0,
                          int *paiObjBeg, int *panObjLen, int *paiConBeg, int *panConLen,
                          double *padLB, double *padUB);

/* Extends a loaded model with variables, constants, an objective term and
 * constraints given as instruction code (paiVars: -1 a new row, r >= 0 adds
 * the expression to row r); the model's data are regenerated. */
VX_API int VXaddInstruct(pVXmodel pModel, int nCons, int nObjs, int nVars, int nNumbers,
                         int *panObjSense, char *pszConType, char *pszVarType, int *panInstruct,
                         int nInstruct, int *paiVars, double *padNumVal, double *padVarVal,
                         int *paiObjBeg, int *panObjLen, int *paiConBeg, int *panConLen,
                         double *padLB, double *padUB);
/* Rebuilds the model's instruction list from its linear and quadratic data. */
VX_API int VXloadData2Inst(pVXmodel pModel);

/* ---- linear models row by row as instruction code ---- */
/* Opens row-wise loading of an empty model: nCon constraints, one objective
 * (nObj must be 1), nVar variables; types, variable numbers, start point and
 * bounds may be NULL. */
VX_API int VXloadLPInstRowWise(pVXmodel pModel, int nCon, int nObj, int nVar,
                               const char *pcVarType, const int *piVarNdx, const double *pdX0,
                               const double *pdLwrBnd, const double *pdUprBnd);
/* Appends constants; paiPos (may be NULL) receives the EP_PUSH_NUM operand of each. */
VX_API int VXaddLRWNumbers(pVXmodel pModel, int nNnums, const double *pdNumVal, int *paiPos);
/* Adds the objective (sense 1 minimize, -1 maximize) as instruction code. */
VX_API int VXaddLRWobjective(pVXmodel pModel, int nObjSense, int nInstCode, int *pnObjInst,
                             int *pnObjNdx);
/* Adds one constraint of type 'L', 'E', 'G' or 'N' as instruction code. */
VX_API int VXaddLRWconstraint(pVXmodel pModel, int cConType, int nInstCode, int *pnConInst,
                              int *pnConNdx);
/* Loads the gathered rows as an LP. */
VX_API int VXbuildLRWModel(pVXmodel pModel);
/* Statistics of the last linearization of the model's instruction code. */
VX_API int VXgetLnzInfo(pVXmodel pModel, int *pnConsBefore, int *pnVarsBefore,
                        int *pnIntsBefore, int *pnConsAfter, int *pnVarsAfter,
                        int *pnIntsAdded, int *pnObjRows, int *pnConRows, int *paiObjRows,
                        int *paiConRows);

/* ---- strings pushed by instruction code (value: rank in byte order) ---- */
VX_API int VXloadStringData(pVXmodel pModel, int nStrings, char **paszStringData);
VX_API int VXloadString(pVXmodel pModel, const char *szString);
VX_API int VXbuildStringData(pVXmodel pModel);
VX_API int VXgetStringValue(pVXmodel pModel, int iString, double *pdValue);
VX_API int VXdeleteStringData(pVXmodel pModel);
VX_API int VXdeleteString(pVXmodel pModel);

/* ---- row properties and global solver priorities ---- */
/* Property code 0-6 of constraint row (-1: the objective). */
VX_API int VXsetConstraintProperty(pVXmodel pModel, int iRow, int nCode);
/* Branching priority of a variable for the global solver, clipped to [-100, 100]. */
VX_API int VXsetGOPVariablePriority(pVXmodel pModel, int iVar, int nPriority);
/* Appends a continuous variable v in [0, 1e30] and the row v >= 0 to code
 * arrays being built; the arrays must have room for them. */
VX_API int VXaddInstructDummyVariable(int *pnVars, int *pnCons, int *pnCode, int *paiConBeg,
                                      int *panConLen, int *panCode, char *pacVarType,
                                      char *pacConType, double *padL, double *padU,
                                      double *padX0, int *panRowMark);

#endif /* VARNO_INSTRUCT_H */
