// User break flag and its interrupt handler.
#include "clib/simplex/ctrlc.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t g_user_break = 0;
}

void VXcheckuserbreak(int) { g_user_break = 1; }

void VXresetctrlc(void) {
  g_user_break = 0;
  std::signal(SIGINT, VXcheckuserbreak);
}

int vxi_user_break(void) { return g_user_break ? 1 : 0; }
