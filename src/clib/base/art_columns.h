// Artificial penalty columns: appended to a model so that a start basis is
// feasible at a reference point (column sifting starts from them), and
// removed again afterwards. They are always the model's last n_art columns.
#pragma once

struct VXmodel;

// Appends one column per row violated at the reference point (each variable
// at the bound nearest to 0 within its range): -1 in a violated 'L'/'E' row,
// +1 in a violated 'G'/'E' row, cost |penalty| (1e8 when penalty <= 0) in
// the model's objective sense, bounds [0, inf). Sets n_art. 2010 null model,
// 2062 when artificial columns are present already, 2001 out of memory, or
// the error of adding the columns. flags bit 2 also writes the model to
// "pmodel_artvars.vtx".
int VXaddArtColumns(VXmodel *model, int flags, double penalty);
// Removes the last n_art columns and sets n_art to 0 (also on failure).
// 2010 null model, 2009 when there are none; flags bit 2 writes the model
// to "pmodel_delart.vtx".
int VXdelArtColumns(VXmodel *model, int flags);
