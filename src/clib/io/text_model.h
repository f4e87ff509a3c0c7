// Text-model tokenizer and model builder shared by the line-oriented text
// readers (LP format and the native ".vtx" format): character classes, token
// readers, line normalization, a row-wise builder, and the line-driven
// reader engine of both formats.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "clib/io/text_model_data.h"

extern const char *const LPF_NAME_GOODCHARS;
extern const char *const VXI_COMPACT_CHARS;  // compaction set, native name starts
extern const char *const VXI_LP_STOPSET;
extern const char *const VXI_VTX_STOPSET;

int vxi_isWhite(int c);
int vxi_isWhite2(int c);
int vxi_isValue(const char *p);
int vxi_isSense(const char *p);
int vxi_isColname(const char *p, const char *set);
int vxi_isBadChar(int c, const char *set);
int vxi_isInfinity(const char *p);
int vxi_isFree(const char *p);
double vxi_readValue(char **cursor);
int vxi_readSense(char **cursor);
bool vxi_isKeyword(char **cursor, const char *pattern);
double vxi_readInfinity(char **cursor);
bool vxi_isRowname(char **cursor, char *name, int *count, char terminator);
char *vxi_sgets(char *buffer, int size, char **cursor, int total, int *position);
void vxi_strncpy_rmbad(char *dst, const char *src, int n);
// Compaction and sign folding of the rest of a line, in place.
void vxi_normalize_line(char *text, bool compact);

// Row-wise builder of a model description.
struct text_builder_t {
  vxi_model_desc_t *d;
  std::unordered_map<std::string, int> names;  // column names
  std::vector<int> rbeg{0}, rcol;              // constraint rows
  std::vector<double> rval;
  std::vector<int> term_col;  // terms of the row being read
  std::vector<double> term_val;
  std::vector<double> work;   // dense accumulator, all zero between rows
  bool have_obj = false;
};

int vxi_readColname(text_builder_t *b, char **cursor, char *name, const char *stopset,
                    bool create);
int vxi_putObjective(text_builder_t *b, int sense);
int vxi_putConstraint(text_builder_t *b, char type, const char *name, double rhs);
int vxi_insertTermByIndex(text_builder_t *b, int column, double value);
int vxi_putBoundByIndex(text_builder_t *b, int column, int kind, double value);
int vxi_changeVarTypeByIndex(text_builder_t *b, int column, char type);
// Turns the row-wise rows into the description's column-wise matrix; 2003
// for two rows with the same non-empty name.
int vxi_transpose_desc(text_builder_t *b);

// Reads LP-format (vtx false) or native-format (vtx true) text into d.
// On failure *err_line holds the line counter. Messages go to standard
// output when printlevel > 1.
int vxi_read_text_model(const char *text, int length, bool vtx, vxi_model_desc_t &d,
                        int *err_line, int printlevel, pVXmodel logmodel);

// Whole file into one string through the byte streams (plain or gzip).
int vxi_file2str(pVXenv env, const char *path, char **text, int *length);

// Grammar-driven reader of the native format over an in-memory text.
int vxi_vtx_grammar_read(const char *text, long length, vxi_model_desc_t &d);
// Grammar-driven reader of a native-format file into an empty model.
int VXreadVARNOFileX(pVXmodel model, const char *path);
