/*
 * Reads a numeral from text by hand, with one template serving both float and double. It skips
 * white space and a sign, settles infinities and NaNs, then gathers digits into an exact decimal
 * that is rounded only once, at the end. Failure shows in the end pointer, range trouble in errno.
 */
#include "engine/core/number_read.h"

#include <cerrno>
#include <cmath>
#include <limits>

#include "engine/core/exact_decimal.h"

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// p starts with word, in any case.
bool StartsWith(const char* p, const char* word) {
  // The word must be lower case; text that ends early mismatches on its terminator, so nothing
  // past it is read.
  for (; *word; ++p, ++word)
    if (Lower(*p) != *word) return false;
  return true;
}

template <typename T>
T Read(const char* text, char** end) {
  const char* p = text;
  while (IsSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const auto finish = [&](const char* after, T magnitude) {
    if (end) *end = const_cast<char*>(after);
    return negative ? -magnitude : magnitude;
  };

  if (StartsWith(p, "inf")) return finish(p + (StartsWith(p + 3, "inity") ? 8 : 3), std::numeric_limits<T>::infinity());
  if (StartsWith(p, "nan")) {
    const char* after = p + 3;
    if (*after == '(') {  // nan(n-char-sequence)
      const char* q = after + 1;
      while (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_') ++q;
      // Without the closing parenthesis, the number ends right after "nan".
      if (*q == ')') after = q + 1;
    }
    return finish(after, std::numeric_limits<T>::quiet_NaN());
  }

  // The digits without their leading zeros, the place of the point among them.
  exact::Decimal value;
  bool anyDigit = false;
  bool afterPoint = false;
  for (;; ++p) {
    if (*p == '.' && !afterPoint) {
      afterPoint = true;
      continue;
    }
    if (!IsDigit(*p)) break;
    anyDigit = true;
    if (*p == '0' && value.digits.empty()) {
      // The value is 0.DIGITS x 10^point: "120.5" gives 1205 and 3, "0.05" gives 5 and -1.
      if (afterPoint) --value.point;
      continue;
    }
    value.digits += *p;
    if (!afterPoint) ++value.point;
  }
  if (!anyDigit) {
    if (end) *end = const_cast<char*>(text);
    return 0;
  }
  // An exponent counts only with a digit in it: "2e+" reads as 2 and stops at the e.
  if ((*p == 'e' || *p == 'E') && (IsDigit(p[1]) || ((p[1] == '+' || p[1] == '-') && IsDigit(p[2])))) {
    ++p;
    const bool down = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    int exponent = 0;
    for (; IsDigit(*p); ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    value.point += down ? -exponent : exponent;
  }
  value.digits.erase(value.digits.find_last_not_of('0') + 1);

  const T magnitude = sizeof(T) == sizeof(float) ? exact::NearestFloat(value) : exact::NearestDouble(value);
  // A numeral of zeros has no digits left here and leaves errno alone.
  if (!value.digits.empty() && (std::isinf(magnitude) || magnitude < std::numeric_limits<T>::min())) errno = ERANGE;
  return finish(p, magnitude);
}

}  // namespace

double ReadDouble(const char* text, char** end) { return Read<double>(text, end); }
float ReadFloat(const char* text, char** end) { return Read<float>(text, end); }

}  // namespace engine
