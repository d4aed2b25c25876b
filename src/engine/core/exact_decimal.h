#pragma once

#include <cstdint>
#include <string>

// Exact decimal values of binary floating-point numbers, and binary numbers nearest to decimal
// ones: the arithmetic under engine/core/number_text and number_read. Slow (big integers of up to
// 767 digits) and small, for text that people read and for data files, never per frame.
namespace engine::exact {

// 0.digits x 10^point, with neither leading nor trailing zeros; empty digits are 0.
struct Decimal {
  std::string digits;
  int point = 0;
};

// mantissa x 2^exponent, exactly (mantissa below 2^63).
Decimal Of(std::uint64_t mantissa, int exponent);
// A finite, non-negative double, exactly.
Decimal Of(double value);

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const Decimal& a, const Decimal& b);

// The nearest double or float, ties to the even one; an infinity above the largest.
double NearestDouble(const Decimal& value);
float NearestFloat(const Decimal& value);

}  // namespace engine::exact
