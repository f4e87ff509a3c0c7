// A loaded model's linear and quadratic data rewritten as instruction code
// (VXloadData2Inst, declared in varno/instruct.h).
#pragma once
