#pragma once

#include <cstdarg>
#include <cstddef>

namespace engine {

// C's vsnprintf on top of engine/core/number_text: flags, width and precision (also as '*'),
// the length modifiers hh h l ll j z t L, and the conversions d i u o x X c s p n % f F e E g G.
// Floating-point values are written from their exact value; long double at double precision.
// Writes at most size - 1 bytes and a NUL (nothing when size is 0) and returns the length the
// whole text has; -1 with errno EINVAL for what it does not know (%a, %lc, %ls, "%1$d").
int FormatPrintf(char* out, std::size_t size, const char* format, std::va_list args);

}  // namespace engine
