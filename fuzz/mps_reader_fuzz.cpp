// Fuzz target of the MPS reader: the first byte picks the form (free,
// fixed, and their binary-default variants) and the N row taken as the
// objective; a model that reads is loaded into a model and written back.
#include <cstdint>
#include <cstdio>

#include "clib/io/mps_read.h"
#include "clib/io/mps_write.h"
#include "varno.h"

static pVXenv fuzz_env() {
  static pVXenv env = [] {
    int err = 0;
    return VXcreateEnv(&err);
  }();
  return env;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  int format = data[0] & 3;
  int objindex = (data[0] >> 2) & 1;
  int keepfree = (data[0] >> 3) & 1;
  vxi_model_desc_t d;
  mps_read_error_t err;
  int rc = vxi_mps_read_text(reinterpret_cast<const char *>(data + 1), (long)size - 1, format,
                             objindex, keepfree, d, err);
  if (rc) return 0;
  FILE *null = std::fopen("/dev/null", "w");
  if (null) {
    vxi_mps_write_desc(null, d, format, data[0] >> 4 & 3);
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
