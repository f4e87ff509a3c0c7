// Public entry points of the LP-format reader and the native-format line
// reader.
#include <cstdio>
#include <cstdlib>

#include "clib/base/model.h"
#include "clib/io/text_model.h"
#include "varno.h"

// Common front end of the two text readers over an in-memory text.
int vxi_read_text_front(pVXmodel model, const char *text, int length, bool vtx,
                        const char *title) {
  if (!model) return VXI_E_NULL;
  int p = vxi_text_printlevel(model);
  vxi_set_file_error(model, 0, nullptr);
  if (model->n_cons > 0 || model->n_vars > 0) {
    char msg[64];
    std::snprintf(msg, sizeof msg, "Error at line %d.", 0);
    vxi_set_file_error(model, 0, msg);
    if (p > 1) std::printf("\n%s", msg);
    return VXI_E_LOADED;
  }
  vxi_model_desc_t d;
  int line = 0;
  double t0 = VXgetTic();
  int rc = vxi_read_text_model(text, length, vtx, d, &line, p, model);
  if (rc) {
    char msg[64];
    std::snprintf(msg, sizeof msg, "Error at line %d.", line);
    vxi_set_file_error(model, line, msg);
    if (p > 1) std::printf("\n%s", msg);
    std::fflush(stdout);
    model->last_error = rc;
    return rc;
  }
  if (vtx)
    vxi_file_log(model, 1, "\nProcessed %d lines in VARNO format (%.2f secs).\n", line,
                 VXgetTic() - t0);
  else
    vxi_file_log(model, 1, "\nProcessed %d lines in LP format.", line);
  if (!d.has_title) {
    char nm[300];
    if (title) std::snprintf(nm, sizeof nm, "%s", title);
    else std::snprintf(nm, sizeof nm, "stream_%p", (const void *)text);
    d.title = nm;
    d.has_title = true;
  }
  rc = vxi_desc_load(model, d);
  model->last_error = rc;
  return rc;
}

int VXreadLPStream(pVXmodel model, const char *text, int length) {
  if (!model) return VXI_E_NULL;
  return vxi_read_text_front(model, text, length, false, nullptr);
}

int VXreadLPFile(pVXmodel model, const char *path) {
  if (!model) return VXI_E_NULL;
  if (!path) return VXI_E_NULL;
  char *text = nullptr;
  int len = 0;
  int rc = vxi_file2str(model->env, path, &text, &len);
  if (rc) return rc;
  rc = vxi_read_text_front(model, text, len, false, nullptr);
  std::free(text);
  return rc;
}

int VXreadVARNOStream(pVXmodel model, const char *text, int length) {
  if (!model) return VXI_E_NULL;
  vxi_file_log(model, 1, "\nReading from stream at 0x%p in VARNO format", (const void *)text);
  return vxi_read_text_front(model, text, length, true, nullptr);
}

int VXreadVARNOFile(pVXmodel model, const char *path) {
  if (!model) return VXI_E_NULL;
  if (!path) return VXI_E_NULL;
  vxi_file_log(model, 1, "\nReading %s in VARNO format", path);
  if (model->n_cons > 0 || model->n_vars > 0) return VXI_E_LOADED;
  int copy_mode = 0;
  if (VXgetModelIntParameter(model, VX_IPARAM_COPY_MODE, &copy_mode) == 0 && (copy_mode & 1024))
    return VXreadVARNOFileX(model, path);
  vxi_record_path(model, path);
  char *text = nullptr;
  int len = 0;
  int rc = vxi_file2str(model->env, path, &text, &len);
  if (rc) return rc;
  rc = vxi_read_text_front(model, text, len, true, path);
  std::free(text);
  return rc;
}
