#pragma once

// Decimal numbers read as C's strtod and strtof read them, rounded to the nearest (ties to even)
// from their exact value: leading white space, an optional sign, digits with a point and an
// exponent, "inf", "infinity" and "nan" in any case. errno is ERANGE when a numeral is too large
// (the result is an infinity) or too small (0 or below the normal range). Hexadecimal numerals
// are read as their leading 0. *end (when end is not null) points past the number, or at text
// when there is none.
namespace engine {

double ReadDouble(const char* text, char** end);
float ReadFloat(const char* text, char** end);

}  // namespace engine
