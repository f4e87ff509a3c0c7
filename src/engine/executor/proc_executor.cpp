// The procedural executor: its frame (evaluation stack, set-loop stacks,
// @FOR levels, temporary texts, pending errors), the fetch-and-dispatch
// loop over a table of opcode handlers, and the exit that releases what a
// run holds.  Handlers leave ip on the last word of their instruction.
#include "engine/executor/proc_executor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/compiler/compile_driver.h"
#include "engine/datasrc/calc_runs.h"
#include "engine/datasrc/exec_support.h"
#include "engine/executor/arith_kernel.h"
#include "engine/executor/attribute_load.h"
#include "engine/executor/exec_services.h"
#include "engine/executor/name_text.h"
#include "engine/executor/set_alloc.h"
#include "engine/executor/set_queries.h"
#include "engine/generator/generator_services.h"
#include "engine/solver/math_calls.h"
#include "engine/reports/report_services.h"
#include "engine/symtab/name_hash.h"
#include "engine/executor/user_function.h"
#include "engine/runtime/small_helpers.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {

constexpr int32_t kFirstOpcode = -67, kLastOpcode = 338, kUserCode = 1070;
constexpr int32_t kStackCells = 512, kMaxStack = 496, kLoopWords = 80, kIndexSlots = 60;
constexpr int32_t kForLevels = 32, kProcLevels = 32, kMaxTexts = 128, kWorkText = 800;
constexpr int32_t kPollAfter = 1000;

// Executor codes raised by the frame and the handlers here.
enum : int32_t {
  kBadWarn = 1, kSubscriptRange = 2, kDomainUse = 8, kBoundMagnitude = 11, kBoundConflict = 12, kTooManyFors = 13, kTwoObjectives = 15, kNoMemory = 19, kStringOperand = 4, kArithmetic = 5, kNoDuals = 20, kNotAReference = 25, kNeedNumber = 23, kBadFormat = 26, kNeedText = 27, kDivertDepth = 73,
  kDivertOpen = 74, kSubmodelName = 115, kInterrupted = 10, kWrongMode = 18, kTooManyTexts = 21, kNoHeap = 22,
  kTimeLimit = 32, kIterLimit = 33, kSetAllocFailed = 51, kUnsupported = 58, kStackOverflow = 100,
};
constexpr int32_t kStackOverflowMessage = 85;

struct Frame {
  int32_t *h = nullptr;
  tka_type *l = nullptr;
  int32_t *iheap = nullptr;
  int64_t ixinst2 = 0, codelen = 0;
  bool calc = true;
  int32_t ipass = 1;
  tka_err *e = nullptr;
  int32_t *nlastmark = nullptr;
  int32_t ip = 0, iend = 0, nerr = 0;

  double dstack[kStackCells] = {};
  int32_t nstacktype[kStackCells] = {}, nstackndex[kStackCells] = {}, nstackpenderr[kStackCells] = {};
  int32_t nsp = 0;
  double stack0 = 0.0;
  int32_t lfs0 = 0;

  int32_t kstack[kLoopWords] = {}, ksp = 0;
  int32_t istack[kIndexSlots] = {}, isp = 0;

  int32_t numfor = 1, nforst[kForLevels] = {};
  bool lforok[kForLevels] = {true};
  bool inarow = false, notdfl = false, lvarseen = false, notdfg = false, warns = false;
  int32_t nailrw = 0, nconlv = 0, ipsave = 0, irname = 0;

  int32_t nhtext[kMaxTexts] = {}, ntexthand = 0;

  int32_t nproccalls = 0, iprocsp[kProcLevels] = {}, iprocinshandle[kProcLevels] = {};

  int64_t ihpenderrs = 0, ihpenderrsd = 0;
  int32_t npenderrs = 0, mxpenderrs = 0;
  bool leterrsride = true;
  int32_t ngotos = 0;

  // A CALC assignment recognised at its closing SUB: target and value.
  bool lcalcexp = false;
  double dcalcval = 0.0;
  int32_t ncalcndx = 0;

  int32_t opip = 0;  // position of the running instruction's opcode

  // Row tables of a symbolic run (the caller's handles) and their fill.
  int64_t **tables = nullptr;
  int64_t *ncwork = nullptr, *ncwrk2 = nullptr;
  int32_t numdef = 0, iobj = 0, nzrow = 0, ncl = 0, nframe = 0;
  int32_t mxrow = 0, mxframe = 0, mxclst = 0;

  // Code word at position k (1-based); false outside the code block.
  bool word(int64_t k, int32_t *w) const {
    if (k < 1 || k > codelen) return false;
    *w = iheap[ixinst2 + k - 2];
    return true;
  }
  void relocate() {
    updateptrs_(l, &ixinst2);
    codelen = capacity(l, kInt, l->ixinst);
  }
  bool fail(int32_t code) {
    nerr = code;
    if (code == kStackOverflow) {
      // Every exhausted stack is announced at once.
      int32_t msg = kStackOverflowMessage;
      errmsh_(h, l, &msg);
    }
    return false;
  }
  bool push(double v, int32_t type, int32_t ndex) {
    if (nsp >= kStackCells) return fail(kStackOverflow);
    dstack[nsp] = v;
    nstacktype[nsp] = type;
    nstackndex[nsp] = ndex;
    nstackpenderr[nsp] = 0;
    ++nsp;
    return true;
  }
};

using Handler = bool (*)(Frame &);

void report_unsupported(tka_type *l, int32_t opcode) {
  char line[64];
  std::snprintf(line, sizeof line, " Unsupported function code: %10d", opcode);
  tka_puts(l, &l->lterm, line);
}

bool note_variable(Frame &f, int32_t v);

bool unsupported(Frame &f) {
  int32_t op = 0;
  f.word(f.ip, &op);
  report_unsupported(f.l, op);
  return f.fail(kUnsupported);
}

// Reads the operand after the opcode, advancing ip over it.
bool operand(Frame &f, int32_t *w) {
  if (!f.word(f.ip + 1, w)) return f.fail(kUnsupported);
  ++f.ip;
  return true;
}

bool op_linemark(Frame &f) {
  int32_t mark = 0;
  if (!operand(f, &mark)) return false;
  *f.nlastmark = mark;
  return true;
}
bool op_nop(Frame &) { return true; }
bool op_nop_operand(Frame &f) {
  int32_t w = 0;
  return operand(f, &w);
}

// ---- operand pushes ----

bool op_pushn(Frame &f) {
  int32_t words[2] = {};
  for (int32_t k = 0; k < f.l->intpdb && k < 2; ++k)
    if (!operand(f, &words[k])) return false;
  double v = 0.0;
  int2dp_(f.l, words, &v);
  return f.push(v, gnstacktypenumeric, -1);
}

bool op_pushx(Frame &f) {
  int32_t k = 0;
  if (!operand(f, &k)) return false;
  if (f.nproccalls >= 1) k += f.iprocsp[f.nproccalls - 1];
  if (k < 1 || k > f.isp) return f.fail(kUnsupported);
  return f.push(f.istack[k - 1], gnstacktypenumeric, -1);
}

bool op_pushz(Frame &f) {
  int32_t n = 0;
  if (!operand(f, &n)) return false;
  if (n < 0) return f.fail(kUnsupported);
  if (f.nsp + n > kMaxStack) return f.fail(kStackOverflow);
  for (int32_t k = 0; k < n; ++k) f.push(0.0, gnstacktypenumeric, -1);
  return true;
}

bool op_pushinf(Frame &f) { return f.push(f.l->fpmax, gnstacktypenumeric, -1); }

// A text literal: its length word, then its characters four to a word.
// Literals beyond the 800-character work text are cut there.
bool op_pushstr(Frame &f) {
  int32_t len = 0;
  if (!operand(f, &len)) return false;
  if (len < 0) return f.fail(kUnsupported);
  int64_t words = (static_cast<int64_t>(len) + 3) / 4;
  if (f.ip + words > f.codelen) return f.fail(kUnsupported);
  int32_t kept = std::min(len, kWorkText);
  char text[kWorkText + 4] = {};
  int32_t packed = static_cast<int32_t>((kept + 3) / 4) * 4;
  heap_char_to_char_(reinterpret_cast<const char *>(&f.iheap[f.ixinst2 + f.ip - 1]), &packed, text);
  f.ip += static_cast<int32_t>(words);
  if (f.ntexthand >= kMaxTexts) return f.fail(kTooManyTexts);
  int32_t hd = 0;
  if (resize(f.h, f.l, kChar, &hd, kept + 1) != 0) return f.fail(kNoHeap);
  char *block = cblk(f.h, f.l, hd);
  std::memcpy(block, text, kept);
  block[kept] = '\0';
  f.nhtext[f.ntexthand++] = hd;
  f.relocate();
  return f.push(kept, gnstacktypestring, hd);
}

// Refreshes the type of a reference cell: a fixed variable counts as a
// number, an unfixed one as an expression.
void refresh_type(Frame &f, int32_t c) {
  if (f.nstacktype[c] != gnstacktypevarx) return;
  int32_t vx = f.nstackndex[c];
  int32_t type = iget(f.h, f.l, f.l->nvtype, vx);
  f.nstacktype[c] = type >= gnifxtyp ? gnstacktypenumeric : gnstacktypeexpr;
}

bool unary(Frame &f, bool negate) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstacktype[c] == gnstacktypestring) return f.fail(kStringOperand);
  if (f.nstackpenderr[c] != 0) return true;
  refresh_type(f, c);
  f.dstack[c] = negate ? -f.dstack[c] : (f.dstack[c] == 0.0 ? 1.0 : 0.0);
  return true;
}
bool op_negate(Frame &f) { return unary(f, true); }
bool op_not(Frame &f) { return unary(f, false); }

// ---- set loops ----

bool ensure_allocated(Frame &f, int32_t set) {
  if (set < 1 || set > f.l->nsets) return f.fail(kUnsupported);
  if (iget(f.h, f.l, f.l->ihalloc, set) >= 1) return true;
  int32_t nerr = 0, s = set, before = f.l->mxvar;
  allocset_(f.h, f.l, &s, &nerr);
  f.relocate();
  updatevarindexstack_(f.l, f.nstackndex, f.nstacktype, f.nsp, f.l->mxvar - before);
  if (nerr != 0) {
    f.e->ierr[1] = set;
    return f.fail(kSetAllocFailed);
  }
  return true;
}

int32_t index_positions(Frame &f, int32_t set) {
  return iget(f.h, f.l, f.l->lxstub, set + 1) - iget(f.h, f.l, f.l->lxstub, set);
}

bool op_setup(Frame &f) {
  int32_t set = 0;
  if (!operand(f, &set) || !ensure_allocated(f, set)) return false;
  if (f.ksp + 4 > kLoopWords) return f.fail(kStackOverflow);
  int32_t ninds = index_positions(f, set), members = iget(f.h, f.l, f.l->ihsmnmems, set);
  int32_t *frame = &f.kstack[f.ksp];
  f.ksp += 4;
  frame[0] = set;
  if (ninds >= 1) {
    frame[1] = ninds * members;
    frame[2] = ninds;
    frame[3] = 1 - ninds;
  } else {
    frame[1] = members;
    frame[2] = -1;
    frame[3] = 0;
  }
  if (members == 0) --frame[1];
  int32_t slots = std::max(ninds, 1);
  if (f.isp + slots > kIndexSlots) return f.fail(kStackOverflow);
  for (int32_t k = 0; k < slots; ++k) f.istack[f.isp++] = -gnmaxint;
  return true;
}

bool op_getnext(Frame &f) {
  if (f.ksp < 4) return f.fail(kUnsupported);
  int32_t at = f.ip + 1, offset = 0;
  if (!operand(f, &offset)) return false;
  int32_t *frame = &f.kstack[f.ksp - 4];
  int32_t set = frame[0], step = frame[2];
  frame[3] += std::abs(step);
  if (frame[3] > frame[1]) {
    f.ip = at + offset - 1;  // the loop's exit
    return true;
  }
  int32_t cursor = frame[3];
  if (step == -1) {
    f.istack[f.isp - 1] = cursor;
    return true;
  }
  int32_t *slots = &f.istack[f.isp - step];
  if (iget(f.h, f.l, f.l->itsdns, set) != -3) {
    int32_t list = iget(f.h, f.l, f.l->ihsmlist, set);
    if (list <= 0 || capacity(f.l, kInt, list) < cursor + step - 1) return f.fail(kUnsupported);
    for (int32_t k = 0; k < step; ++k) slots[k] = iget(f.h, f.l, list, cursor + k);
  } else {
    int32_t member = (cursor - iget(f.h, f.l, f.l->inxntr, set)) / step + 1, ndices = 0;
    int32_t nmem[48] = {};
    getderivedsetelement_(f.h, f.l, &set, &member, &ndices, nmem);
    for (int32_t k = 0; k < step && k < 48; ++k) slots[k] = nmem[k];
  }
  return true;
}

bool op_popset(Frame &f) {
  if (f.ksp < 4) return f.fail(kUnsupported);
  f.isp -= std::abs(f.kstack[f.ksp - 2]);
  f.ksp -= 4;
  return true;
}

// ---- jumps ----

// Every 1001st jump asks for a remembered interrupt.
bool count_jump(Frame &f) {
  if (++f.ngotos <= kPollAfter) return true;
  switch (interruptcheck_ui_(f.l)) {
    case 0:
      f.ngotos = 0;
      return true;
    case 2:
      return f.fail(kTimeLimit);
    case 3:
      return f.fail(kIterLimit);
    default:
      return f.fail(kInterrupted);
  }
}

bool jump(Frame &f, int32_t opcode_at, int32_t offset) {
  if (!count_jump(f)) return false;
  f.ip = opcode_at + offset;  // the cycle's advance lands on opcode + offset + 1
  return true;
}

bool op_goto(Frame &f) {
  int32_t at = f.ip, offset = 0;
  if (!operand(f, &offset)) return false;
  return jump(f, at, offset);
}

bool op_ifgoto(Frame &f) {
  int32_t at = f.ip, offset = 0;
  if (!operand(f, &offset)) return false;
  if (f.calc) {
    // Progress hook; the host's answer is kept as an interrupt request.
    int32_t code = 1024, value = 0;
    statupd_(&f.l->ndlldataaddr, &code, &value);
  }
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstackpenderr[c] != 0) {
    int32_t code = 0, nfixed = 0, cell = f.nsp;
    unpackpenderr3_(f.h, f.l, f.e, f.nlastmark, &code, &f.ihpenderrs, &f.ihpenderrsd, f.nstackpenderr, &cell,
                    &nfixed);
    return f.fail(code != 0 ? code : kUnsupported);
  }
  if (f.nstacktype[c] == gnstacktypestring) return f.fail(kStringOperand);
  double cond = f.dstack[c];
  --f.nsp;
  bool open = f.inarow || f.lforok[f.numfor - 1];
  if (open && cond != 0.0 && !(f.inarow && f.notdfl)) return true;
  return jump(f, at, offset);
}


// ---- operators and mathematical functions ----

// The result type of an operator over cells first..first+n-1: an
// expression when any operand is one or refers to a variable not fixed.
void result_type(Frame &f, int32_t first, int32_t n) {
  bool expr = false;
  for (int32_t c = first; c < first + n; ++c) {
    int32_t t = f.nstacktype[c];
    if (t == gnstacktypeexpr ||
        (t == gnstacktypevarx && iget(f.h, f.l, f.l->nvtype, f.nstackndex[c]) < gnifxtyp))
      expr = true;
  }
  f.nstacktype[first] = expr ? gnstacktypeexpr : gnstacktypenumeric;
  f.nstackndex[first] = -1;
}

// An operator's operands: pops to the first of n cells and returns its
// index, or -1 when the stack holds fewer.
int32_t operands(Frame &f, int32_t n) {
  if (n < 1 || f.nsp < n) return -1;
  f.nsp -= n - 1;
  return f.nsp - 1;
}

// Merges the operands' pending marks into the first; true when it carries
// one, and the instruction ends there.
bool merge_marks(Frame &f, int32_t first, int32_t n, bool retype) {
  if (f.npenderrs < 1) return false;
  int32_t mark = 0;
  for (int32_t c = first; c < first + n; ++c) mark = std::max(mark, f.nstackpenderr[c]);
  f.nstackpenderr[first] = mark;
  if (mark <= 0) return false;
  if (retype) {
    f.nstacktype[first] = gnstacktypeerror;
    f.nstackndex[first] = -1;
  }
  return true;
}

bool any_text(Frame &f, int32_t first, int32_t n) {
  for (int32_t c = first; c < first + n; ++c)
    if (f.nstacktype[c] == gnstacktypestring) return true;
  return false;
}

// A failed domain check: held as a pending error of the result cell while
// errors may ride, otherwise the end of the run.  nfixed tells whether the
// failing operands were constants.
bool arithmetic_error(Frame &f, int32_t first, const tka_arith::Result &r) {
  int32_t counted = 0, plain = 0;
  for (int32_t k = 0; k < 32; ++k)
    if (r.failed & (1u << k)) {
      ++counted;
      if (f.nstacktype[first + k] == gnstacktypenumeric) ++plain;
    }
  int32_t nfixed = (r.any ? plain > 0 : plain == counted) ? 1 : 0;
  f.e->ierr[0] = f.opip;
  f.e->ierr[2] = f.opip;
  int32_t code = kArithmetic;
  if (!f.leterrsride) return f.fail(kArithmetic);
  int32_t cell = first + 1;
  if (recordpenderr3_(f.h, f.l, f.e, f.nlastmark, &code, &f.ihpenderrs, &f.ihpenderrsd, &f.npenderrs,
                      &f.mxpenderrs, f.nstackpenderr, &cell, &nfixed) == 0)
    return f.fail(kNoHeap);
  return true;
}

// Stores a kernel result in the first operand's cell.
bool settle(Frame &f, int32_t first, int32_t n, const tka_arith::Result &r) {
  if (r.failed != 0) return arithmetic_error(f, first, r);
  f.dstack[first] = r.value;
  result_type(f, first, n);
  return true;
}

// Two texts joined: the left block grows and takes the right's characters;
// the right block is spent.
bool concatenate(Frame &f, int32_t first) {
  int32_t left = f.nstackndex[first], right = f.nstackndex[first + 1];
  int32_t a = static_cast<int32_t>(f.dstack[first]), b = static_cast<int32_t>(f.dstack[first + 1]);
  if (resize(f.h, f.l, kChar, &left, a + b + 1) != 0) return f.fail(kNoHeap);
  std::memmove(cblk(f.h, f.l, left) + a, cblk(f.h, f.l, right), size_t(b));
  cblk(f.h, f.l, left)[a + b] = '\0';
  if (right == left) {
    // A text joined to itself (a duplicated cell) keeps its one block.
  } else if (f.ntexthand >= 1 && f.nhtext[f.ntexthand - 1] == right) {
    rlsblk_(f.l, &f.nhtext[f.ntexthand - 1]);
    --f.ntexthand;
  } else if (resize(f.h, f.l, kChar, &right, 1) != 0) {
    return f.fail(kNoHeap);
  }
  f.dstack[first] = a + b;
  f.relocate();
  return true;
}

// k copies of a text, in its own block.
bool repeat(Frame &f, int32_t first) {
  int32_t text = f.nstackndex[first + 1];
  int32_t len = heapstringlength_(f.h, f.l, &text);
  double c = f.dstack[first];
  int64_t k = c < 1.0 ? 0 : static_cast<int64_t>(std::min(c, double(gnmaxint)));
  int64_t total = k * len;
  if (total + 1 > gnmaxint || resize(f.h, f.l, kChar, &text, static_cast<int32_t>(total + 1)) != 0)
    return f.fail(kNoHeap);
  char *block = cblk(f.h, f.l, text);
  for (int64_t copy = 1; copy < k; ++copy) std::memcpy(block + copy * len, block, size_t(len));
  block[total] = '\0';
  f.nstacktype[first] = gnstacktypestring;
  f.nstackndex[first] = text;
  f.nstackpenderr[first] = f.nstackpenderr[first + 1];
  f.dstack[first] = double(total);
  f.relocate();
  return true;
}

bool add_cells(Frame &f, int32_t first) {
  if (merge_marks(f, first, 2, true)) return true;
  bool lt = f.nstacktype[first] == gnstacktypestring, rt = f.nstacktype[first + 1] == gnstacktypestring;
  if (lt && rt) return concatenate(f, first);
  if (lt || rt) return f.fail(kStringOperand);
  return settle(f, first, 2, {f.dstack[first] + f.dstack[first + 1], 0, false});
}

bool op_add(Frame &f) {
  int32_t first = operands(f, 2);
  if (first < 0) return f.fail(kUnsupported);
  return add_cells(f, first);
}

// Skips the line marks after the running instruction; the position of the
// next word that is not one.
int32_t after_marks(Frame &f) {
  int32_t k = f.ip + 1, w = 0;
  while (f.word(k, &w) && w == -16) {
    int32_t mark = 0;
    if (f.word(k + 1, &mark)) *f.nlastmark = mark;
    k += 2;
  }
  return k;
}

bool op_sub(Frame &f) {
  if (f.nsp < 2) return f.fail(kUnsupported);
  int32_t left = f.nsp - 2, right = f.nsp - 1;
  if (f.nstacktype[left] == gnstacktypestring || f.nstacktype[right] == gnstacktypestring)
    return f.fail(kStringOperand);
  if (f.calc) {
    // An assignment reaches the executor as target - (value) ENDROW 0.
    int32_t k = after_marks(f), w1 = -1, w2 = -1;
    if (f.word(k, &w1) && f.word(k + 1, &w2) && w1 == 0 && w2 == 0) {
      int32_t cells = f.nsp;  // the statement's own cells (no procedure level open)
      if (cells == 2) {
        if (f.nstacktype[left] == gnstacktypesubm || f.nstacktype[right] == gnstacktypesubm)
          return f.fail(kSubmodelName);
        if (f.nstacktype[left] == gnstacktypevarx) {
          if (f.nstackpenderr[right] != 0) {
            int32_t code = 0, nfixed = 0, cell = right + 1;
            unpackpenderr3_(f.h, f.l, f.e, f.nlastmark, &code, &f.ihpenderrs, &f.ihpenderrsd, f.nstackpenderr,
                            &cell, &nfixed);
            return f.fail(code != 0 ? code : kArithmetic);
          }
          f.lcalcexp = true;
          f.dcalcval = f.dstack[right];
          f.ncalcndx = f.nstackndex[left];
        }
      } else if (cells == 0) {
        f.lcalcexp = true;
        f.dcalcval = 0.0;
        f.ncalcndx = 0;
      }
    }
  }
  f.dstack[right] = -f.dstack[right];
  int32_t first = operands(f, 2);
  return add_cells(f, first);
}

bool op_mul(Frame &f) {
  int32_t first = operands(f, 2);
  if (first < 0) return f.fail(kUnsupported);
  if (merge_marks(f, first, 2, true)) return true;
  bool lt = f.nstacktype[first] == gnstacktypestring, rt = f.nstacktype[first + 1] == gnstacktypestring;
  if (lt) return f.fail(kStringOperand);
  if (rt) return repeat(f, first);
  return settle(f, first, 2, {f.dstack[first] * f.dstack[first + 1], 0, false});
}

bool dup_top(Frame &f) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  if (f.nsp >= kStackCells) return f.fail(kStackOverflow);
  int32_t t = f.nsp - 1;
  f.dstack[f.nsp] = f.dstack[t];
  f.nstacktype[f.nsp] = f.nstacktype[t];
  f.nstackndex[f.nsp] = f.nstackndex[t];
  f.nstackpenderr[f.nsp] = f.nstackpenderr[t];
  ++f.nsp;
  return true;
}
bool op_dupetos(Frame &f) { return dup_top(f); }
bool op_sqr(Frame &f) {
  if (f.nsp >= 1 && f.nstacktype[f.nsp - 1] == gnstacktypestring) return f.fail(kStringOperand);
  return dup_top(f) && op_mul(f);
}

// Two numeric operands through a kernel function.
template <typename Fn>
bool numeric2(Frame &f, Fn fn) {
  int32_t first = operands(f, 2);
  if (first < 0) return f.fail(kUnsupported);
  if (merge_marks(f, first, 2, false)) return true;
  if (any_text(f, first, 2)) return f.fail(kStringOperand);
  return settle(f, first, 2, fn(f.dstack[first], f.dstack[first + 1]));
}

bool op_div(Frame &f) {
  double fpmax = f.l->fpmax;
  return numeric2(f, [&](double a, double b) { return tka_arith::divide(a, b, fpmax); });
}
bool op_pow(Frame &f) {
  double finlog = f.l->finlog;
  return numeric2(f, [&](double a, double b) { return tka_arith::power(a, b, finlog, false); });
}
bool op_binary(Frame &f) {
  int32_t op = 0;
  f.word(f.opip, &op);
  return numeric2(f, [&](double a, double b) { return tka_arith::Result{tka_arith::binary(op, a, b), 0, false}; });
}
// Sign(X) |X|^P through the power rules.
bool op_signpower(Frame &f) {
  double finlog = f.l->finlog;
  return numeric2(f, [&](double a, double b) { return tka_arith::power(std::fabs(a), b, finlog, a < 0.0); });
}
bool op_mod(Frame &f) { return numeric2(f, tka_arith::mod); }
bool op_wrap(Frame &f) { return numeric2(f, tka_arith::wrap); }
bool op_atan2(Frame &f) { return numeric2(f, tka_arith::angle); }
bool op_logb(Frame &f) { return numeric2(f, tka_arith::logb); }

bool op_unary(Frame &f) {
  int32_t op = 0;
  f.word(f.opip, &op);
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstacktype[c] == gnstacktypestring) return f.fail(kStringOperand);
  if (f.nstackpenderr[c] != 0) return true;
  return settle(f, c, 1, tka_arith::unary(op, f.dstack[c], f.l->finlog));
}

bool op_pi(Frame &f) { return f.push(3.141592653589793, gnstacktypenumeric, -1); }

// Operators over n operands named by their operand word.
int32_t counted_operands(Frame &f) {
  int32_t n = 0;
  if (!operand(f, &n)) return -1;
  return operands(f, n) < 0 ? -1 : n;
}

bool checked_marks(Frame &f, int32_t first, int32_t n, bool *ended) {
  *ended = false;
  if (f.nstacktype[first] == gnstacktypestring) return f.fail(kStringOperand);
  int32_t mark = f.nstackpenderr[first];
  for (int32_t c = first + 1; c < first + n; ++c) {
    if (f.nstacktype[c] == gnstacktypestring) return f.fail(kStringOperand);
    mark = std::max(mark, f.nstackpenderr[c]);
  }
  if (f.npenderrs >= 1) {
    f.nstackpenderr[first] = mark;
    *ended = mark > 0;
  }
  return true;
}

bool extreme(Frame &f, bool largest) {
  int32_t n = counted_operands(f);
  if (n < 1) return f.fail(kUnsupported);
  int32_t first = f.nsp - 1;
  bool ended = false;
  if (!checked_marks(f, first, n, &ended)) return false;
  if (ended) return true;
  double v = f.dstack[first];
  for (int32_t c = first + 1; c < first + n; ++c)
    if (largest ? f.dstack[c] > v : f.dstack[c] < v) v = f.dstack[c];
  return settle(f, first, n, {v, 0, false});
}
bool op_smax(Frame &f) { return extreme(f, true); }
bool op_smin(Frame &f) { return extreme(f, false); }

bool op_user(Frame &f) {
  int32_t n = counted_operands(f);
  if (n < 1) return f.fail(kUnsupported);
  int32_t first = f.nsp - 1;
  bool ended = false;
  if (!checked_marks(f, first, n, &ended)) return false;
  if (ended) return true;
  result_type(f, first, n);
  f.dstack[first] = user_(f.l, &n, &f.dstack[first]);
  return true;
}

bool op_multinv(Frame &f) {
  int32_t n = counted_operands(f);
  if (n < 1) return f.fail(kUnsupported);
  int32_t first = f.nsp - 1;
  bool ended = false;
  if (!checked_marks(f, first, n, &ended)) return false;
  if (ended) return true;
  result_type(f, first, n);
  int32_t type = f.nstacktype[first];
  f.nstacktype[first] = gnstacktypeexpr;  // nfixedargs 0 for every failure here
  int32_t k = (n - 1) / 2;
  double p = f.dstack[first];
  if (p < 0.0 || p > 1.0 || k < 1) return arithmetic_error(f, first, {0.0, 1, false});
  double sum = 0.0;
  int32_t j = 0;
  while (j < k && sum < p) {
    ++j;
    double q = f.dstack[first + j];
    if (q < 0.0 || q > 1.0) return arithmetic_error(f, first, {0.0, 1, false});
    sum += q;
  }
  f.dstack[first] = f.dstack[first + k + std::max(j, 1)];
  f.nstacktype[first] = type;
  return true;
}

bool op_if(Frame &f) {
  int32_t first = operands(f, 3);
  if (first < 0) return f.fail(kUnsupported);
  if (f.nstacktype[first] == gnstacktypestring) return f.fail(kStringOperand);
  if (f.nstackpenderr[first] != 0) return true;
  int32_t from = f.dstack[first] != 0.0 ? first + 1 : first + 2;
  f.dstack[first] = f.dstack[from];
  f.nstacktype[first] = f.nstacktype[from];
  f.nstackndex[first] = f.nstackndex[from];
  if (f.npenderrs >= 1) f.nstackpenderr[first] = f.nstackpenderr[from];
  return true;
}


// ---- dates and times ----

bool whole(double v) { return v == std::floor(v) && std::fabs(v) < 2e9; }

bool op_ymd2stm(Frame &f) {
  int32_t first = operands(f, 6);
  if (first < 0) return f.fail(kUnsupported);
  if (merge_marks(f, first, 6, true)) return true;
  if (any_text(f, first, 6)) return f.fail(kStringOperand);
  result_type(f, first, 6);
  bool plain = f.nstacktype[first] == gnstacktypenumeric;
  tka_arith::Result r{0.0, 1, false};
  if (f.calc || plain) {
    const double *v = &f.dstack[first];
    if (whole(v[0]) && whole(v[1]) && whole(v[2]) && whole(v[3]) && whole(v[4])) {
      int32_t yr = int32_t(v[0]), mo = int32_t(v[1]), da = int32_t(v[2]), hr = int32_t(v[3]), mn = int32_t(v[4]);
      double sc = v[5], stm = 0.0;
      if (tka_true(ymd2stm_(f.l, &yr, &mo, &da, &hr, &mn, &sc, &stm))) r = {stm, 0, false};
    }
  }
  if (r.failed == 0) {
    f.dstack[first] = r.value;
    return true;
  }
  // A failure counts as constant only when the result is a plain number.
  int32_t type = f.nstacktype[first];
  f.nstacktype[first] = plain ? gnstacktypenumeric : gnstacktypeexpr;
  bool kept = arithmetic_error(f, first, r);
  f.nstacktype[first] = type;
  return kept;
}

// The calendar parts of standard time t: year, month, day, day of week,
// hour, minute, seconds.  False when the calendar cannot place t.
bool calendar_parts(Frame &f, double t, double parts[7]) {
  int32_t yr = 0, mo = 0, da = 0, hr = 0, mn = 0, dow = 0;
  double sc = 0.0;
  if (!tka_true(stm2dmy_(f.l, &t, &yr, &mo, &da, &hr, &mn, &sc, &dow))) return false;
  double p[7] = {double(yr), double(mo), double(da), double(dow), double(hr), double(mn), sc};
  std::copy(p, p + 7, parts);
  return true;
}

bool op_stm2part(Frame &f) {
  int32_t op = 0;
  f.word(f.opip, &op);
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstacktype[c] == gnstacktypestring) return f.fail(kStringOperand);
  if (f.nstackpenderr[c] != 0) return true;
  double parts[7];
  if (!calendar_parts(f, f.dstack[c], parts)) {
    f.leterrsride = false;
    f.e->ierr[0] = f.e->ierr[2] = f.opip;
    return f.fail(kArithmetic);
  }
  // Opcodes 281..287: year, month, day, hour, minute, seconds, day of week.
  static constexpr int32_t kPart[] = {0, 1, 2, 4, 5, 6, 3};
  result_type(f, c, 1);
  f.dstack[c] = parts[kPart[op - 281]];
  return true;
}

bool op_stmnow(Frame &f) { return f.push(stmnow_(f.l), gnstacktypenumeric, -1); }

bool op_stm2ymdhms(Frame &f) {
  int32_t k = 0;
  if (!operand(f, &k)) return false;
  if (k < 0 || f.nsp < k + 1) return f.fail(kUnsupported);
  int32_t t = f.nsp - 1, first = t - k;
  if (f.nstacktype[t] == gnstacktypestring) return f.fail(kStringOperand);
  if (f.nstackpenderr[t] == 0) {
    double parts[7];
    if (!calendar_parts(f, f.dstack[t], parts)) {
      f.leterrsride = false;
      f.e->ierr[0] = f.e->ierr[2] = f.opip;
      return f.fail(kArithmetic);
    }
    int32_t pass = f.ipass - 1;
    if (k == 1 && f.nstacktype[first] == gnstacktypeattrref) {
      int32_t attr = f.nstackndex[first], n = 7;
      loadattribute_(f.h, f.l, &attr, parts, &n, &pass);
    } else {
      for (int32_t i = 0; i < k; ++i) {
        int32_t c = first + i;
        if (f.nstacktype[c] == gnstacktypedefault) continue;
        if (f.nstacktype[c] != gnstacktypevarx) return f.fail(kWrongMode);
        if (i >= 7) continue;
        int32_t vx = f.nstackndex[c];
        loadscalar_(f.h, f.l, &vx, &parts[i], &pass);
      }
    }
  }
  // The targets and the time leave the stack in every case, so a pending
  // error on the time leaves nothing behind.
  f.nsp = first;
  return true;
}


// ---- queries, texts and output ----

// A new temporary text holding text(1..len); the handle, or 0 after a
// failure (code 21 or 22 set).
int32_t new_text(Frame &f, const char *text, int32_t len) {
  if (f.ntexthand >= kMaxTexts) {
    f.e->ierr[0] = f.opip;
    f.fail(kTooManyTexts);
    return 0;
  }
  int32_t hd = 0;
  if (resize(f.h, f.l, kChar, &hd, len + 1) != 0) {
    f.fail(kNoHeap);
    return 0;
  }
  char *block = cblk(f.h, f.l, hd);
  std::memcpy(block, text, size_t(len));
  block[len] = '\0';
  f.nhtext[f.ntexthand++] = hd;
  f.relocate();
  return hd;
}

// Releases a text when it is the newest temporary one.
void release_newest(Frame &f, int32_t hd) {
  if (f.ntexthand >= 1 && f.nhtext[f.ntexthand - 1] == hd) {
    rlsblk_(f.l, &f.nhtext[f.ntexthand - 1]);
    --f.ntexthand;
  }
}

// The characters of a text cell, at most cap of them.
std::string cell_text(Frame &f, int32_t c, size_t cap) {
  const char *t = cblk(f.h, f.l, f.nstackndex[c]);
  return std::string(t, strnlen(t, cap));
}

// Allocates set s before its members are read; variable references on the
// stack follow the variables a new allocation adds.
bool set_operand(Frame &f, int32_t *set) {
  if (!operand(f, set)) return false;
  return ensure_allocated(f, *set);
}

bool op_size(Frame &f) {
  int32_t set = 0;
  if (!set_operand(f, &set)) return false;
  return f.push(iget(f.h, f.l, f.l->ihsmnmems, set), gnstacktypenumeric, -1);
}

// A member name: upper-cased a..z, blank-padded to 64 characters.
void member_name(const std::string &text, char name[64]) {
  std::memset(name, ' ', 64);
  for (size_t k = 0; k < text.size() && k < 64; ++k) {
    char ch = text[k];
    name[k] = ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
  }
}

bool membership(Frame &f, bool index) {
  int32_t set = 0;
  if (!operand(f, &set)) return false;
  if (set == 0) {
    // INDEX of a primitive member named by a text.
    if (!index || f.nsp < 1) return f.fail(kUnsupported);
    int32_t c = f.nsp - 1;
    if (f.nstacktype[c] != gnstacktypestring) return f.fail(kNeedText);
    char name[64];
    member_name(cell_text(f, c, 64), name);
    int32_t prim = 0, ndex = 0;
    psendx_(f.h, f.l, name, &prim, &ndex);
    release_newest(f, f.nstackndex[c]);
    f.dstack[c] = std::max(ndex, 0);
    f.nstacktype[c] = gnstacktypenumeric;
    f.nstackndex[c] = -1;
    return true;
  }
  if (!ensure_allocated(f, set)) return false;
  int32_t span = index_positions(f, set), k = std::max(span, 1);
  int32_t first = operands(f, k);
  if (first < 0) return f.fail(kUnsupported);
  for (int32_t i = 0; i < k; ++i) {
    int32_t c = first + i;
    if (f.nstacktype[c] != gnstacktypestring) continue;
    int32_t prim = span == 0 ? set : iget(f.h, f.l, f.l->ndxstb, iget(f.h, f.l, f.l->lxstub, set) + i);
    char name[64];
    member_name(cell_text(f, c, 64), name);
    int32_t ndex = 0;
    psendx_(f.h, f.l, name, &prim, &ndex);
    release_newest(f, f.nstackndex[c]);
    f.dstack[c] = std::max(ndex, 0);
    f.nstacktype[c] = gnstacktypenumeric;
    f.nstackndex[c] = -1;
  }
  result_type(f, first, k);
  if (f.nstacktype[first] != gnstacktypenumeric) {
    f.dstack[first] = 0.0;
    return true;
  }
  int32_t r = 0;
  if (span == 0) {
    double v = std::nearbyint(f.dstack[first]);
    int32_t members = iget(f.h, f.l, f.l->ihsmnmems, set);
    r = v >= 1.0 && v <= members ? int32_t(v) : 0;
  } else {
    int32_t attr = 0, check = 0, top = first + k, pos = 0;
    getvecvarindex_(f.h, f.l, &attr, &set, &check, f.dstack, f.nstacktype, &top, &pos);
    // The service gives the place of the tuple's first index in the
    // member list, k entries per member.
    r = pos >= 1 ? (pos + k - 1) / k : 0;
  }
  f.dstack[first] = index ? std::max(r, 0) : (r >= 1 ? 1.0 : 0.0);
  return true;
}
bool op_in(Frame &f) { return membership(f, false); }
bool op_index(Frame &f) { return membership(f, true); }

bool push_reference(Frame &f, int32_t type) {
  int32_t ndex = 0;
  if (!operand(f, &ndex)) return false;
  return f.push(0.0, type, ndex);
}
bool op_procptr(Frame &f) { return push_reference(f, gnstacktypeprocptr); }
bool op_attrref(Frame &f) { return push_reference(f, gnstacktypeattrref); }
bool op_setref(Frame &f) { return push_reference(f, gnstacktypesetref); }
bool op_rowvec(Frame &f) { return push_reference(f, gnstacktyperowrefvec); }
bool op_subm(Frame &f) { return push_reference(f, gnstacktypesubm); }
bool op_defarg(Frame &f) { return f.push(0.0, gnstacktypedefault, -1); }

bool op_iters(Frame &f) { return f.push(f.l->nstatus[4], gnstacktypenumeric, -1); }
bool op_objbnd(Frame &f) { return f.push(f.l->dstatus[3], gnstacktypenumeric, -1); }
bool op_time(Frame &f) { return f.push(clockgetruntime_(f.l), gnstacktypenumeric, -1); }

// A deferred argument error: the top becomes an error cell that carries it
// while errors may ride.
bool argument_error(Frame &f, int32_t code, int32_t detail) {
  int32_t c = f.nsp - 1;
  f.e->ierr[0] = detail;
  f.nstacktype[c] = gnstacktypeerror;
  f.nstackndex[c] = 0;
  if (!f.leterrsride) return f.fail(code);
  int32_t nfixed = 1, cell = f.nsp;
  if (recordpenderr3_(f.h, f.l, f.e, f.nlastmark, &code, &f.ihpenderrs, &f.ihpenderrsd, &f.npenderrs,
                      &f.mxpenderrs, f.nstackpenderr, &cell, &nfixed) == 0)
    return f.fail(kNoHeap);
  return true;
}

// The C format of a @FORMAT template: "%" and at most 30 characters of its
// body, the body starting behind a leading "%" or at the first character.
std::string c_format(const std::string &tmpl) {
  std::string t = tmpl.substr(0, 32);
  size_t at = t.find_first_not_of(' ');
  size_t body = at != std::string::npos && t[at] == '%' ? at + 1 : 0;
  return "%" + t.substr(std::min(body, t.size()), 30);
}

bool op_format(Frame &f) {
  if (f.nsp < 2) return f.fail(kUnsupported);
  int32_t lo = f.nsp - 2, hi = f.nsp - 1;
  bool ltext = f.nstacktype[lo] == gnstacktypestring, htext = f.nstacktype[hi] == gnstacktypestring;
  if (!ltext && !htext) {
    --f.nsp;
    return argument_error(f, kBadFormat, 0);
  }
  int32_t value = lo, tmpl = hi;
  if (!htext) std::swap(value, tmpl);
  bool numeric = f.nstacktype[value] != gnstacktypestring;
  if (numeric && f.nstacktype[value] == gnstacktypeerror) {
    int32_t mark = f.nstackpenderr[value];
    --f.nsp;
    f.nstacktype[lo] = gnstacktypeerror;
    f.nstackpenderr[lo] = mark;
    return true;
  }
  char out[kWorkText + 64] = {};
  for (int32_t attempt = 0;; ++attempt) {
    std::string fmt = c_format(cell_text(f, tmpl, kWorkText));
    std::vector<char> kfor(fmt.begin(), fmt.end());
    kfor.push_back('\0');
    logical32 lnum = numeric ? TKA_TRUE : TKA_FALSE;
    if (tka_true(formatok_(kfor.data(), &lnum))) {
      // A template without its conversion gets the general one.
      std::string conv(kfor.data());
      char last = conv.back();
      if (numeric ? std::strchr("feEgG", last) == nullptr : last != 's') conv += numeric ? 'g' : 's';
      if (numeric) {
        double v = f.dstack[value];
        std::snprintf(out, sizeof out, conv.c_str(), v == 0.0 ? 0.0 : v);
      } else {
        std::string text = cell_text(f, value, kWorkText - 1);
        std::snprintf(out, sizeof out, conv.c_str(), text.c_str());
      }
      break;
    }
    if (!numeric && attempt == 0) {
      std::swap(value, tmpl);
      continue;
    }
    --f.nsp;
    return argument_error(f, kBadFormat, 0);
  }
  int32_t t_hd = f.nstackndex[tmpl], v_hd = f.nstackndex[value];
  release_newest(f, t_hd);
  if (!numeric) release_newest(f, v_hd);
  --f.nsp;
  int32_t len = int32_t(strnlen(out, kWorkText));
  int32_t hd = new_text(f, out, len);
  if (hd == 0) return false;
  f.dstack[lo] = len;
  f.nstacktype[lo] = gnstacktypestring;
  f.nstackndex[lo] = hd;
  f.nstackpenderr[lo] = 0;
  return true;
}

bool op_strlen(Frame &f) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstacktype[c] != gnstacktypestring) {
    char num[40];
    double v = f.dstack[c];
    f.dstack[c] = _DOUBLE2TXT(&v, num);
  }
  f.nstacktype[c] = gnstacktypenumeric;
  f.nstackndex[c] = -1;
  return true;
}

bool op_newline(Frame &f) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstacktype[c] == gnstacktypestring) return f.fail(kNeedNumber);
  double v = f.dstack[c];
  int32_t n = v > 256.0 ? 256 : v >= 1.0 ? int32_t(v) : 0;
  char feeds[256];
  std::memset(feeds, '\n', sizeof feeds);
  int32_t hd = new_text(f, feeds, n);
  if (hd == 0) return false;
  f.dstack[c] = n;
  f.nstacktype[c] = gnstacktypestring;
  f.nstackndex[c] = hd;
  return true;
}

// Writes text(1..len) to the output unit without a line end, in pieces of
// at most 799 characters, each ended by a terminator so that blanks stay.
void write_out(Frame &f, const char *text, size_t len) {
  char piece[kWorkText];
  while (len > 0) {
    size_t n = std::min(len, size_t(kWorkText - 1));
    std::memcpy(piece, text, n);
    piece[n] = '\0';
    lprintlf_(f.l, &f.l->lout, piece, int32_t(n) + 1, 0);
    text += n;
    len -= n;
  }
}

bool op_write(Frame &f) {
  int32_t unused = 0;
  if (!operand(f, &unused)) return false;
  int32_t saved = f.l->iplinlen;
  f.l->iplinlen = kWorkText;
  int32_t cells = f.nsp;
  for (int32_t c = 0; c < cells; ++c) {
    if (f.nstackpenderr[c] != 0) {
      f.l->iplinlen = saved;
      int32_t code = 0, nfixed = 0, cell = c + 1;
      unpackpenderr3_(f.h, f.l, f.e, f.nlastmark, &code, &f.ihpenderrs, &f.ihpenderrsd, f.nstackpenderr, &cell,
                      &nfixed);
      return f.fail(code != 0 ? code : kArithmetic);
    }
    if (f.nstacktype[c] == gnstacktypestring) {
      const char *t = cblk(f.h, f.l, f.nstackndex[c]);
      write_out(f, t, std::strlen(t));
    } else if (f.nstacktype[c] != gnstacktypedefault) {
      char num[40];
      double v = f.dstack[c];
      int32_t n = _DOUBLE2TXT(&v, num);
      write_out(f, num, size_t(n));
    }
  }
  f.l->iplinlen = saved;
  f.l->nwritecols = cells;
  f.nsp = 0;
  for (int32_t k = 0; k < f.ntexthand; ++k) rlsblk_(f.l, &f.nhtext[k]);
  f.ntexthand = 0;
  if (f.l->iporoute >= 1) printb_();
  return true;
}

bool op_divert(Frame &f) {
  int32_t j = 0;
  if (!operand(f, &j)) return false;
  if (j < 0 || j > 2 || f.nsp < j) return f.fail(kUnsupported);
  if (j == 0) {
    dorvrt_(f.l);
    return true;
  }
  int32_t first = f.nsp - j;
  if (f.nstacktype[first] != gnstacktypestring) return f.fail(kNeedText);
  if (j == 2 && f.nstacktype[first + 1] != gnstacktypestring) return f.fail(kNeedText);
  std::string name = cell_text(f, first, kWorkText - 2);
  std::string how = j == 2 ? cell_text(f, first + 1, 16) : std::string();
  if (j == 2) release_newest(f, f.nstackndex[first + 1]);
  release_newest(f, f.nstackndex[first]);
  const char *mode = how == "A" || how == "a" ? "a+" : "w+";
  int32_t len = int32_t(name.size()), nerr = 0;
  dodive_(f.l, &len, name.c_str(), mode, &nerr);
  f.nsp = first;
  if (nerr == 1) return f.fail(kDivertDepth);
  if (nerr == 2) return f.fail(kDivertOpen);
  if (nerr != 0) return f.fail(kUnsupported);
  return true;
}


bool op_status(Frame &f) {
  int32_t status = 0;
  status_(f.l, &status);
  return f.push(status, gnstacktypenumeric, -1);
}

bool op_dual(Frame &f) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstacktype[c] == gnstacktypestring) return f.fail(kStringOperand);
  if (f.nstackpenderr[c] != 0) return true;
  if (f.l->ipdualco < 1) return f.fail(kNoDuals);
  double primal = 0.0, dual = 0.0;
  logical32 chop = TKA_FALSE;
  int32_t ndex = f.nstackndex[c];
  if (f.nstacktype[c] == gnstacktyperowx)
    getrval_(f.h, f.l, &ndex, &primal, &dual, &chop);
  else if (f.nstacktype[c] == gnstacktypevarx)
    getxval_(f.h, f.l, &ndex, &primal, &dual, &chop);
  else
    return argument_error(f, kNotAReference, 1);
  f.dstack[c] = dual;
  f.nstacktype[c] = gnstacktypenumeric;
  f.nstackndex[c] = -1;
  return true;
}

bool op_name(Frame &f) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1, ndex = f.nstackndex[c], len = 399;
  char name[400] = {};
  if (f.nstacktype[c] == gnstacktypevarx)
    vdx2nh_(f.h, f.l, &ndex, name, &len);
  else if (f.nstacktype[c] == gnstacktyperowx)
    rdx2nh_(f.h, f.l, &ndex, name, &len);
  else
    return argument_error(f, kNotAReference, 4);
  len = std::clamp(len, 0, 399);
  int32_t hd = new_text(f, name, len);
  if (hd == 0) return false;
  f.dstack[c] = len;
  f.nstacktype[c] = gnstacktypestring;
  f.nstackndex[c] = hd;
  return true;
}

// A variable reference with the variable's current value.  (The marking of
// variables met inside a generated row belongs to row generation.)
bool op_pushv(Frame &f) {
  int32_t v = 0;
  if (!operand(f, &v)) return false;
  if (v < 1 || v > capacity(f.l, kDouble, f.l->x)) return f.fail(kUnsupported);
  if (!f.push(dget(f.h, f.l, f.l->x, v), gnstacktypevarx, v)) return false;
  return f.calc || note_variable(f, v);
}


// PUSHS: the index cells on top become the attribute element they name.
bool op_pushs(Frame &f) {
  int32_t attr = 0, set = 0;
  if (!operand(f, &attr) || !operand(f, &set) || !ensure_allocated(f, set)) return false;
  int32_t k = std::max(index_positions(f, set), 1);
  int32_t first = operands(f, k);
  if (first < 0) return f.fail(kUnsupported);
  result_type(f, first, k);
  if (f.nstacktype[first] != gnstacktypenumeric) return true;  // still depends on variables
  int32_t check = 1, top = first + k, vx = 0;
  // The index values as they were, for the error text.
  double used[5] = {};
  for (int32_t i = 0; i < k && i < 5; ++i) used[i] = f.dstack[first + i];
  f.nstacktype[first] = gnstacktypenumeric;
  getvecvarindex_(f.h, f.l, &attr, &set, &check, f.dstack, f.nstacktype, &top, &vx);
  if (vx == -2 && !f.calc) {
    f.dstack[first] = 0.0;
    f.nstacktype[first] = gnstacktypeerror;
    f.nstackndex[first] = -1;
    f.nstackpenderr[first] = 1;
    return true;
  }
  if (vx < 1 || vx > capacity(f.l, kDouble, f.l->x)) {
    f.e->ierr[0] = set;
    f.e->ierr[1] = attr;
    f.e->ierr[2] = f.opip;
    int32_t dims = getsetdim_(f.h, f.l, &set);
    f.e->ierr[3] = dims <= 5 ? 1 : 0;
    if (dims <= 5)
      for (int32_t i = 0; i < dims && i < k; ++i) f.e->derr[i] = used[i];
    return f.fail(kSubscriptRange);
  }
  f.dstack[first] = dget(f.h, f.l, f.l->x, vx);
  f.nstacktype[first] = gnstacktypevarx;
  f.nstackndex[first] = vx;
  f.nstackpenderr[first] = 0;
  return f.calc || note_variable(f, vx);
}



// ---- rows of a symbolic run ----

enum RowTable { kRwptr, kRnmpt, kRtype, kFrame, kFrmpt, kNcptrs, kNclist };

int32_t cm_get(int64_t *hand, int32_t i) {
  int32_t v = 0;
  _IGETCM(hand, &i, &v);
  return v;
}
void cm_put(int64_t *hand, int32_t i, int32_t v) { _IPUTCM(hand, &i, &v); }

// Makes room for entry need of a row table: twice the need, at least 16.
bool room(Frame &f, int64_t *hand, int32_t *cap, int32_t need) {
  if (need <= *cap) return true;
  int32_t type = kInt, size = std::max(2 * need, 16), err = 0;
  setblkcm_(&type, &size, hand, &err);
  if (err != 0 || size < need) return f.fail(kNoMemory);
  *cap = size;
  return true;
}

// A variable met in symbolic mode: conditions, rows and @FOR levels learn
// which pass it settles in; a row lists its unfixed variables once.
bool note_variable(Frame &f, int32_t v) {
  int32_t nail = iget(f.h, f.l, f.l->nail, v);
  if (f.nconlv >= 1 && nail == gnmaxint) {
    f.notdfl = true;
    f.e->ierr[1] = f.irname;
    f.e->ierr[2] = f.ip - 1;
    return true;
  }
  if (!f.inarow) {
    f.nforst[f.numfor - 1] = std::max(f.nforst[f.numfor - 1], nail);
    return true;
  }
  f.lvarseen = true;
  if (f.nconlv >= 1) {
    f.nailrw = std::max(f.nailrw, nail);
    return true;
  }
  int32_t type = iget(f.h, f.l, f.l->nvtype, v);
  if (type == gnipstyp || type == gnipmtyp || *f.ncwork == 0) return true;
  if (cm_get(f.ncwork, v) != 0) return true;
  cm_put(f.ncwork, v, 1);
  cm_put(f.ncwrk2, ++f.nzrow, v);
  return true;
}

// Records the closed row: frame, code position, name, type and variables.
bool record_row(Frame &f, int32_t rowtype) {
  int64_t **t = f.tables;
  ++f.numdef;
  if (f.l->lgtrac >= 3) {
    char line[96];
    std::snprintf(line, sizeof line, "      HAVE A NEW ROW, NUMDEF FOR THIS EXPRESSION= %d", f.numdef);
    tka_puts(f.l, &f.l->lout, line);
  }
  if (f.isp >= 1) {
    int32_t need = f.nframe + f.isp;
    if (f.irname >= 1)
      for (int32_t k = 0; k < f.ksp; k += 4) need += std::max(f.kstack[k + 2], 1);
    if (!room(f, t[kFrame], &f.mxframe, need)) return false;
    if (f.irname >= 1)
      for (int32_t k = 0; k < f.ksp; k += 4) {
        int32_t set = f.kstack[k];
        int32_t from = iget(f.h, f.l, f.l->lxstub, set), to = iget(f.h, f.l, f.l->lxstub, set + 1);
        if (from == to)
          cm_put(t[kFrame], ++f.nframe, set);
        else
          for (int32_t p = from; p < to; ++p) cm_put(t[kFrame], ++f.nframe, iget(f.h, f.l, f.l->ndxstb, p));
      }
    for (int32_t k = 0; k < f.isp; ++k) cm_put(t[kFrame], ++f.nframe, f.istack[k]);
  }
  if (f.numdef >= f.mxrow) {
    int32_t cap = f.mxrow;
    for (RowTable r : {kFrmpt, kRwptr, kRnmpt, kRtype, kNcptrs}) {
      cap = f.mxrow;
      if (!room(f, t[r], &cap, f.numdef + 1)) return false;
    }
    f.mxrow = cap;
  }
  cm_put(t[kFrmpt], f.numdef, f.nframe);
  cm_put(t[kRwptr], f.numdef, f.ipsave);
  cm_put(t[kRnmpt], f.numdef, f.irname);
  cm_put(t[kRtype], f.numdef, rowtype);
  if (std::abs(rowtype) == 2) {
    if (f.iobj != 0) {
      f.e->ierr[2] = f.ipsave;
      return f.fail(kTwoObjectives);
    }
    f.iobj = f.numdef;
  }
  int32_t end = f.ncl + f.nzrow;
  cm_put(t[kNcptrs], f.numdef, end);
  if (!room(f, t[kNclist], &f.mxclst, end + 1)) return false;
  for (int32_t k = 1; k <= f.nzrow; ++k) {
    int32_t v = cm_get(f.ncwrk2, k);
    cm_put(t[kNclist], f.ncl + k, v);
    cm_put(f.ncwork, v, 0);
  }
  f.ncl = end;
  f.nzrow = 0;
  return true;
}

// ---- statement structure ----

bool op_begrow(Frame &f) {
  if (!f.calc && *f.ncwork != 0)
    for (int32_t k = 1; k <= f.nzrow; ++k) cm_put(f.ncwork, cm_get(f.ncwrk2, k), 0);
  f.nzrow = 0;
  f.inarow = true;
  f.notdfl = false;
  f.ipsave = f.ip;
  f.irname = 0;
  f.nailrw = f.numfor >= 1 ? f.nforst[f.numfor - 1] : 0;
  f.lcalcexp = false;
  f.lvarseen = false;
  return true;
}

bool op_rowname(Frame &f) {
  int32_t name = 0;
  if (!operand(f, &name)) return false;
  f.irname = name;
  f.ipsave = f.ip + 1;
  return true;
}

bool op_begfor(Frame &f) {
  if (f.numfor >= kForLevels) {
    f.e->ierr[2] = f.ip;
    return f.fail(kTooManyFors);
  }
  ++f.numfor;
  f.nforst[f.numfor - 1] = f.nforst[f.numfor - 2];
  f.lforok[f.numfor - 1] = f.lforok[f.numfor - 2];
  f.inarow = false;
  return true;
}

bool op_endfor(Frame &f) {
  if (f.numfor <= 1) return f.fail(kUnsupported);
  --f.numfor;
  f.notdfl = false;
  return true;
}

bool op_begcnd(Frame &f) {
  ++f.nconlv;
  return true;
}

bool op_endcnd(Frame &f) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  --f.nconlv;
  int32_t c = f.nsp - 1;
  refresh_type(f, c);
  if (f.calc || f.nstacktype[c] == gnstacktypenumeric) return true;
  // Undecided in this pass: the guarded code is skipped.
  f.notdfg = true;
  f.dstack[c] = 0.0;
  if (f.inarow) {
    f.notdfl = true;
    f.e->ierr[1] = f.irname;
    f.e->ierr[2] = f.ip;
  } else {
    f.lforok[f.numfor - 1] = false;
  }
  int32_t w[4] = {};
  if (f.ip <= f.iend - 5 && f.word(f.ip + 1, &w[0]) && f.word(f.ip + 3, &w[1]) && f.word(f.ip + 4, &w[2]) &&
      f.word(f.ip + 5, &w[3]) && w[0] == 9 && w[1] == -1 && w[2] == -7)
    f.irname = w[3];
  return true;
}

bool op_endrow(Frame &f) {
  if (f.notdfl) f.notdfg = true;
  bool nurow = (f.nailrw == f.ipass - 1 || (f.nailrw == f.ipass && f.calc)) && !f.notdfl;
  int32_t rowtype = 0;
  if (!operand(f, &rowtype)) return false;
  f.inarow = false;
  f.lvarseen = false;
  if (f.nsp >= 1 && f.nstackpenderr[f.nsp - 1] != 0) {
    int32_t code = 0, nfixed = 0, cell = f.nsp;
    unpackpenderr3_(f.h, f.l, f.e, f.nlastmark, &code, &f.ihpenderrs, &f.ihpenderrsd, f.nstackpenderr, &cell,
                    &nfixed);
    if (nfixed >= 1) {
      f.leterrsride = false;
      return f.fail(code != 0 ? code : kArithmetic);
    }
  }
  f.nsp = 0;  // the statement's own cells (no procedure level open)
  if (rowtype == 3 || rowtype == 4) return true;
  if (f.l->lgtrac >= 3 && rowtype != 3 && rowtype != 4) {
    char line[128];
    std::snprintf(line, sizeof line, "      END OF CON IN XECUTES, NUROW= %c", nurow ? 'T' : 'F');
    tka_puts(f.l, &f.l->lout, line);
    std::snprintf(line, sizeof line, "      NAILRW, IPASS, NOTDFL= %d %d %c", f.nailrw, f.ipass,
                  f.notdfl ? 'T' : 'F');
    tka_puts(f.l, &f.l->lout, line);
  }
  if (!nurow) {
    f.notdfl = false;
    return true;
  }
  if (!f.calc) {
    if (!record_row(f, rowtype)) return false;
    f.notdfl = false;
    return true;
  }
  if (!f.lcalcexp) return f.fail(kWrongMode);
  int32_t v = f.ncalcndx;
  if (v >= 1 && v <= capacity(f.l, kDouble, f.l->x) && v <= capacity(f.l, kInt, f.l->nvtype) &&
      v <= capacity(f.l, kInt, f.l->nail)) {
    dput(f.h, f.l, f.l->x, f.ncalcndx, f.dcalcval);
    iput(f.h, f.l, f.l->nvtype, f.ncalcndx, gnipmtyp);
    iput(f.h, f.l, f.l->nail, f.ncalcndx, f.ipass - 1);
  }
  ++f.l->ncalcs;
  f.notdfl = false;
  return true;
}


// ---- declarations ----

// Position of the next word after line marks that follow the instruction's
// last word; false when it is not the statement's ENDROW.
bool endrow_follows(Frame &f, int32_t *at) {
  *at = after_marks(f);
  int32_t w = -1;
  return f.word(*at, &w) && w == 0;
}

// The declaration has consumed its ENDROW and row type.
bool consume_endrow(Frame &f) {
  int32_t at = 0;
  if (!endrow_follows(f, &at)) {
    f.e->ierr[2] = f.opip;
    return f.fail(kDomainUse);
  }
  f.nsp = 0;
  f.ip = at + 1;
  return true;
}

// The declaration leaves its ENDROW to run.
bool leave_endrow(Frame &f) {
  int32_t at = 0;
  if (!endrow_follows(f, &at)) {
    f.e->ierr[2] = f.opip;
    return f.fail(kDomainUse);
  }
  f.nsp = 0;
  f.ip = at - 1;
  return true;
}

bool declaration_mode(Frame &f) {
  if (!f.calc) return true;
  return f.fail(kWrongMode);
}

bool bound_result(Frame &f, int32_t vx, int32_t result) {
  if (result == 0) return true;
  f.e->ierr[0] = vx;
  return f.fail(result == 1 ? kBoundMagnitude : kBoundConflict);
}

bool op_bnd(Frame &f) {
  if (!declaration_mode(f)) return false;
  if (f.nsp != 3) {
    f.e->ierr[2] = f.ip;
    return f.fail(kDomainUse);
  }
  int32_t mark = std::max({f.nstackpenderr[0], f.nstackpenderr[1], f.nstackpenderr[2]});
  f.nstackpenderr[0] = mark;
  if (mark != 0) {
    f.leterrsride = false;
    f.e->ierr[0] = f.e->ierr[2] = f.ip;
    return f.fail(kArithmetic);
  }
  if (any_text(f, 0, 3)) return f.fail(kStringOperand);
  refresh_type(f, 0);
  refresh_type(f, 2);
  if (f.nstacktype[1] != gnstacktypevarx) {
    f.e->ierr[2] = f.ip;
    return f.fail(kDomainUse);
  }
  int32_t vx = f.nstackndex[1];
  if (f.nstacktype[0] == gnstacktypeexpr || f.nstacktype[2] == gnstacktypeexpr) {
    // Applied in a later pass, once the bounds are known.
    f.notdfl = true;
    f.e->ierr[1] = -1;
    return leave_endrow(f);
  }
  double lo = f.dstack[0], up = f.dstack[2];
  if (lo > up) {
    f.e->ierr[0] = vx;
    return f.fail(kBoundConflict);
  }
  int32_t result = 0;
  bounds_(f.h, f.l, &vx, &lo, &up, &result);
  if (!bound_result(f, vx, result)) return false;
  return consume_endrow(f);
}

// @GIN, @BIN and the free declaration.
bool op_vartype(Frame &f) {
  int32_t op = 0;
  f.word(f.opip, &op);
  if (!declaration_mode(f)) return false;
  if (f.nsp != 1) {
    f.e->ierr[2] = f.ip;
    return f.fail(kDomainUse);
  }
  bool settled_now = f.nailrw == f.ipass - 1;
  if (f.nstackndex[0] == -1 || !settled_now) return leave_endrow(f);
  if (f.nstacktype[0] != gnstacktypevarx) {
    f.e->ierr[2] = f.ip;
    return f.fail(kDomainUse);
  }
  int32_t vx = f.nstackndex[0];
  if (!leave_endrow(f)) return false;
  int32_t result = 0;
  if (op == -6 || op == -11) iput(f.h, f.l, f.l->isinte, vx, 1);
  if (op == -11) {
    double lo = 0.0, up = 1.0;
    bounds_(f.h, f.l, &vx, &lo, &up, &result);
  } else if (op == -10) {
    double lo = 0.0, up = -f.l->fpmax;
    bounds_(f.h, f.l, &vx, &lo, &up, &result);
  }
  return bound_result(f, vx, result);
}


bool op_warn(Frame &f) {
  if (!declaration_mode(f)) return false;
  int32_t at = 0;
  if (f.nsp != 2 || !endrow_follows(f, &at) || f.nstacktype[0] != gnstacktypestring) {
    f.e->ierr[2] = f.ip;
    return f.fail(kBadWarn);
  }
  double cond = 0.0;
  if (f.nstacktype[1] == gnstacktypevarx) {
    int32_t vx = f.nstackndex[1];
    if (iget(f.h, f.l, f.l->nail, vx) <= f.ipass - 1)
      cond = f.dstack[1];
    else
      f.warns = true;
  } else if (f.nstacktype[1] == gnstacktypenumeric) {
    cond = f.dstack[1];
  } else {
    f.warns = true;
  }
  if (cond != 0.0) {
    std::string text = cell_text(f, 0, kWorkText);
    int32_t start = 1, len = int32_t(text.size()), err = 0;
    dmpstr_(f.l, text.c_str(), &start, &len, &err);
  }
  f.nsp = 0;
  f.ip = at + 1;
  return true;
}


// One-sided bounds; they end with the ENDROW right behind them.
bool op_onesided(Frame &f) {
  int32_t op = 0;
  f.word(f.opip, &op);
  if (f.nsp != 2) {
    f.e->ierr[2] = f.ip;
    return f.fail(kDomainUse);
  }
  refresh_type(f, 1);
  if (f.nstacktype[0] != gnstacktypevarx || f.nstacktype[1] != gnstacktypenumeric) {
    f.e->ierr[2] = f.ip;
    return f.fail(kDomainUse);
  }
  int32_t vx = f.nstackndex[0];
  double value = f.dstack[1];
  f.nsp = 0;
  f.ip += 2;  // the ENDROW and its row type
  if (f.nailrw != f.ipass - 1) return true;
  double lo = dget(f.h, f.l, f.l->gslb, vx), up = dget(f.h, f.l, f.l->gsub, vx);
  if (lo == 0.0 && up == -f.l->fpmax) {
    lo = -f.l->fpmax;
    up = f.l->fpmax;
  }
  if (op == -13)
    lo = value;
  else
    up = value;
  int32_t result = 0;
  bounds_(f.h, f.l, &vx, &lo, &up, &result);
  return bound_result(f, vx, result);
}


// @RAND: the first number of a generator seeded from the argument.
bool op_rand(Frame &f) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstacktype[c] == gnstacktypestring) return f.fail(kStringOperand);
  if (f.nstackpenderr[c] != 0) return true;
  double arg = f.dstack[c], value = 0.0;
  int32_t seed = seedqrand_(&arg);
  randlf_(f.h, f.l, &seed, &value);
  f.relocate();
  f.dstack[c] = value;
  result_type(f, c, 1);
  return true;
}


bool op_priority(Frame &f) {
  if (!declaration_mode(f)) return false;
  if (f.nsp != 2 || f.nstacktype[0] != gnstacktypevarx || f.nstacktype[1] == gnstacktypestring ||
      f.nstacktype[1] == gnstacktypevarx) {
    f.e->ierr[2] = f.ip;
    return f.fail(kDomainUse);
  }
  if (f.nstackpenderr[0] != 0 || f.nstackpenderr[1] != 0) {
    f.leterrsride = false;
    f.e->ierr[0] = f.e->ierr[2] = f.ip;
    return f.fail(kArithmetic);
  }
  int32_t vx = f.nstackndex[0];
  double p = std::min(f.dstack[1], double(gnmaxint));
  if (!leave_endrow(f)) return false;
  if (f.nailrw != f.ipass - 1) return true;
  tka_type *l = f.l;
  if (l->nprior >= l->mxnprior) {
    int32_t want = 2 * l->mxnprior + 32;
    if (resize(f.h, l, kInt, &l->nhpriorvdx, want) != 0 || resize(f.h, l, kInt, &l->nhpriorval, want) != 0)
      return f.fail(kNoHeap);
    l->mxnprior = want;
    f.relocate();
  }
  if (p < 0.0) {
    p = 0.0;
    l->lpri2zero = TKA_TRUE;
  }
  ++l->nprior;
  iput(f.h, l, l->nhpriorvdx, l->nprior, vx);
  iput(f.h, l, l->nhpriorval, l->nprior, int32_t(p));
  return true;
}


// ---- integer part, rounding and the logarithmic mean ----

bool op_int(Frame &f) {
  if (f.nsp < 1) return f.fail(kUnsupported);
  int32_t c = f.nsp - 1;
  if (f.nstacktype[c] == gnstacktypestring) return f.fail(kStringOperand);
  if (f.nstackpenderr[c] != 0) return true;
  double x = f.dstack[c], r = 0.0, dev = 0.0;
  _CALCFLOOR(&x, &r, &dev);
  f.dstack[c] = x < 0.0 ? r - 1.0 : r;
  result_type(f, c, 1);
  return true;
}

bool op_round(Frame &f) {
  int32_t op = 0;
  f.word(f.opip, &op);
  return numeric2(f, [op](double x, double digits) {
    double v = op == 297 ? _CALCROUND(&x, &digits) : op == 298 ? _CALCROUNDUP(&x, &digits) : _CALCROUNDDOWN(&x, &digits);
    return tka_arith::Result{v, 0, false};
  });
}

// @LMTD and @RLMTD: their domain errors are always held back.
bool op_lmtd(Frame &f) {
  int32_t op = 0;
  f.word(f.opip, &op);
  f.leterrsride = true;
  int32_t first = operands(f, 2);
  if (first < 0) return f.fail(kUnsupported);
  if (merge_marks(f, first, 2, true)) return true;
  if (any_text(f, first, 2)) return f.fail(kStringOperand);
  double x = f.dstack[first], y = f.dstack[first + 1], r = 0.0;
  int32_t err = op == 330 ? _CALCLMTD(&x, &y, &r) : _CALCRLMTD(&x, &y, &r);
  return settle(f, first, 2, {r, err != 0 ? 3u : 0u, false});
}

// ---- the dispatch table ----

constexpr int32_t kHandlers = kLastOpcode - kFirstOpcode + 1;

std::array<Handler, kHandlers> make_table() {
  std::array<Handler, kHandlers> t{};
  t.fill(unsupported);
  auto set = [&](int32_t op, Handler fn) { t[op - kFirstOpcode] = fn; };
  set(-16, op_linemark);
  set(-1, op_begrow);
  set(-8, op_bnd);
  set(-12, op_warn);
  set(-61, op_priority);
  set(-13, op_onesided);
  set(-14, op_onesided);
  set(-6, op_vartype);
  set(-11, op_vartype);
  set(-10, op_vartype);
  set(0, op_endrow);
  set(-7, op_rowname);
  set(-3, op_begfor);
  set(-2, op_endfor);
  set(-5, op_begcnd);
  set(-59, op_begcnd);
  set(-4, op_endcnd);
  set(-58, op_endcnd);
  for (int32_t op : {-63, -62, 250, 251, 252}) set(op, op_nop);
  set(-17, op_nop);
  set(-15, op_nop_operand);
  set(1, op_pushn);
  set(2, op_pushv);
  set(3, op_pushs);
  set(4, op_pushx);
  set(5, op_pushz);
  set(6, op_setup);
  set(7, op_getnext);
  set(8, op_goto);
  set(9, op_ifgoto);
  set(10, op_popset);
  set(11, op_pushinf);
  set(13, op_pushstr);
  set(14, op_write);  // WRITEFOR
  set(21, op_negate);
  set(22, op_not);
  set(31, op_add);
  set(32, op_sub);
  set(33, op_mul);
  set(34, op_div);
  set(35, op_pow);
  set(82, op_pow);
  for (int32_t op = 36; op <= 45; ++op) set(op, op_binary);
  for (int32_t op = 51; op <= kLastOpcode; ++op)
    if (tka_arith::is_unary(op)) set(op, op_unary);
  set(74, op_wrap);
  set(75, op_smax);
  set(76, op_smin);
  set(77, op_rand);
  set(78, op_user);
  set(79, op_in);
  set(85, op_dual);
  set(86, op_status);
  set(89, op_format);
  set(90, op_strlen);
  set(91, op_newline);
  set(92, op_iters);
  set(93, op_name);
  set(94, op_write);
  set(95, op_index);
  set(104, op_divert);
  set(127, op_time);
  set(128, op_objbnd);
  set(140, op_procptr);
  set(155, op_attrref);
  set(156, op_setref);
  set(160, op_rowvec);
  set(161, op_size);
  set(167, op_subm);
  set(170, op_defarg);
  set(80, op_if);
  set(83, op_sqr);
  set(84, op_mod);
  set(109, op_pi);
  set(110, op_atan2);
  set(119, op_multinv);
  set(126, op_logb);
  set(162, op_dupetos);
  set(280, op_ymd2stm);
  for (int32_t op = 281; op <= 287; ++op) set(op, op_stm2part);
  set(288, op_stmnow);
  set(311, op_stm2ymdhms);
  set(296, op_int);
  for (int32_t op = 297; op <= 299; ++op) set(op, op_round);
  set(330, op_lmtd);
  set(331, op_lmtd);
  set(332, op_signpower);
  return t;
}

const std::array<Handler, kHandlers> kTable = make_table();

void finish(Frame &f, logical32 *notdfg, int32_t *numdef, int32_t *iobj, double *dstack1, int64_t *tables[10]) {
  for (int32_t k = 0; k < f.ntexthand; ++k) rlsblk_(f.l, &f.nhtext[k]);
  f.ntexthand = 0;
  if (f.ihpenderrs != 0) rlsblkcm_(&f.ihpenderrs);
  if (f.ihpenderrsd != 0) rlsblkcm_(&f.ihpenderrsd);
  if (*f.ncwork != 0)
    for (int32_t k = 1; k <= f.nzrow; ++k) cm_put(f.ncwork, cm_get(f.ncwrk2, k), 0);
  *dstack1 = f.dstack[0];
  if (!f.calc && f.nerr != 0) {
    f.numdef = 0;
    for (int32_t k = 0; k < 9; ++k)
      if (*tables[k] != 0) rlsblkcm_(tables[k]);
  } else if (!f.calc) {
    // Trim the tables to their use.
    auto trim = [&](int64_t *hand, int32_t n) {
      if (*hand == 0) return;
      if (n <= 0) {
        rlsblkcm_(hand);
        return;
      }
      int32_t type = kInt, size = n, err = 0;
      setblkcm_(&type, &size, hand, &err);
    };
    trim(tables[kFrame], f.nframe);
    trim(tables[kNclist], f.ncl + 1);
    for (RowTable r : {kFrmpt, kRwptr, kRnmpt, kRtype, kNcptrs}) trim(tables[r], f.numdef == 0 ? 0 : f.numdef + 1);
  }
  *numdef = f.numdef;
  *iobj = f.iobj;
  if (f.nerr >= 1 && f.nproccalls >= 1) f.l->ixinst = f.iprocinshandle[0];
  if (f.nerr >= 1 || f.notdfg) *notdfg = TKA_TRUE;
}

}  // namespace

void updatevarindexstack_(tka_type *l, int32_t *nstackndex, const int32_t *nstacktype, int32_t nsp,
                          int32_t ninc) {
  if (ninc == 0 || nsp == 0) return;
  for (int32_t k = 0; k < nsp; ++k)
    if (nstacktype[k] == gnstacktypevarx && nstackndex[k] > l->nsclr) nstackndex[k] += ninc;
}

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
  int64_t *tables[10] = {ihrwptr, ihrnmpt, ihrtype, ihframe, ihfrmpt, ihncptrs, ihnclist, ihblkrow, ihstgrow,
                         ihccpsrx};
  for (int64_t *t : tables) *t = 0;

  // The frame is large (stacks of 512 cells); it lives on the heap so that
  // nested runs (procedures evaluated from a running calc section) stay
  // within the thread's stack.
  auto *fp = new Frame();
  Frame &f = *fp;
  f.h = h;
  f.l = l;
  f.iheap = iheap;
  f.calc = tka_true(*lcalcmode);
  f.ipass = *ipass;
  f.e = e;
  f.nlastmark = nlastmark;
  f.iend = *iend;
  f.tables = tables;
  f.ncwork = ncwork;
  f.ncwrk2 = ncwrk2;
  f.relocate();
  if (l->lgtrac >= 3) {
    char line[96];
    std::snprintf(line, sizeof line, "      XECUTES: IP, IEND= %d %d", *istrt - 1, *iend);
    tka_puts(l, &l->lout, line);
  }

  for (f.ip = *istrt; f.ip <= f.iend; ++f.ip) {
    if (f.nsp >= kMaxStack) {
      f.fail(kStackOverflow);
      break;
    }
    if (f.nsp >= 1) {
      f.stack0 = f.dstack[f.nsp - 1];
      f.lfs0 = f.nstacktype[f.nsp - 1];
    }
    int32_t op = 0;
    if (!f.word(f.ip, &op)) {
      // A range that leaves the code block holds nothing to run.
      f.nerr = kUnsupported;
      break;
    }
    if (op < kFirstOpcode || op > kLastOpcode) {
      if (op == kUserCode) {
        ++f.ip;
        continue;
      }
      report_unsupported(l, op);
      f.nerr = kUnsupported;
      break;
    }
    f.opip = f.ip;
    if (!kTable[op - kFirstOpcode](f)) {
      if (f.nerr == 0) f.nerr = kUnsupported;
      break;
    }
  }
  *irname = f.irname;
  *warns = f.warns ? TKA_TRUE : TKA_FALSE;
  finish(f, notdfg, numdef, iobj, dstack1, tables);
  *nerr = f.nerr;
  delete fp;
}
