// Formatted information output: one header line and one value line of a
// model's information items and parameters, laid out by a built-in table,
// the parameter list, or a format file. Every format is checked to be one
// conversion of the item's own type before it reaches printf, and every
// field's width is bounded.
#include "clib/base/info_format.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/final_info.h"
#include "clib/base/model.h"
#include "clib/base/param_registry.h"
#include "clib/base/alloc.h"

namespace {

// Current-solver items, answered by VXgetFinalInfo.
constexpr int kCurrentFirst = 11700;
constexpr int kCurrentLast = 11713;

enum class ItemKind { None, DInfo, IInfo, SInfo, DParam, IParam };

ItemKind kind_of(const char *key) {
  if (std::strstr(key, "DINFO")) return ItemKind::DInfo;
  if (std::strstr(key, "IINFO")) return ItemKind::IInfo;
  if (std::strstr(key, "SINFO")) return ItemKind::SInfo;
  if (std::strstr(key, "DPARAM")) return ItemKind::DParam;
  if (std::strstr(key, "IPARAM")) return ItemKind::IParam;
  return ItemKind::None;
}

const char *allowed_letters(ItemKind k) {
  switch (k) {
    case ItemKind::DInfo:
    case ItemKind::DParam: return "fFeEgG";
    case ItemKind::IInfo:
    case ItemKind::IParam: return "diu";
    case ItemKind::SInfo: return "s";
    default: return "";
  }
}

// Identifier of a key: the key table first; a record that carries no
// identifier of its own (a format-file line) also looks in the list of
// information items and in the parameter catalogue.
int resolve_id(const info_fmt_t &r) {
  int id = r.id;
  for (const info_key_t *k = key_lookup; k->name; ++k)
    if (std::strncmp(k->name, r.key, kInfoKeyLen) == 0) id = k->id;
  if (id != 0) return id;
#define VX_INFO_KEY(name, value, type) \
  if (std::strncmp(#name, r.key, kInfoKeyLen) == 0) return value;
  VX_INFO_ITEMS(VX_INFO_KEY)
#undef VX_INFO_KEY
  int n = VXI_parlist_count();
  for (int i = 0; i < n; ++i)
    if (parlist[i].xxx_szid && std::strncmp(parlist[i].xxx_szid, r.key, kInfoKeyLen) == 0)
      return parlist[i].xxx_id;
  return id;
}

// The header form of a checked conversion: the same width and precision,
// printing text (flags that have no meaning for text are dropped).
std::string header_format(const info_conv_t &c) {
  std::string f = c.prefix;
  f += '%';
  if (std::strchr(c.flags, '-')) f += '-';
  if (c.width >= 0) f += std::to_string(c.width);
  if (c.precision >= 0) f += "." + std::to_string(c.precision);
  f += 's';
  f += c.suffix;
  return f;
}

// Text form of the value of one record, per its checked format.
int read_and_print(pVXmodel model, const info_fmt_t &r, int id, ItemKind kind, int is_sql,
                   char *out, size_t size) {
  int rc = 0;
  switch (kind) {
    case ItemKind::IInfo:
    case ItemKind::IParam: {
      int v = -1;
      if (kind == ItemKind::IParam)
        rc = VXgetModelIntParameter(model, id, &v);
      else if (id >= kCurrentFirst && id <= kCurrentLast)
        rc = VXgetFinalInfo(model, id, &v);
      else
        rc = VXgetInfo(model, id, &v);
      if (kind == ItemKind::IInfo && id == VX_IINFO_METHOD) {
        int external = 0;
        if (VXgetModelIntParameter(model, VX_IPARAM_SPLEX_USE_EXTERNAL, &external) != 0)
          external = 0;
        v = static_cast<int>(1000LL * external + v);
      }
      info_conv_t c;
      vxi_parse_info_format(r.format, "diu", &c);
      if (c.letter == 'u')
        std::snprintf(out, size, r.format, static_cast<unsigned>(v));
      else
        std::snprintf(out, size, r.format, v);
      break;
    }
    case ItemKind::DInfo:
    case ItemKind::DParam: {
      double v = -1.0;
      if (kind == ItemKind::DParam)
        rc = VXgetModelDouParameter(model, id, &v);
      else if (id >= kCurrentFirst && id <= kCurrentLast)
        rc = VXgetFinalInfo(model, id, &v);
      else
        rc = VXgetInfo(model, id, &v);
      std::snprintf(out, size, r.format, v);
      break;
    }
    case ItemKind::SInfo: {
      char text[256] = {0};
      rc = VXgetInfo(model, id, text);
      text[sizeof text - 1] = '\0';
      if (rc == 0)
        std::snprintf(out, size, is_sql == 1 ? r.sqlfmt : r.format, text);
      else
        std::snprintf(out, size, r.format, " ");
      break;
    }
    default:
      out[0] = '\0';
      break;
  }
  return rc;
}

// One table read from a format file: the records point into owned text.
struct FileTable {
  struct Line {
    char label[kInfoLabelLen + 1];
    char format[kInfoFormatLen + 1];
    char key[kInfoKeyLen + 1];
  };
  std::vector<Line> lines;
  std::vector<info_fmt_t> records;

  void finish() {
    records.clear();
    // A file gives no SQL form: text items keep their format in SQL mode.
    for (Line &l : lines) records.push_back({0, l.key, l.label, l.format, l.format});
    records.push_back({0, "", "", "", ""});
  }
};

bool copy_field(char *dst, size_t cap, const char *src) {
  size_t len = std::strlen(src);
  if (len >= cap) return false;
  std::memcpy(dst, src, len + 1);
  return true;
}

// Reads a format file: one record per line (label, format, key), up to the
// first line with fewer than three tokens. 2002 when it cannot be opened,
// 2015 for a line with a fourth token, 2025 for a line longer than 255
// characters, a field longer than its record allows, or more lines than the
// table has records.
int read_format_file(const char *path, FileTable *table) {
  FILE *f = std::fopen(path, "r");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  const char *delims = " \t,;\n\r";
  char line[kInfoLabelLen + 2];
  int rc = 0;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    size_t len = std::strlen(line);
    if (len == sizeof line - 1 && line[len - 1] != '\n' && !std::feof(f)) {
      rc = VXERR_ERROR_IN_INPUT;  // line longer than a record can take
      break;
    }
    char *save = nullptr;
    char *label = VX_strtok_r(line, delims, &save);
    char *format = label ? VX_strtok_r(nullptr, delims, &save) : nullptr;
    char *key = format ? VX_strtok_r(nullptr, delims, &save) : nullptr;
    if (key == nullptr) break;  // the table ends at this line
    if (VX_strtok_r(nullptr, delims, &save) != nullptr) {
      rc = VXERR_INTERNAL_ERROR;
      break;
    }
    if (static_cast<int>(table->lines.size()) >= kInfoFileRecords - 1) {
      rc = VXERR_ERROR_IN_INPUT;  // no record left to take this line
      break;
    }
    FileTable::Line l;
    if (!copy_field(l.label, sizeof l.label, label) ||
        !copy_field(l.format, sizeof l.format, format) ||
        !copy_field(l.key, sizeof l.key, key)) {
      rc = VXERR_ERROR_IN_INPUT;
      break;
    }
    table->lines.push_back(l);
  }
  std::fclose(f);
  if (rc == 0) table->finish();
  return rc;
}

}  // namespace

int vxi_parse_info_format(const char *format, const char *allowed, info_conv_t *conv) {
  *conv = info_conv_t{};
  conv->width = -1;
  conv->precision = -1;
  if (format == nullptr || std::strlen(format) > kInfoFormatLen) return VXERR_ERROR_IN_INPUT;
  const char *pct = std::strchr(format, '%');
  if (pct == nullptr) return VXERR_ERROR_IN_INPUT;
  std::memcpy(conv->prefix, format, static_cast<size_t>(pct - format));
  const char *p = pct + 1;
  int nflags = 0;
  while (*p && std::strchr("-+ #0", *p)) {
    if (nflags < static_cast<int>(sizeof conv->flags) - 1) conv->flags[nflags++] = *p;
    ++p;
  }
  if (*p >= '0' && *p <= '9') {
    int w = 0;
    while (*p >= '0' && *p <= '9') {
      w = w * 10 + (*p - '0');
      if (w > kInfoMaxWidth) return VXERR_ERROR_IN_INPUT;
      ++p;
    }
    conv->width = w;
  }
  if (*p == '.') {
    ++p;
    int pr = 0;
    while (*p >= '0' && *p <= '9') {
      pr = pr * 10 + (*p - '0');
      if (pr > kInfoMaxPrecision) return VXERR_ERROR_IN_INPUT;
      ++p;
    }
    conv->precision = pr;
  }
  if (*p == '\0' || allowed == nullptr || std::strchr(allowed, *p) == nullptr)
    return VXERR_ERROR_IN_INPUT;
  conv->letter = *p;
  ++p;
  if (std::strchr(p, '%') != nullptr) return VXERR_ERROR_IN_INPUT;  // one conversion only
  std::memcpy(conv->directive, pct, static_cast<size_t>(p - pct));
  std::strcpy(conv->suffix, p);
  return 0;
}

int VXI_get_info_byfmt(pVXmodel model, const info_fmt_t *table, char *values, char *header) {
  if (model == nullptr || table == nullptr || values == nullptr || header == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  // Every format is checked before anything is written.
  for (const info_fmt_t *r = table; r->key && r->key[0]; ++r) {
    ItemKind kind = kind_of(r->key);
    if (kind == ItemKind::None) continue;
    info_conv_t c;
    if (vxi_parse_info_format(r->format, allowed_letters(kind), &c) != 0)
      return VXERR_ERROR_IN_INPUT;
    if (kind == ItemKind::SInfo && vxi_parse_info_format(r->sqlfmt, "s", &c) != 0)
      return VXERR_ERROR_IN_INPUT;
  }
  values[0] = '\0';
  header[0] = '\0';
  int is_sql = 0;
  if (VXgetModelIntParameter(model, VX_IPARAM_FMT_ISSQL, &is_sql) != 0) is_sql = 0;
  int rc = 0;
  size_t vlen = 0, hlen = 0;
  for (const info_fmt_t *r = table; r->key && r->key[0]; ++r) {
    ItemKind kind = kind_of(r->key);
    if (kind == ItemKind::None) continue;
    int id = resolve_id(*r);
    char value[256];
    rc = read_and_print(model, *r, id, kind, is_sql, value, sizeof value);
    info_conv_t c;
    vxi_parse_info_format(r->format, allowed_letters(kind), &c);
    char head[kInfoLabelLen + 2 * kInfoFormatLen + 2];
    std::snprintf(head, sizeof head, header_format(c).c_str(), r->label);
    size_t n = std::strlen(value);
    std::memcpy(values + vlen, value, n + 1);
    vlen += n;
    n = std::strlen(head);
    std::memcpy(header + hlen, head, n + 1);
    hlen += n;
  }
  return rc;
}

int VXI_get_param_byfmt(pVXmodel model, char *header, char *values) {
  if (model == nullptr || header == nullptr || values == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  std::string h, v;
  int rc = 0;
  int n = VXI_parlist_count();
  for (const int *id = bapps_partable; *id != -1; ++id) {
    const par_list_t *p = nullptr;
    for (int i = 0; i < n && p == nullptr; ++i)
      if (parlist[i].xxx_id == *id) p = &parlist[i];
    if (p == nullptr) continue;
    char buf[64];
    if (p->xxx_type == VX_DOUBLE_PARAMETER_TYPE) {
      double d = 0;
      rc = VXgetModelDouParameter(model, *id, &d);
      if (rc != 0) continue;
      std::snprintf(buf, sizeof buf, "%g, ", d);
    } else {
      int i = 0;
      rc = VXgetModelIntParameter(model, *id, &i);
      if (rc != 0) continue;
      std::snprintf(buf, sizeof buf, "%d, ", i);
    }
    v += buf;
    h += std::string(p->xxx_szid ? p->xxx_szid : "") + ", ";
  }
  size_t cut = h.rfind(',');
  if (cut != std::string::npos) h.resize(cut);
  cut = v.rfind(',');
  if (cut != std::string::npos) v.resize(cut);
  std::memcpy(header, h.c_str(), h.size() + 1);
  std::memcpy(values, v.c_str(), v.size() + 1);
  return rc;
}

int VXgetFormattedInfo(pVXmodel model, const char *path, char *header, char *values, int kind) {
  if (model == nullptr || header == nullptr || values == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (path != nullptr) {
    FileTable table;
    int rc = read_format_file(path, &table);
    if (rc != 0) return rc;
    return VXI_get_info_byfmt(model, table.records.data(), values, header);
  }
  const info_fmt_t *table = nullptr;
  switch (kind) {
    case 0: table = lp_fmt; break;
    case 1: table = nlp_fmt; break;
    case 2: table = gop_fmt; break;
    case 3: table = mip_fmt; break;
    case 4: table = miprun_fmt; break;
    case 5: table = db_lp_fmt; break;
    case 6: table = db_nlp_fmt; break;
    case 7: table = db_gop_fmt; break;
    case 8: table = db_milp_fmt; break;
    case 9: table = db_minlp_fmt; break;
    case 10: return VXI_get_param_byfmt(model, header, values);
    case 11:
    case 12: table = model_fmt; break;
    case 13: table = db_iis_fmt; break;
    case 14: table = db_ius_fmt; break;
    case 15: table = sp_fmt; break;
    case 16: table = db_cur_fmt; break;
    default: return VXERR_PARAMETER_OUT_OF_RANGE;
  }
  return VXI_get_info_byfmt(model, table, values, header);
}
