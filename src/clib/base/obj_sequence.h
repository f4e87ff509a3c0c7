// Objective-pool sequence of the LP route (several objectives solved in
// rank order).
#pragma once

#include "clib/base/model.h"

// Runs the sequence after the first optimal solve of a model with an
// objective pool; 2009 when that solve is not basic optimal, 2087 for an
// empty pool, 2016/2017 on the limits, 2023 on an interrupt.
int vxi_objpool_sequence(pVXmodel model, lt_time_t start);
