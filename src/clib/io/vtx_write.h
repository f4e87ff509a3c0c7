// Writer of the native text format (".vtx") over a model description.
#pragma once

#include <cstdio>

#include "clib/io/text_model_data.h"

// Writes the linear and integer part of d; 2007 for a sense other than 1, -1.
int vxi_vtx_write_desc(FILE *f, const vxi_model_desc_t &d);
