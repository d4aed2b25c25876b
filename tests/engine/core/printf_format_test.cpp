/*
 * Calls engine::FormatPrintf and the host's snprintf with the same format and arguments and
 * compares both the text and the returned length. EXPECT_LIKE_HOST does this through Ours and
 * Host, whose buffers start with the same filler so that a call which writes nothing can be told
 * from one which writes an empty text. Truncation, refused formats and %n are checked against
 * written-out results.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/printf_format.h"

// The browser build's snprintf, checked against the host's C library.
namespace {

struct Result {
  std::string text;
  int length;
};

// A true C variadic function, because FormatPrintf takes a va_list. The size must not exceed the
// 256 characters of the buffer.
Result Ours(std::size_t size, const char* format, ...) {
  char buffer[256] = "untouched";
  std::va_list args;
  va_start(args, format);
  const int length = engine::FormatPrintf(buffer, size, format, args);
  va_end(args);
  return {buffer, length};
}

Result Host(std::size_t size, const char* format, auto... values) {
  char buffer[256] = "untouched";
  const int length = std::snprintf(buffer, size, format, values...);
  return {buffer, length};
}

// The arguments are evaluated twice, so they must have no side effects. The do-while makes it one
// statement, which lets it stand as the body of a loop without braces.
#define EXPECT_LIKE_HOST(format, ...)                                         \
  do {                                                                        \
    const Result ours = Ours(256, format, __VA_ARGS__);                       \
    const Result host = Host(256, format, __VA_ARGS__);                       \
    EXPECT_EQ(ours.text, host.text) << "format '" << format << "'";           \
    EXPECT_EQ(ours.length, host.length) << "format '" << format << "'";       \
  } while (false)

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PrintfFormat, IntegersCharactersAndTexts) {
  for (const int v : {0, 1, -1, 42, -42, 255, 65535, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    // The argument is a plain int throughout, and h and hh narrow it: 255 under "%hhd" is -1, as
    // is 65535 under "%hd". Under "%.0d" a zero prints no digits.
    for (const char* format : {"%d", "%i", "%5d", "%-5d|", "%05d", "%+d", "% d", "%.3d", "%8.3d", "%-+8.3d|", "%.0d",
                               "%+05d", "%x", "%X", "%#x", "%#X", "%#o", "%o", "%08.3x", "%u", "%hhd", "%hd", "%hhx",
                               "%hu", "<U+%.4X>", "\\u%04x", "%.2hhX"})
      EXPECT_LIKE_HOST(format, v);
  }
  EXPECT_LIKE_HOST("%lld %llu %llx", std::numeric_limits<long long>::min(), ~0ULL, 0x123456789abcULL);
  // The length modifier decides how much is fetched from the list, so a wrong size could spoil the
  // arguments after it too.
  EXPECT_LIKE_HOST("%ld %lu %zu %zd %jd %td", -5L, 6UL, std::size_t{7}, std::ptrdiff_t{-8}, std::intmax_t{9},
                   std::ptrdiff_t{10});
  // A negative width from a star means left alignment in 6 columns; on the next line a negative
  // precision counts as none given.
  EXPECT_LIKE_HOST("%*d|%-*d|%*d", 6, 42, 6, 42, -6, 42);
  EXPECT_LIKE_HOST("%.*d|%.*d", 4, 7, -1, 7);
  EXPECT_LIKE_HOST("[%c%c%3c%-3c]", 'a', 'b', 'c', 'd');
  EXPECT_LIKE_HOST("[%s|%8s|%-8s|%.2s|%8.3s|%.*s]", "text", "text", "text", "text", "text", 3, "text");
  EXPECT_LIKE_HOST("100%% %s", "sure");
  EXPECT_LIKE_HOST("%p", reinterpret_cast<void*>(0x1234));
  int count = 0;
  long long longCount = 0;
  // %n prints nothing and stores the count so far, 3 after "abc" and 5 after "de"; ll makes the
  // target a long long.
  const Result r = Ours(256, "abc%nde%lln", &count, &longCount);
  EXPECT_EQ(r.text, "abcde");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(longCount, 5);
}

TEST(PrintfFormat, FloatingPoint) {
  for (const double v : {0.0, -0.0, 1.0, -1.5, 0.1, 2.5, 1e-5, 123456.789, 1e21, 9.9999999e-5, 1e300, kInf, -kInf, kNan}) {
    for (const char* format : {"%f", "%F", "%e", "%E", "%g", "%G", "%.0f", "%#.0f", "%.0e", "%#.0e", "%.3g",
                               "%10.2f", "%-10.2f|", "%010.2f", "%+f", "% e", "%+012.3e", "%.10g", "%.*g",
                               "%%%.1f%%"})
      if (std::string(format) == "%.*g") {
        // The star takes an int ahead of the value, so this format needs its own call.
        EXPECT_LIKE_HOST(format, 4, v);
      } else {
        EXPECT_LIKE_HOST(format, v);
      }
  }
  EXPECT_LIKE_HOST("%Lf %Lg", 2.5L, 1e-7L);
  EXPECT_LIKE_HOST("x%g", static_cast<double>(2.0f));
}

TEST(PrintfFormat, TruncatesAndRefuses) {
  // The whole text "speed=42" has 8 characters; room for 5 holds four of them and the terminator.
  const Result cut = Ours(5, "%s=%d", "speed", 42);
  EXPECT_EQ(cut.text, "spee");
  EXPECT_EQ(cut.length, 8) << "the length the whole text needs";
  EXPECT_EQ(Ours(0, "%d", 123).text, "untouched") << "nothing written when there is no room at all";
  EXPECT_EQ(Ours(1, "%d", 123).text, "");

  for (const char* format : {"%a", "%ls", "%1$d", "%lc", "%y", "%"}) {
    // Cleared so that EINVAL can only come from this call.
    errno = 0;
    EXPECT_EQ(Ours(256, format, 1).length, -1) << format;
    EXPECT_EQ(errno, EINVAL) << format;
  }
}

}  // namespace
