/*
 * Formats printf-style text into a caller's buffer, leaving the digits of every number to
 * number_text. FormatPrintf copies plain characters and hands each directive to Convert, which
 * reads flags, width, precision and length, then fetches the argument in the type the length
 * names. Integer and Floating turn the value into a sign or base prefix and a body, and Emit pads
 * the two to the width. All of them write through one Output, which goes on counting after the
 * buffer is full. Arguments come from one shared va_list, so they must be read in exactly the
 * order the format names them.
 */
#include "engine/core/printf_format.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/number_text.h"

namespace engine {

namespace {

// Bounded sink: length counts every character offered, stored or not, so it ends as the length of
// the whole text. With size 4, "hello" stores "hel" and leaves length at 5.
struct Output {
  char* out;
  std::size_t size;
  std::size_t length = 0;

  void Put(char c) {
    // The + 1 keeps the last byte free for the NUL, and with size 0 nothing is stored.
    if (length + 1 < size) out[length] = c;
    ++length;
  }
  void Put(std::string_view text) {
    for (const char c : text) Put(c);
  }
  void Pad(char c, int count) {
    for (; count > 0; --count) Put(c);
  }
};

// The flags, width and precision between a "%" and its conversion letter.
struct Directive {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  bool zero = false;
  int width = 0;
  int precision = -1;  // none
};

enum class Length { kNone, kChar, kShort, kLong, kLongLong, kMax, kSize, kPtrdiff, kLongDouble };

// prefix (a sign, "0x") and body within the width; zeros go between them.
void Emit(Output& o, const Directive& directive, std::string_view prefix, std::string_view body, bool zeroPad) {
  const int length = static_cast<int>(prefix.size() + body.size());
  const int fill = directive.width > length ? directive.width - length : 0;
  // At most one of the three pads runs, and left alignment beats zero padding. For "%05d" and -42
  // the prefix is "-", the body "42" and fill 2, giving "-0042"; spaces would go before the sign
  // instead.
  if (!directive.left && !zeroPad) o.Pad(' ', fill);
  o.Put(prefix);
  if (!directive.left && zeroPad) o.Pad('0', fill);
  o.Put(body);
  if (directive.left) o.Pad(' ', fill);
}

std::string Digits(unsigned long long value, int base, bool upper) {
  char buffer[64];
  char* const end = buffer + sizeof buffer;
  char* const begin = DigitsBefore(end, value, base);
  if (upper)
    for (char* c = begin; c != end; ++c)
      if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
  return std::string(begin, end);
}

void Integer(Output& o, const Directive& directive, unsigned long long magnitude, bool negative, char conversion) {
  const int base = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X' || conversion == 'p' ? 16 : 10);
  // An explicit precision of 0 prints the value 0 as no digits at all.
  std::string digits = directive.precision == 0 && magnitude == 0 ? "" : Digits(magnitude, base, conversion == 'X');
  // Precision is a minimum digit count that leaves the sign out: "%.5d" of -42 gives "-00042".
  if (directive.precision > static_cast<int>(digits.size()))
    digits.insert(0, static_cast<std::size_t>(directive.precision) - digits.size(), '0');
  // Runs after the precision zeros, so a leading 0 already there is not doubled; it also turns the
  // empty text of "%#.0o" with 0 back into "0".
  if (conversion == 'o' && directive.alternate && (digits.empty() || digits[0] != '0')) digits = "0" + digits;
  std::string_view prefix;
  // Convert passes 'd' for both signed conversions, so unsigned ones never take a sign, even with
  // "+" or a space.
  if (conversion == 'd') prefix = negative ? "-" : (directive.plus ? "+" : (directive.space ? " " : ""));
  if (directive.alternate && magnitude != 0 && conversion == 'x') prefix = "0x";
  if (directive.alternate && magnitude != 0 && conversion == 'X') prefix = "0X";
  if (conversion == 'p') prefix = "0x";
  // A given precision switches the 0 flag off for integers: "%08.3d" of 7 is padded with spaces to
  // "     007".
  Emit(o, directive, prefix, digits, directive.zero && !directive.left && directive.precision < 0);
}

void Floating(Output& o, const Directive& directive, double value, char conversion) {
  const char kind = static_cast<char>(conversion | 0x20);  // f, e or g
  const int precision = directive.precision < 0 ? 6 : directive.precision;
  // The digits are made without a sign, which Emit needs separately to put zeros between the two.
  const double magnitude = std::fabs(value);
  std::string body = kind == 'f'   ? FixedDecimals(magnitude, precision)
                     : kind == 'e' ? ScientificDecimals(magnitude, precision)
                                   : GeneralDecimals(magnitude, precision, directive.alternate);
  const bool finite = std::isfinite(value);
  // "#" demands a point even with no decimals. It goes before the exponent, so "1e+00" becomes
  // "1.e+00"; without an 'e' the min turns npos into the end of the text.
  if (directive.alternate && finite && body.find('.') == std::string::npos) {
    const std::size_t e = std::min(body.find('e'), body.size());
    body = body.substr(0, e) + "." + body.substr(e);
  }
  if (conversion != kind)
    for (char& c : body)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // signbit rather than value < 0, so that -0.0 keeps its "-".
  const std::string_view sign = std::signbit(value) ? "-" : (directive.plus ? "+" : (directive.space ? " " : ""));
  // Infinity and NaN are padded with spaces even under the 0 flag.
  Emit(o, directive, sign, body, directive.zero && !directive.left && finite);
}

// Types narrower than int arrive promoted to int, so they are fetched as int and cut back
// afterwards: "%hhd" of 300 prints 44.
long long SignedArgument(Length length, std::va_list& args) {
  switch (length) {
    case Length::kChar: return static_cast<signed char>(va_arg(args, int));
    case Length::kShort: return static_cast<short>(va_arg(args, int));
    case Length::kLong: return va_arg(args, long);
    case Length::kLongLong:
    case Length::kLongDouble: return va_arg(args, long long);
    case Length::kMax: return va_arg(args, std::intmax_t);
    case Length::kSize: return va_arg(args, std::make_signed_t<std::size_t>);
    case Length::kPtrdiff: return va_arg(args, std::ptrdiff_t);
    case Length::kNone: break;
  }
  return va_arg(args, int);
}

unsigned long long UnsignedArgument(Length length, std::va_list& args) {
  switch (length) {
    case Length::kChar: return static_cast<unsigned char>(va_arg(args, unsigned));
    case Length::kShort: return static_cast<unsigned short>(va_arg(args, unsigned));
    case Length::kLong: return va_arg(args, unsigned long);
    case Length::kLongLong:
    case Length::kLongDouble: return va_arg(args, unsigned long long);
    case Length::kMax: return va_arg(args, std::uintmax_t);
    case Length::kSize: return va_arg(args, std::size_t);
    case Length::kPtrdiff: return static_cast<unsigned long long>(va_arg(args, std::ptrdiff_t));
    case Length::kNone: break;
  }
  return va_arg(args, unsigned);
}

// Stores the characters produced so far, including those that did not fit in the buffer.
void StoreCount(Length length, std::va_list& args, std::size_t count) {
  switch (length) {
    case Length::kChar: *va_arg(args, signed char*) = static_cast<signed char>(count); return;
    case Length::kShort: *va_arg(args, short*) = static_cast<short>(count); return;
    case Length::kLong: *va_arg(args, long*) = static_cast<long>(count); return;
    case Length::kLongLong:
    case Length::kLongDouble: *va_arg(args, long long*) = static_cast<long long>(count); return;
    case Length::kMax: *va_arg(args, std::intmax_t*) = static_cast<std::intmax_t>(count); return;
    case Length::kSize: *va_arg(args, std::size_t*) = count; return;
    case Length::kPtrdiff: *va_arg(args, std::ptrdiff_t*) = static_cast<std::ptrdiff_t>(count); return;
    case Length::kNone: break;
  }
  *va_arg(args, int*) = static_cast<int>(count);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(const char*& p) {
  int n = 0;
  for (; IsDigit(*p); ++p)
    if (n < INT_MAX / 10) n = n * 10 + (*p - '0');
  return n;
}

// One conversion after its '%'; false for one it does not know.
bool Convert(Output& o, const char*& p, std::va_list& args) {
  Directive directive;
  // Flags may come in any order and repeat. A 0 here is a flag, so the width starts at the first
  // other digit.
  for (;; ++p) {
    if (*p == '-') {
      directive.left = true;
    } else if (*p == '+') {
      directive.plus = true;
    } else if (*p == ' ') {
      directive.space = true;
    } else if (*p == '#') {
      directive.alternate = true;
    } else if (*p == '0') {
      directive.zero = true;
    } else {
      break;
    }
  }
  if (*p == '*') {
    const int width = va_arg(args, int);
    // A negative '*' width means left alignment with its absolute value; INT_MIN has no positive
    // counterpart and becomes INT_MAX.
    directive.left = directive.left || width < 0;
    directive.width = width < 0 ? (width == INT_MIN ? INT_MAX : -width) : width;
    ++p;
  } else {
    directive.width = Number(p);
  }
  if (*p == '$') return false;  // numbered arguments
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      const int precision = va_arg(args, int);
      // A negative '*' precision counts as none given, while a bare "." reads as 0 through Number.
      directive.precision = precision < 0 ? -1 : precision;
      ++p;
    } else {
      directive.precision = Number(p);
    }
  }
  Length length = Length::kNone;
  // The doubled letters are tested first, or "hh" would be taken as "h" with a stray 'h' as its
  // conversion.
  if (p[0] == 'h' && p[1] == 'h') {
    length = Length::kChar, p += 2;
  } else if (p[0] == 'l' && p[1] == 'l') {
    length = Length::kLongLong, p += 2;
  } else if (*p == 'h' || *p == 'l' || *p == 'j' || *p == 'z' || *p == 't' || *p == 'L') {
    length = *p == 'h'   ? Length::kShort
             : *p == 'l' ? Length::kLong
             : *p == 'j' ? Length::kMax
             : *p == 'z' ? Length::kSize
             : *p == 't' ? Length::kPtrdiff
                         : Length::kLongDouble;
    ++p;
  }

  // p stays on the conversion letter; the loop in FormatPrintf steps past it.
  const char conversion = *p;
  switch (conversion) {
    case 'd':
    case 'i': {
      const long long value = SignedArgument(length, args);
      // Negating in unsigned arithmetic is defined even for the lowest long long, whose magnitude
      // no signed long long holds.
      const unsigned long long magnitude =
          value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
      Integer(o, directive, magnitude, value < 0, 'd');
      return true;
    }
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      Integer(o, directive, UnsignedArgument(length, args), false, conversion);
      return true;
    case 'p':
      directive.alternate = false;
      Integer(o, directive, reinterpret_cast<std::uintptr_t>(va_arg(args, void*)), false, 'p');
      return true;
    case 'c': {
      if (length != Length::kNone) return false;
      const char c = static_cast<char>(static_cast<unsigned char>(va_arg(args, int)));
      Emit(o, directive, "", std::string_view(&c, 1), false);
      return true;
    }
    case 's': {
      if (length != Length::kNone) return false;
      const char* text = va_arg(args, const char*);
      if (!text) text = "(null)";
      // With a precision, no byte beyond that count is read, so the text needs no NUL within it.
      const std::size_t size = directive.precision < 0 ? std::strlen(text)
                                                  : static_cast<std::size_t>(std::find(text, text + directive.precision, '\0') - text);
      Emit(o, directive, "", std::string_view(text, size), false);
      return true;
    }
    case 'n':
      StoreCount(length, args, o.length);
      return true;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
      // A long double must be fetched as its own type before narrowing, or the arguments after it
      // would be misread.
      const double value = length == Length::kLongDouble ? static_cast<double>(va_arg(args, long double))
                                                         : va_arg(args, double);
      Floating(o, directive, value, conversion);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

int FormatPrintf(char* out, std::size_t size, const char* format, std::va_list args) {
  Output o{out, size};
  std::va_list ap;
  // Convert takes the list by reference to advance it for the next directive. A va_list parameter
  // may have decayed from an array to a pointer, which would not bind, so a local copy is used.
  va_copy(ap, args);
  bool known = true;
  for (const char* p = format; known && *p; ++p) {  // after a refusal p may be at the end
    if (*p != '%') {
      o.Put(*p);
    } else if (p[1] == '%') {
      o.Put('%');
      ++p;
    } else {
      ++p;
      known = Convert(o, p, ap);
    }
  }
  va_end(ap);
  // Terminates the text before the error checks, so a refused format still leaves a proper string
  // of what came before it.
  if (size > 0) out[o.length < size ? o.length : size - 1] = '\0';
  if (!known) {
    errno = EINVAL;
    return -1;
  }
  if (o.length > INT_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  return static_cast<int>(o.length);
}

}  // namespace engine
