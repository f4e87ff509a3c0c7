// The procedural executor's frame: start, fetch loop and exit.  So far it
// runs the structural words of the code (line marks and no-ops) and ends
// with code 58 at any other instruction, as it does for an opcode without a
// handler.
#include "engine/executor/proc_executor.h"

#include <cstdio>

#include "engine/datasrc/calc_runs.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

namespace {

constexpr int32_t kLineMark = -16, kNop = -17, kNopOperand = -15;
constexpr int32_t kFirstOpcode = -67, kLastOpcode = 338, kUserCode = 1070;
constexpr int32_t kUnsupported = 58;

void report_unsupported(tka_type *l, int32_t opcode) {
  char line[64];
  std::snprintf(line, sizeof line, " Unsupported function code: %10d", opcode);
  tka_puts(l, &l->lterm, line);
}

}  // namespace

void xecutes_p_(int32_t *h, tka_type *l, int32_t *iheap, int32_t *istrt, int32_t *iend, logical32 *lcalcmode,
                logical32 *notdfg, int32_t *numdef, int64_t *ncwork, int64_t *ncwrk2, int32_t *iobj,
                logical32 *warns, int32_t *ipass, double *dstack1, int32_t *irname, int64_t *ihrwptr,
                int64_t *ihrnmpt, int64_t *ihrtype, int64_t *ihframe, int64_t *ihfrmpt, int64_t *ihncptrs,
                int64_t *ihnclist, int64_t *ihblkrow, int64_t *ihstgrow, int64_t *ihccpsrx, int32_t *nlastmark,
                tka_err *e, int32_t *nerr) {
  *nerr = 0;
  *notdfg = 0;
  *numdef = 0;
  *iobj = 0;
  *nlastmark = 0;
  *irname = 0;
  *warns = 0;
  for (int64_t *t : {ihrwptr, ihrnmpt, ihrtype, ihframe, ihfrmpt, ihncptrs, ihnclist, ihblkrow, ihstgrow, ihccpsrx})
    *t = 0;

  // The code is read in place; its position is looked up again after any
  // step that may move heap blocks.
  int64_t ixinst2 = 0;
  updateptrs_(l, &ixinst2);
  int64_t codelen = tka_tab::capacity(l, tka_tab::kInt, l->ixinst);
  auto word = [&](int32_t k, int32_t *w) {
    if (k < 1 || k > codelen) return false;
    *w = iheap[ixinst2 + k - 2];
    return true;
  };

  for (int32_t ip = *istrt; ip <= *iend; ++ip) {
    int32_t op = 0;
    if (!word(ip, &op)) {
      // A range that leaves the code block holds nothing to run.
      *nerr = kUnsupported;
      break;
    }
    if (op < kFirstOpcode || op > kLastOpcode) {
      if (op == kUserCode) {
        ++ip;
        continue;
      }
      report_unsupported(l, op);
      *nerr = kUnsupported;
      break;
    }
    if (op == kLineMark) {
      int32_t mark = 0;
      if (word(ip + 1, &mark)) *nlastmark = mark;
      ++ip;
    } else if (op == kNopOperand) {
      ++ip;
    } else if (op != kNop) {
      report_unsupported(l, op);
      *nerr = kUnsupported;
      break;
    }
  }

  *dstack1 = 0.0;  // the evaluation stack holds nothing at exit
  if (*nerr >= 1) *notdfg = TKA_TRUE;
}
