// Formatted information output: format records and tables that lay out a
// model's information items and parameters as one header line and one
// value line (VXgetFormattedInfo, varno/periphery.h).
#pragma once

#include "varno.h"

// Sizes of the fields of a format record (without the terminating NUL).
constexpr int kInfoKeyLen = 60;
constexpr int kInfoLabelLen = 255;
constexpr int kInfoFormatLen = 12;
constexpr int kInfoSqlLen = 13;
// Records of a table read from a format file, the last one kept empty.
constexpr int kInfoFileRecords = 177;
// Largest field width and precision a format may ask for.
constexpr int kInfoMaxWidth = 64;
constexpr int kInfoMaxPrecision = 32;

// One column: the item's identifier (resolved from the key when the key
// table knows it), its macro name, the header label, the printf format of
// the value with its separator, and the form of a text item in SQL mode.
// A record with an empty key ends a table.
struct info_fmt_t {
  int id;
  const char *key;
  const char *label;
  const char *format;
  const char *sqlfmt;
};

struct info_key_t {
  const char *name;
  int id;
};

extern const info_key_t key_lookup[];  // ends with a NULL name
extern const int bapps_partable[];     // ends with -1

extern const info_fmt_t lp_fmt[], nlp_fmt[], gop_fmt[], mip_fmt[], miprun_fmt[],
    db_lp_fmt[], db_nlp_fmt[], db_gop_fmt[], db_milp_fmt[], db_minlp_fmt[], model_fmt[],
    db_iis_fmt[], db_ius_fmt[], sp_fmt[], db_cur_fmt[];

// Appends one column per record of table to values and header (both start
// empty). Returns the code of the last read, 2010 for NULL arguments, 2025
// for a record whose format is not one conversion of the item's type.
int VXI_get_info_byfmt(pVXmodel model, const info_fmt_t *table, char *values, char *header);
// Kind 10: the parameters of bapps_partable, "%g, " or "%d, " with their
// macro names as headers, the last comma of each line cut off.
int VXI_get_param_byfmt(pVXmodel model, char *header, char *values);

// A checked printf format: literal text, one conversion, literal text.
struct info_conv_t {
  char prefix[kInfoFormatLen + 1];
  char directive[kInfoFormatLen + 1];  // '%', flags, width, precision, letter
  char suffix[kInfoFormatLen + 1];
  char letter;
  char flags[8];
  int width;      // -1 when absent
  int precision;  // -1 when absent
};
// Parses format; 0 when it is literal text around exactly one conversion
// among allowed (for example "diu"), with flags "-+ #0", a width up to
// kInfoMaxWidth and a precision up to kInfoMaxPrecision; 2025 otherwise.
int vxi_parse_info_format(const char *format, const char *allowed, info_conv_t *conv);
