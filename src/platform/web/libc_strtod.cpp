// The browser build's strtod family. musl's works in long double, which on wasm32 is a 128-bit
// float made of soft-float routines: with its scanner that is some 13 KB of the wasm. Nothing in
// the game calls strtod today (JSON numbers are read by engine::ParseCappedJson); these stand so
// that a call from a library never brings musl's back. The engine's decimal reading
// (engine/core/number_read, exact and small) does the job. Every symbol of libc's
// strtod object is defined here (libc++ refers to all of them), so that object stays out of the
// link; long double is read at double precision, as this build's printf prints it.
#include <locale.h>

#include "engine/core/number_read.h"

extern "C" {

double strtod(const char* text, char** end) { return engine::ReadDouble(text, end); }
float strtof(const char* text, char** end) { return engine::ReadFloat(text, end); }
long double strtold(const char* text, char** end) { return engine::ReadDouble(text, end); }
// The C locale is the only one in the browser.
double strtod_l(const char* text, char** end, locale_t) { return engine::ReadDouble(text, end); }
float strtof_l(const char* text, char** end, locale_t) { return engine::ReadFloat(text, end); }
long double strtold_l(const char* text, char** end, locale_t) { return engine::ReadDouble(text, end); }

}  // extern "C"
