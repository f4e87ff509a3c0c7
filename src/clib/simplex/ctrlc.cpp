// User break flag and its interrupt handler.
#include "clib/simplex/ctrlc.h"

#include <atomic>
#include <csignal>
#include <mutex>

#include <signal.h>

namespace {

std::atomic<int> g_ctrlc{0};
static_assert(std::atomic<int>::is_always_lock_free, "the break flag must be lock-free");

// Installation state, changed only under the lock (never from the handler).
std::mutex g_install_lock;
bool g_installed = false;
struct sigaction g_previous;
// Copy of the previous handler read by the signal handler.
std::atomic<void (*)(int)> g_chain{nullptr};

}  // namespace

void VXcheckuserbreak(int signal_number) {
  g_ctrlc.store(1, std::memory_order_relaxed);
  void (*chain)(int) = g_chain.load(std::memory_order_relaxed);
  if (chain != nullptr) chain(signal_number);
}

void VXresetctrlc(void) {
  g_ctrlc.store(0, std::memory_order_relaxed);
  std::lock_guard<std::mutex> lock(g_install_lock);
  if (g_installed) return;
  struct sigaction sa {};
  sa.sa_handler = VXcheckuserbreak;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  struct sigaction prev {};
  if (sigaction(SIGINT, &sa, &prev) != 0) return;
  g_previous = prev;
  void (*chain)(int) = nullptr;
  if (!(prev.sa_flags & SA_SIGINFO) && prev.sa_handler != SIG_DFL &&
      prev.sa_handler != SIG_IGN && prev.sa_handler != VXcheckuserbreak)
    chain = prev.sa_handler;
  g_chain.store(chain, std::memory_order_relaxed);
  g_installed = true;
}

void VXrestorectrlc(void) {
  std::lock_guard<std::mutex> lock(g_install_lock);
  if (g_installed) {
    sigaction(SIGINT, &g_previous, nullptr);
    g_chain.store(nullptr, std::memory_order_relaxed);
    g_installed = false;
  }
  g_ctrlc.store(0, std::memory_order_relaxed);
}

int VXcheckctrlc(void) { return g_ctrlc.load(std::memory_order_relaxed); }

int vxi_user_break(void) { return VXcheckctrlc() ? 1 : 0; }

void vxi_raise_ctrlc(void) { g_ctrlc.store(1, std::memory_order_relaxed); }
