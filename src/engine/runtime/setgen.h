// Set generation from a first..last member range: days (MON..FRI), months
// (NOV..FEB), month-years (NOV2024..FEB2025), letters (A..Z) and numbered
// names (WH1..WH10), and the integer-to-text routines of the unit.
#pragma once

#include <cstdint>

// Bytes _MAKESET writes for the pair, or -1 when it is not a valid range.
// Both texts are upper-cased in place.
int _VALIDSET(char *first, char *last);
// Writes the members as NUL-terminated texts one after the other; returns
// their number.  The buffer must hold _VALIDSET(first, last) bytes.
int _MAKESET(char *first, char *last, char *buffer);
// 0..6 for SUN..SAT (exact match), else -1.
int isday(const char *text);
// 0..11 when the first three characters are a month name, else -1.
int ismonth(const char *text);
// The integer in decimal, zero-padded on the left to 4 characters.
void xitoa(int value, char *text);
char *myitoa(int32_t value, char *text, int base);
char *myltoa(int64_t value, char *text, int base);
void myreverse(char *text);
