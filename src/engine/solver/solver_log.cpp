// The solver log: print levels of the solver-library model by solve route.
#include "engine/solver/solver_log.h"

#include <algorithm>
#include <cstring>

#include "engine/solver/solver_env.h"
#include "engine/tka_routines.h"
#include "varno.h"

void setsolverlogprintlevel_(tka_type *l) {
  int32_t level = tka_true(l->lsolverlog) ? std::max(l->ipsolvlg, 0) : 0;
  int32_t zero = 0;
  for (int32_t id : {VX_IPARAM_STOC_PRINT_LEVEL, VX_IPARAM_MIP_PRINTLEVEL, VX_IPARAM_LP_PRINTLEVEL,
                     VX_IPARAM_NLP_PRINTLEVEL, VX_IPARAM_IIS_PRINT_LEVEL})
    _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &zero);
  if (l->nsolverclass <= 0) return;
  int32_t id = 0;
  if (l->nstages >= 0) {
    id = VX_IPARAM_STOC_PRINT_LEVEL;
  } else {
    switch (l->nsolverclass) {
      case 1:
        id = VX_IPARAM_GOP_PRINTLEVEL;
        break;
      case 2:
        id = VX_IPARAM_NLP_PRINTLEVEL;
        break;
      case 3:
        id = VX_IPARAM_MIP_PRINTLEVEL;
        break;
      case 4:
        id = l->nmodelclass == 1 || l->nmodelclass == 2 || l->nmodelclass == 10
                 ? VX_IPARAM_LP_PRINTLEVEL
                 : VX_IPARAM_NLP_PRINTLEVEL;
        break;
      case 5:
        id = VX_IPARAM_IIS_PRINT_LEVEL;
        level = std::min(level, 100);
        break;
      case 7:
        id = VX_IPARAM_BNP_PRINT_LEVEL;
        break;
      default:
        return;
    }
  }
  std::memset(l->kfnerr, ' ', TKA_TEXT800);
  std::memcpy(l->kfnerr, "VXsetParameter", 14);
  int32_t rc = _FVXSETMODELINTPARAMETER(&l->lapimod, &id, &level);
  logical32 failed = TKA_FALSE;
  paramerror_(reinterpret_cast<int32_t *>(l->nheapaddr), l, &rc, &failed);
}
