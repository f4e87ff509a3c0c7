// Test build of the OSI wrapper library: it passes CLP's C interface on
// (CLP is a dependency of this file, so its functions are found through
// this library's handle) and adds what CLP's own C interface lacks: a log
// hook that hands CLP's formatted lines to a callback, and the wrapper's
// version relay. CLP's event callback is served by the same message
// handler, so that registering both keeps both.
#include <ClpSimplex.hpp>
#include <Clp_C_Interface.h>
#include <CoinMessageHandler.hpp>

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace {

using log_back_t = void (*)(Clp_Simplex *, const char *);

// Message handler of one CLP model: forwards each message to the event
// callback (as CLP's C interface does) and its text to the log callback.
class RelayHandler : public CoinMessageHandler {
 public:
  explicit RelayHandler(Clp_Simplex *owner) : owner_(owner) {}
  RelayHandler(const RelayHandler &) = default;
  CoinMessageHandler *clone() const override { return new RelayHandler(*this); }
  int print() override {
    if (event_ != nullptr) {
      std::vector<double> d;
      std::vector<int> i;
      std::vector<char *> s;
      for (int k = 0; k < numberDoubleFields(); k++) d.push_back(doubleValue(k));
      for (int k = 0; k < numberIntFields(); k++) i.push_back(intValue(k));
      for (int k = 0; k < numberStringFields(); k++)
        s.push_back(const_cast<char *>(stringValue(k).c_str()));
      event_(owner_, currentMessage().externalNumber(), static_cast<int>(d.size()), d.data(),
             static_cast<int>(i.size()), i.data(), static_cast<int>(s.size()), s.data());
    }
    if (log_ != nullptr) log_(owner_, messageBuffer());
    return 0;
  }
  Clp_Simplex *owner_;
  clp_callback event_ = nullptr;
  log_back_t log_ = nullptr;
};

// CLP's C handle holds the C++ model as its first member.
ClpSimplex *cxx_model(Clp_Simplex *model) { return *reinterpret_cast<ClpSimplex **>(model); }

std::mutex g_lock;
std::map<Clp_Simplex *, RelayHandler *> g_handlers;

RelayHandler *handler_of(Clp_Simplex *model) {
  std::lock_guard<std::mutex> lock(g_lock);
  RelayHandler *&h = g_handlers[model];
  if (h == nullptr) {
    h = new RelayHandler(model);
    h->setLogLevel(cxx_model(model)->messageHandler()->logLevel());
    cxx_model(model)->passInMessageHandler(h);
  }
  return h;
}

}  // namespace

extern "C" {

void Clp_registerCallBack(Clp_Simplex *model, clp_callback callback) {
  handler_of(model)->event_ = callback;
}

void Clp_registerLogBack(Clp_Simplex *model, log_back_t callback) {
  handler_of(model)->log_ = callback;
}

void Clp_deleteModel(Clp_Simplex *model) {
  RelayHandler *h = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = g_handlers.find(model);
    if (it != g_handlers.end()) {
      h = it->second;
      g_handlers.erase(it);
    }
  }
  // CLP's own deletion leaves a handler passed in to its owner.
  using delete_t = void (*)(Clp_Simplex *);
  static const auto real = reinterpret_cast<delete_t>(dlsym(RTLD_NEXT, "Clp_deleteModel"));
  if (real != nullptr) real(model);
  delete h;
}

int VXgetVersionInfoOsiRelay(char *version, char *build) {
  if (version != nullptr) std::snprintf(version, 256, "%s", "1.0.0-test");
  if (build != nullptr) std::snprintf(build, 256, "%s", "test build");
  return 0;
}

}  // extern "C"
