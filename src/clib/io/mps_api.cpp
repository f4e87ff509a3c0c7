// Public entry points of the MPS reader and writer.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "clib/base/model.h"
#include "clib/common/vxs_stream.h"
#include "clib/io/mps_read.h"
#include "clib/io/mps_write.h"
#include "varno.h"

namespace {

bool is_gz_path(const char *path) {
  size_t n = std::strlen(path);
  return n >= 4 && path[n - 3] == '.' && std::tolower((unsigned char)path[n - 2]) == 'g' &&
         std::tolower((unsigned char)path[n - 1]) == 'z';
}

long file_read(void *ctx, char *buf, long size) {
  return (long)std::fread(buf, 1, (size_t)size, static_cast<FILE *>(ctx));
}

}  // namespace

int VXreadMPSFileFR(pVXmodel model, const char *path, int format, int objindex, int keepfree) {
  if (!model || !path) return VXI_E_NULL;
  if (model->n_cons > 0 || model->n_vars > 0) return VXI_E_LOADED;
  vxi_file_log(model, 1, "\nReading %s in MPS format (%s)", path,
               (format & 1) ? "formatted" : "unformatted");
  double t0 = VXgetTic();
  vxi_record_path(model, path);
  vxi_set_file_error(model, 0, nullptr);
  vxi_model_desc_t d;
  mps_read_error_t err;
  int rc;
  if (is_gz_path(path)) {
    mps_stream_src_t g{model->env, vxs_fopen(model->env, path, "rb")};
    if (!g.s) return VXI_E_OPEN;
    rc = vxi_mps_read_source(mps_stream_read, &g, 1, format, objindex, keepfree, d, err, model);
    vxs_fclose(model->env, g.s);
  } else {
    FILE *f = std::fopen(path, "r");
    if (!f) return VXI_E_OPEN;
    rc = vxi_mps_read_source(file_read, f, 0, format, objindex, keepfree, d, err, model);
    std::fclose(f);
  }
  if (!rc) rc = vxi_desc_load(model, d);
  if (!rc)
    vxi_file_log(model, 1, "\nProcessed %d lines in MPS format (%.2f secs).", err.lines,
                 VXgetTic() - t0);
  if (rc) {
    if (err.line > 0) vxi_set_file_error(model, err.line, err.text.c_str());
    char msg[1024] = "";
    VXgetErrorMessage(model->env, rc, msg);
    vxi_file_log(model, 1, "\nMPS Reader: %s", msg);
  }
  model->last_error = rc;
  return rc;
}

int VXreadMPSFile(pVXmodel model, const char *path, int format) {
  return VXreadMPSFileFR(model, path, format, 0, 0);
}

int VXwriteMPSFile(pVXmodel model, const char *path, int format) {
  if (!model || !path) return VXI_E_NULL;
  if (vxi_getter_guard(model)) return VXI_E_NOINFO;
  int style = VXI_MPS_USE_MAX_FLIP;
  int rc = VXgetModelIntParameter(model, VX_IPARAM_MPS_OBJ_WRITESTYLE, &style);
  if (rc) return rc;
  vxi_model_desc_t d;
  if ((rc = vxi_desc_from_model(model, d, model->use_namedata != 0))) return rc;
  FILE *f = std::fopen(path, "w");
  if (!f) return VXI_E_OPEN;
  rc = vxi_mps_write_desc(f, d, format, style);
  std::fclose(f);
  return rc;
}
