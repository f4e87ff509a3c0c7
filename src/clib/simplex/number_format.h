// Number formatting into the model's 32-character text slots, for the
// statistics and progress tables.
#pragma once

struct VXmodel;

// Formats value with the field width (capped at 31) and decimals, fixed or
// exponent notation by magnitude, into the given slot; returns its text
// (an empty text for a NULL model or a slot out of range).
const char *VXS_FormatDou(VXmodel *model, int slot, int width, int decimals, double value);
// "(badly scaled)" in the slot when ratio > 1 / tolerance, else empty.
const char *VXS_BadScaleMessage(VXmodel *model, int slot, double ratio, double tolerance);
