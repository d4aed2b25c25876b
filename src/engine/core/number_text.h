#pragma once

#include <concepts>
#include <string>

// Numbers as text without printf, the same on every platform. The browser build keeps printf and
// strtod's long-double code out of its wasm; everything the game shows or logs goes through here.
namespace engine {

// Writes the digits of `value` in `base` (2 to 36, lower-case letters) so that they end just
// before `end`, and returns where they begin; 64 characters hold any value. The one integer
// printer of the game: everything below and IntegerText build on it.
char* DigitsBefore(char* end, unsigned long long value, int base = 10);

// Decimal, with a "-" before a negative value: std::to_string's text.
std::string SignedText(long long value);
std::string UnsignedText(unsigned long long value);
template <std::integral T>
std::string IntegerText(T value) {
  if constexpr (std::signed_integral<T>)
    return SignedText(value);
  else
    return UnsignedText(value);
}

// Decimal, zero-padded to `width` characters with the sign counted: PaddedInteger(7, 2) is "07"
// (printf's "%0*d").
std::string PaddedInteger(long long value, int width);

// Upper-case hexadecimal, zero-padded to `width` digits: UpperHex(0x1F, 2) is "1F" (printf's "%0*X").
std::string UpperHex(unsigned long long value, int width);

// `decimals` digits after the point, rounded from the exact value (half to even on an exact tie),
// "inf" and "nan" with their sign: printf's "%.*f". FixedDecimals(0.5f, 6) is "0.500000".
std::string FixedDecimals(double value, int decimals);

// One digit, the point, `decimals` digits and an exponent of at least two digits, rounded as
// FixedDecimals: printf's "%.*e". ScientificDecimals(1234.5, 2) is "1.23e+03".
std::string ScientificDecimals(double value, int decimals);

// `precision` significant digits (0 counts as 1) in fixed or scientific form as printf's "%.*g"
// picks them, trailing zeros dropped unless keepZeros ("%#.*g", which also keeps the point).
std::string GeneralDecimals(double value, int precision, bool keepZeros = false);

// The fewest significant digits that read back as the same float, in plain or scientific form,
// whichever is shorter (plain on a tie): 96 is "96", 420.5 is "420.5", 1e-7 is "1e-07".
std::string ShortestDecimal(float value);

// The fewest significant digits that read back as the same double, the nearer of two candidates,
// as 0.digits x 10^point, for a writer with its own layout (JSON's): 420.5 gives "4205" and 3, 1e-7
// gives "1" and -6. Empty digits for 0 and anything not positive and finite.
struct ShortestDigits {
  std::string digits;
  int point = 0;
};
ShortestDigits ShortestDigitsOf(double magnitude);

}  // namespace engine
