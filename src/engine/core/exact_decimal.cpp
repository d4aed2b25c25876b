#include "engine/core/exact_decimal.h"

#include <limits>

#include "engine/core/number_text.h"

namespace engine::exact {

Decimal Of(std::uint64_t mantissa, int exponent) {
  Decimal out;
  if (mantissa == 0) return out;
  // Limbs of 9 decimal digits, least significant first: mantissa x 2^exponent, or
  // mantissa x 5^-exponent with the point -exponent places to the left.
  constexpr std::uint32_t kBase = 1000000000;
  std::uint32_t limbs[90];
  int count = 0;
  for (; mantissa != 0; mantissa /= kBase) limbs[count++] = static_cast<std::uint32_t>(mantissa % kBase);
  const auto multiply = [&](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < count; ++i) {
      carry += std::uint64_t{limbs[i]} * factor;
      limbs[i] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
    for (; carry != 0; carry /= kBase) limbs[count++] = static_cast<std::uint32_t>(carry % kBase);
  };
  int shift = 0;
  if (exponent > 0) {
    for (int e = exponent; e > 0; e -= 29) multiply(std::uint32_t{1} << (e < 29 ? e : 29));
  } else {
    shift = -exponent;
    std::uint32_t five = 1;
    for (int e = 0; e < shift; ++e) {
      five *= 5;
      if (five > 200000000 || e + 1 == shift) multiply(five), five = 1;
    }
  }

  char chunk[10];
  char* const end = chunk + sizeof chunk;
  for (int i = count - 1; i >= 0; --i) {
    const char* const begin = DigitsBefore(end, limbs[i]);
    const auto length = static_cast<std::size_t>(end - begin);
    if (i != count - 1) out.digits.append(9 - length, '0');
    out.digits.append(begin, length);
  }
  out.point = static_cast<int>(out.digits.size()) - shift;
  out.digits.erase(out.digits.find_last_not_of('0') + 1);
  return out;
}

namespace {

// std::bit_cast, which the browser build's libc++ does not have yet.
template <typename To, typename From>
constexpr To BitCast(const From& from) {
  return __builtin_bit_cast(To, from);
}

// Non-negative floats in the order of their bits: the next one up is bits + 1.
template <typename T, typename Bits, int kMantissaBits, int kMinExponent>
struct Binary {
  static constexpr Bits kInfinity = BitCast<Bits>(std::numeric_limits<T>::infinity());

  // Halfway between bits and bits + 1: (2m + 1) x 2^(e - 1) for bits = m x 2^e.
  static Decimal HalfwayAbove(Bits bits) {
    const Bits fraction = bits & ((Bits{1} << (kMantissaBits - 1)) - 1);
    const int field = static_cast<int>(bits >> (kMantissaBits - 1));
    const std::uint64_t m = field == 0 ? fraction : fraction | (Bits{1} << (kMantissaBits - 1));
    const int e = (field == 0 ? 1 : field) + kMinExponent - 1;
    return Of(2 * m + 1, e - 1);
  }

  static T Nearest(const Decimal& value, int largestPoint, int smallestPoint) {
    if (value.digits.empty() || value.point < smallestPoint) return 0;
    if (value.point > largestPoint) return std::numeric_limits<T>::infinity();
    // A first guess from at most 19 digits, a few units off at worst; the exact comparisons with
    // the halfway points walk it to the nearest.
    const std::size_t used = value.digits.size() < 19 ? value.digits.size() : 19;
    std::uint64_t leading = 0;
    for (std::size_t i = 0; i < used; ++i) leading = leading * 10 + static_cast<unsigned>(value.digits[i] - '0');
    double guess = static_cast<double>(leading);
    int scale = value.point - static_cast<int>(used);
    for (; scale >= 22; scale -= 22) guess *= 1e22;
    for (; scale <= -22; scale += 22) guess /= 1e22;
    static constexpr double kTens[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
                                       1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21};
    guess = scale >= 0 ? guess * kTens[scale] : guess / kTens[-scale];
    Bits bits = BitCast<Bits>(static_cast<T>(guess));

    for (int step = 0; step < 64; ++step) {
      const bool odd = (bits & 1) != 0;  // ties go to the even mantissa
      if (bits > 0) {
        const int below = Compare(value, HalfwayAbove(bits - 1));
        if (below < 0 || (below == 0 && odd)) {
          --bits;
          continue;
        }
      }
      if (bits < kInfinity) {
        const int above = Compare(value, HalfwayAbove(bits));
        if (above > 0 || (above == 0 && odd)) {
          ++bits;
          continue;
        }
      }
      break;
    }
    return BitCast<T>(bits);
  }
};

}  // namespace

Decimal Of(double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  return field == 0 ? Of(fraction, -1074) : Of(fraction | (std::uint64_t{1} << 52), field - 1075);
}

int Compare(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty()) return a.digits.empty() ? (b.digits.empty() ? 0 : -1) : 1;
  if (a.point != b.point) return a.point < b.point ? -1 : 1;
  const int order = a.digits.compare(b.digits);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Beyond 10^309 every double is infinite, below 10^-325 it is 0 (half the smallest is 2.5e-324).
double NearestDouble(const Decimal& value) {
  return Binary<double, std::uint64_t, 53, -1074>::Nearest(value, 309, -324);
}
float NearestFloat(const Decimal& value) { return Binary<float, std::uint32_t, 24, -149>::Nearest(value, 39, -45); }

}  // namespace engine::exact
