// The browser build's snprintf and vsnprintf. musl's printf core brings its floating-point
// formatting (long double and frexp) and wide characters, some 8 KB of the wasm. Nothing in the
// game calls snprintf today (its numbers go through engine/core/number_text, its JSON through
// engine::JsonText); these stand so that a call from a library never brings musl's back.
// engine::FormatPrintf writes the
// same text for every conversion the game can meet, from the same exact decimal arithmetic.
// Defining both symbols here keeps libc's snprintf and vsnprintf objects out of the link.
#include <cstdarg>
#include <cstddef>

#include "engine/core/printf_format.h"

extern "C" {

int vsnprintf(char* out, std::size_t size, const char* format, std::va_list args) {
  return engine::FormatPrintf(out, size, format, args);
}

int snprintf(char* out, std::size_t size, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int length = engine::FormatPrintf(out, size, format, args);
  va_end(args);
  return length;
}

}  // extern "C"
