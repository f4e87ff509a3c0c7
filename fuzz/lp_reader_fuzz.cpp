// Fuzz target of the LP-format text reader: reads the input as
// text, loads a model that reads into a model and writes it back.
#include <cstdint>
#include <cstdio>

#include "clib/io/text_model.h"
#include "clib/io/vtx_write.h"
#include "varno.h"

static pVXenv fuzz_env() {
  static pVXenv env = [] {
    int err = 0;
    return VXcreateEnv(&err);
  }();
  return env;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 24)) return 0;
  vxi_model_desc_t d;
  int line = 0;
  int rc = vxi_read_text_model(reinterpret_cast<const char *>(data), (int)size, false, d, &line, 0,
                               nullptr);
  if (rc) return 0;
  FILE *null = std::fopen("/dev/null", "w");
  if (null) {
    vxi_vtx_write_desc(null, d);
    std::fclose(null);
  }
  int e = 0;
  pVXmodel model = VXcreateModel(fuzz_env(), &e);
  if (model) {
    vxi_desc_load(model, d);
    VXdeleteModel(&model);
  }
  return 0;
}
