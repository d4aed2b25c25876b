#include "engine/core/number_text.h"

#include <cmath>

#include "engine/core/exact_decimal.h"

namespace engine {

namespace {

using exact::Decimal;

// The first `keep` digits of x (keep may be 0 or less: no digit kept) and how the dropped rest
// compares with half a unit of the last kept place.
struct Cut {
  Decimal kept;
  enum Rest { kNone, kBelowHalf, kHalf, kAboveHalf } rest = kNone;
  int keep = 0;
};

Cut CutAt(const Decimal& x, int keep) {
  Cut cut;
  cut.keep = keep;
  cut.kept.point = x.point;
  const int size = static_cast<int>(x.digits.size());
  if (keep >= size) {
    cut.kept.digits = x.digits;
    return cut;
  }
  if (keep < 0) {
    cut.rest = size > 0 ? Cut::kBelowHalf : Cut::kNone;
    return cut;
  }
  cut.kept.digits = x.digits.substr(0, static_cast<std::size_t>(keep));
  const char next = x.digits[static_cast<std::size_t>(keep)];
  if (next > '5' || (next == '5' && keep + 1 < size)) {
    cut.rest = Cut::kAboveHalf;
  } else {
    cut.rest = next == '5' ? Cut::kHalf : Cut::kBelowHalf;
  }
  return cut;
}

// The kept digits plus one unit of the last kept place.
Decimal RoundedUp(const Cut& cut) {
  Decimal up = cut.kept;
  up.digits.resize(static_cast<std::size_t>(cut.keep < 0 ? 0 : cut.keep), '0');
  int i = static_cast<int>(up.digits.size()) - 1;
  for (; i >= 0 && up.digits[static_cast<std::size_t>(i)] == '9'; --i) up.digits[static_cast<std::size_t>(i)] = '0';
  if (i >= 0) {
    ++up.digits[static_cast<std::size_t>(i)];
  } else {
    up.digits.insert(up.digits.begin(), '1');
    up.point = cut.kept.point - cut.keep + static_cast<int>(up.digits.size());
  }
  up.digits.erase(up.digits.find_last_not_of('0') + 1);
  return up;
}

bool NearestIsUp(const Cut& cut) {
  if (cut.rest == Cut::kAboveHalf) return true;
  if (cut.rest != Cut::kHalf) return false;
  const std::string& d = cut.kept.digits;  // half to even; no digit kept counts as an even 0
  return !d.empty() && static_cast<int>(d.size()) == cut.keep && (d.back() - '0') % 2 == 1;
}

Decimal Nearest(const Decimal& x, int keep) {
  const Cut cut = CutAt(x, keep);
  if (NearestIsUp(cut)) return RoundedUp(cut);
  Decimal down = cut.kept;
  down.digits.erase(down.digits.find_last_not_of('0') + 1);
  if (down.digits.empty()) down.point = 0;
  return down;
}

// Whether d reads back as `magnitude`, a float's value when asFloat.
bool ReadsBack(const Decimal& d, double magnitude, bool asFloat) {
  return asFloat ? exact::NearestFloat(d) == static_cast<float>(magnitude) : exact::NearestDouble(d) == magnitude;
}

// The nearest n-digit decimal to x, or else the one on the other side, for the smallest n at which
// one of them reads back as `magnitude`: the shortest, the nearer of two. 9 digits always read back
// as the float, 17 as the double. One function for both, not a template: the browser's wasm keeps
// one copy.
Decimal Shortest(const Decimal& x, double magnitude, bool asFloat) {
  for (int n = 1; n <= (asFloat ? 9 : 17); ++n) {
    const Cut cut = CutAt(x, n);
    if (cut.rest == Cut::kNone) break;
    Decimal down = cut.kept;
    down.digits.erase(down.digits.find_last_not_of('0') + 1);
    const Decimal up = RoundedUp(cut);
    const bool upFirst = NearestIsUp(cut);
    if (ReadsBack(upFirst ? up : down, magnitude, asFloat)) return upFirst ? up : down;
    if (ReadsBack(upFirst ? down : up, magnitude, asFloat)) return upFirst ? down : up;
  }
  return x;
}

std::string Padded(std::string digits, bool negative, int width) {
  const int sign = negative ? 1 : 0;
  if (static_cast<int>(digits.size()) + sign < width)
    digits.insert(0, static_cast<std::size_t>(width - sign) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

// |value| rounded to `count` significant digits (all of them written) and the decimal exponent
// of the first: d.ddd x 10^exponent.
struct Significant {
  std::string digits;
  int exponent = 0;
};

Significant RoundSignificant(double magnitude, int count) {
  if (magnitude == 0) return {std::string(static_cast<std::size_t>(count), '0'), 0};
  Decimal r = Nearest(exact::Of(magnitude), count);
  r.digits.resize(static_cast<std::size_t>(count), '0');
  return {r.digits, r.point - 1};
}

std::string ExponentText(int exponent) {
  return (exponent < 0 ? "e-" : "e+") + PaddedInteger(exponent < 0 ? -exponent : exponent, 2);
}

}  // namespace

char* DigitsBefore(char* end, unsigned long long value, int base) {
  const auto b = static_cast<unsigned>(base);
  do {
    const auto digit = static_cast<char>(value % b);
    *--end = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    value /= b;
  } while (value != 0);
  return end;
}

std::string SignedText(long long value) {
  char buffer[65];
  char* const end = buffer + sizeof buffer;
  // The magnitude in unsigned arithmetic, so that the most negative value has one too.
  const auto magnitude = static_cast<unsigned long long>(value);
  char* begin = DigitsBefore(end, value < 0 ? 0 - magnitude : magnitude);
  if (value < 0) *--begin = '-';
  return std::string(begin, end);
}

std::string UnsignedText(unsigned long long value) {
  char buffer[64];
  char* const end = buffer + sizeof buffer;
  return std::string(DigitsBefore(end, value), end);
}

std::string PaddedInteger(long long value, int width) {
  const bool negative = value < 0;
  const auto magnitude = static_cast<unsigned long long>(value);
  return Padded(UnsignedText(negative ? 0 - magnitude : magnitude), negative, width);
}

std::string UpperHex(unsigned long long value, int width) {
  char buffer[64];
  char* const end = buffer + sizeof buffer;
  char* const begin = DigitsBefore(end, value, 16);
  for (char* c = begin; c != end; ++c)
    if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
  return Padded(std::string(begin, end), false, width);
}

std::string FixedDecimals(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  std::string out = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return out + "nan";
  if (std::isinf(value)) return out + "inf";
  const Decimal x = exact::Of(std::fabs(value));
  const Decimal r = Nearest(x, x.point + decimals);
  const auto digit = [&](int i) { return i >= 0 && i < static_cast<int>(r.digits.size()) ? r.digits[static_cast<std::size_t>(i)] : '0'; };
  if (r.point <= 0) out += '0';
  for (int i = 0; i < r.point; ++i) out += digit(i);
  if (decimals > 0) out += '.';
  for (int i = r.point; i < r.point + decimals; ++i) out += digit(i);
  return out;
}

std::string ScientificDecimals(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  std::string out = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return out + "nan";
  if (std::isinf(value)) return out + "inf";
  const Significant s = RoundSignificant(std::fabs(value), decimals + 1);
  out += s.digits[0];
  if (decimals > 0) out += "." + s.digits.substr(1);
  return out + ExponentText(s.exponent);
}

std::string GeneralDecimals(double value, int precision, bool keepZeros) {
  if (precision < 1) precision = 1;
  if (!std::isfinite(value)) return FixedDecimals(value, 0);
  const std::string sign = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(value);
  const int exponent = RoundSignificant(magnitude, precision).exponent;
  std::string body = precision > exponent && exponent >= -4 ? FixedDecimals(magnitude, precision - 1 - exponent)
                                                            : ScientificDecimals(magnitude, precision - 1);
  if (!keepZeros && body.find('.') != std::string::npos) {
    const std::size_t e = body.find('e');
    const std::size_t mantissaEnd = e == std::string::npos ? body.size() : e;
    std::size_t cut = body.find_last_not_of('0', mantissaEnd - 1) + 1;
    if (body[cut - 1] == '.') --cut;
    body.erase(cut, mantissaEnd - cut);
  }
  if (keepZeros && body.find('.') == std::string::npos) {  // "%#g" always has its point
    const std::size_t e = body.find('e') == std::string::npos ? body.size() : body.find('e');
    body = body.substr(0, e) + "." + body.substr(e);
  }
  return sign + body;
}

std::string ShortestDecimal(float value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  const float magnitude = std::fabs(value);
  const Decimal x = exact::Of(magnitude);

  const Decimal d = Shortest(x, magnitude, /*asFloat=*/true);

  const std::string& s = d.digits;
  const int size = static_cast<int>(s.size());
  const int exponent = d.point - 1;
  std::string scientific = s.substr(0, 1);
  if (size > 1) scientific += "." + s.substr(1);
  scientific += ExponentText(exponent);
  std::string plain;
  if (d.point <= 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-d.point), '0') + s;
  } else if (d.point >= size) {
    // A whole number in plain form is written exactly, as to_chars does: 123456792, not 123456790.
    const Decimal& w = static_cast<int>(x.digits.size()) <= x.point ? x : d;
    plain = w.digits + std::string(static_cast<std::size_t>(w.point) - w.digits.size(), '0');
  } else {
    plain = s.substr(0, static_cast<std::size_t>(d.point)) + "." + s.substr(static_cast<std::size_t>(d.point));
  }
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

ShortestDigits ShortestDigitsOf(double magnitude) {
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return {};
  Decimal d = Shortest(exact::Of(magnitude), magnitude, /*asFloat=*/false);
  return {std::move(d.digits), d.point};
}

}  // namespace engine
