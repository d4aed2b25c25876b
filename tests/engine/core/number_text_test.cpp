/*
 * Runs the engine's number formatting and reading next to the host's snprintf, to_chars, strtod
 * and strtof, and compares text with text and bits with bits. The floating-point tests begin with
 * tables of edge cases and go on to bit patterns from a generator with a fixed seed, so a failure
 * shows up again on the next run. Where the host's answer is not used, the expected text is
 * written out in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/number_read.h"
#include "engine/core/number_text.h"

// The formatting and reading the game used to get from printf and strtod, checked against the
// host's C library (and its std::to_chars for the shortest form).
namespace {

// The buffer has to hold the longest text asked for, 1080 decimals of the smallest double, which
// takes 1082 characters and the terminator. Anything longer would be cut by snprintf and compare
// as different.
std::string Printf(const char* format, auto... values) {
  char buffer[1200];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

std::string HostShortest(float value) {
  char buffer[64];
  // to_chars writes no terminator, so the string is built from the start of the buffer and the
  // returned end.
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Reinterprets the bits without converting the number. A four-byte type takes the low 32 bits, and
// memcpy keeps clear of the aliasing rules that a pointer cast would break.
template <typename T>
T FromBits(std::uint64_t bits) {
  T value;
  if constexpr (sizeof(T) == 4) {
    const auto narrow = static_cast<std::uint32_t>(bits);
    std::memcpy(&value, &narrow, sizeof value);
  } else {
    std::memcpy(&value, &bits, sizeof value);
  }
  return value;
}

constexpr double kMax = std::numeric_limits<double>::max();
// This is 2^-1074, whose exact decimal expansion ends at the 1074th decimal place.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberText, IntegersMatchPrintf) {
  for (const long long v : {0LL, 7LL, -7LL, 42LL, -42LL, 123LL, 99999LL, -2147483648LL, 9223372036854775807LL}) {
    for (const int width : {0, 1, 2, 3, 6}) {
      // The width is a minimum that counts the sign: -7 to width 3 is "-07", and 123 to width 2
      // stays whole.
      EXPECT_EQ(engine::PaddedInteger(v, width), Printf("%0*lld", width, v)) << v << " width " << width;
      if (v >= 0) {
        EXPECT_EQ(engine::UpperHex(static_cast<unsigned long long>(v), width), Printf("%0*llX", width, v)) << v;
      }
    }
  }
  EXPECT_EQ(engine::UpperHex(0xFFFFFFFFFFFFFFFFULL, 2), "FFFFFFFFFFFFFFFF");
}

TEST(NumberText, IntegerTextIsToStringsText) {
  constexpr long long kMin = std::numeric_limits<long long>::min();
  // The smallest value has no positive counterpart, so code that negates first would overflow on
  // it; -(kMin + 1) is the largest value.
  for (const long long v : {0LL, 9LL, -9LL, 10LL, -10LL, 1234567890LL, kMin, kMin + 1, -(kMin + 1)})
    EXPECT_EQ(engine::IntegerText(v), std::to_string(v));
  for (const unsigned long long v : {0ULL, 10ULL, 18446744073709551615ULL})
    EXPECT_EQ(engine::IntegerText(v), std::to_string(v));
  // std::int8_t is a character type on common platforms, so it has to be printed as a number and
  // not as one character.
  EXPECT_EQ(engine::IntegerText(std::int8_t{-128}), "-128");
  EXPECT_EQ(engine::IntegerText(std::uint16_t{65535}), "65535");
  char buffer[64];
  char* const end = buffer + sizeof buffer;
  // The digits are written backwards from the end and the returned pointer is the first of them.
  // The largest 64-bit value in base 2 needs 64 digits, which fills the buffer exactly.
  EXPECT_EQ(std::string(engine::DigitsBefore(end, 18446744073709551615ULL, 2), end), std::string(64, '1'));
  EXPECT_EQ(std::string(engine::DigitsBefore(end, 35, 36), end), "z");
  // Zero still gives one digit, which a loop that stops as soon as the value is zero would miss.
  EXPECT_EQ(std::string(engine::DigitsBefore(end, 0, 8), end), "0");
}

// The same value in printf's three decimal forms.
void ExpectDecimalForms(double v, int decimals) {
  EXPECT_EQ(engine::FixedDecimals(v, decimals), Printf("%.*f", decimals, v)) << v << " with " << decimals;
  EXPECT_EQ(engine::ScientificDecimals(v, decimals), Printf("%.*e", decimals, v)) << v << " with " << decimals;
  EXPECT_EQ(engine::GeneralDecimals(v, decimals), Printf("%.*g", decimals, v)) << v << " with " << decimals;
}

TEST(NumberText, DecimalFormsMatchPrintf) {
  // Exact ties go to the even digit, near ties by the exact binary value, carries ripple.
  const double table[] = {0,      -0.0,    0.5,  9.9999999, 0.0001, 0.00009999995, 123456, 1234567, 999999.5,     1.5,   2.5,      0.125,  0.375, -0.125, 1e-7, -1e-7,
                          0.1,    0.3,     2.675,   1.005, 999.9996, 9.9999995, 123.456, 1e15, 1e22, 1e23,
                          1.0 / 3, 2.0 / 3, 1e300,  kMax,  kTiny,   -kTiny, 5e-324 * 3, kInf, -kInf,
                          std::numeric_limits<double>::quiet_NaN(), 420.5f, 0.1f, 16777217.0, 4503599627370497.5};
  for (const double v : table)
    for (const int decimals : {0, 1, 2, 3, 6, 17, 30}) ExpectDecimalForms(v, decimals);
  EXPECT_EQ(engine::FixedDecimals(-std::numeric_limits<double>::quiet_NaN(), 6), "-nan");
  // "%#g" keeps the zeros and the point. The host's printf loses them when rounding carries into
  // a new digit (999999.5 to 6 digits), so these are written out.
  const struct {
    double value;
    // Significant digits, with 0 taken as 1. The exponent after rounding picks the form: below -4,
    // or not below the precision, it is scientific. So 0.0001 to 2 digits stays "0.00010" and 1e-5
    // becomes "1.0e-05", while 999999.5 to 6 digits rounds up to 1e+06, whose exponent 6 is no
    // longer below 6.
    int precision;
    const char* text;
  } keepZeros[] = {{0, 0, "0."}, {0, 3, "0.00"}, {1.5, 4, "1.500"}, {123456, 1, "1.e+05"}, {0.0001, 2, "0.00010"},
                   {1e-5, 2, "1.0e-05"}, {999999.5, 6, "1.00000e+06"}, {999.9996, 3, "1.00e+03"}, {-2.5, 1, "-2."}};
  for (const auto& c : keepZeros) EXPECT_EQ(engine::GeneralDecimals(c.value, c.precision, true), c.text) << c.value;
  EXPECT_EQ(engine::FixedDecimals(kTiny, 1080), Printf("%.*f", 1080, kTiny)) << "every digit of the smallest double";

  std::mt19937_64 random(15);
  for (int i = 0; i < 3000; ++i) {
    const double v = FromBits<double>(random());
    // Random bits also give NaN, infinities and huge values; the cut at 1e40 keeps the fixed form
    // to a few dozen digits before the point.
    if (!std::isfinite(v) || std::fabs(v) > 1e40) continue;
    const int decimals = static_cast<int>(random() % 24);
    ASSERT_EQ(engine::FixedDecimals(v, decimals), Printf("%.*f", decimals, v)) << std::hexfloat << v;
    ASSERT_EQ(engine::ScientificDecimals(v, decimals), Printf("%.*e", decimals, v)) << std::hexfloat << v;
    ASSERT_EQ(engine::GeneralDecimals(v, decimals), Printf("%.*g", decimals, v)) << std::hexfloat << v;
  }
}

TEST(NumberText, ShortestDecimalMatchesToChars) {
  const float table[] = {0,       -0.0f,  1,      2,      3,       1.5f,   96,      160,     100,       420.5f,
                         0.1f,    0.3f,   1e-7f,  1e7f,   1e20f,   123456790.0f,    16777216.0f,    16777218.0f,
                         3.4028235e38f,    1.17549435e-38f, 1.4e-45f, 7.0385307e-26f, 9.999999e-5f, 1e-4f, 1e-5f,
                         -2.5e-3f, 123456.7f, 8.589973e9f, 0.000123f,
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (const float v : table) EXPECT_EQ(engine::ShortestDecimal(v), HostShortest(v)) << std::hexfloat << v;
  EXPECT_EQ(engine::ShortestDecimal(std::numeric_limits<float>::quiet_NaN()), "nan");

  std::mt19937 random(15);
  for (int i = 0; i < 10000; ++i) {
    // The generator yields 32 bits, so a draw can be any float at all, subnormals included.
    const float v = FromBits<float>(random());
    if (std::isnan(v)) continue;
    ASSERT_EQ(engine::ShortestDecimal(v), HostShortest(v)) << std::hexfloat << v;
  }
  // From the smallest subnormal, 2^-149, to 2^127 this covers every power of two a float can hold,
  // and ldexp gives each one exactly.
  for (int e = -149; e <= 127; ++e) {  // powers of two: the gap below is half the gap above
    const float v = std::ldexp(1.0f, e);
    ASSERT_EQ(engine::ShortestDecimal(v), HostShortest(v)) << std::hexfloat << v;
  }
}

// A double's fewest digits are the host's shortest to_chars form: the same digits and exponent.
TEST(NumberText, ShortestDigitsMatchToChars) {
  // Takes the host's scientific text apart. For 7e22 that is "7e+22": the digits are "7" and the
  // exponent is 22. The engine counts the point from before the first digit, as in 0.7e23, hence
  // the 1 added to give 23. A failed ASSERT leaves only this lambda, so the loops around it carry
  // on.
  const auto expectHost = [](double v) {
    char buffer[64];
    const std::string host(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr);
    const std::size_t e = host.find('e');
    std::string digits = host.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const engine::ShortestDigits shortest = engine::ShortestDigitsOf(v);
    ASSERT_EQ(shortest.digits, digits) << host;
    ASSERT_EQ(shortest.point, std::atoi(host.c_str() + e + 1) + 1) << host;
  };
  for (const double v : {1.0, 0.1, 7e22, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308, 9007199254740993.0}) expectHost(v);
  std::mt19937_64 random(16);
  for (int i = 0; i < 3000; ++i) {
    // The digits carry no sign, so only magnitudes are compared.
    const double v = std::fabs(FromBits<double>(random()));
    if (std::isfinite(v) && v > 0) expectHost(v);
  }
  for (int e = -1074; e <= 1023; e += 7) expectHost(std::ldexp(1.0, e));
  // Zero has no significant digit, so the text is empty and not "0"; whoever prints it has to
  // supply the zero.
  EXPECT_TRUE(engine::ShortestDigitsOf(0.0).digits.empty());
}

// Each text is read as the host's strtod and strtof read it: the same bits, the same end, the same
// errno.
TEST(NumberRead, MatchesTheHostReader) {
  const char* table[] = {"0", "-0", "1", "-1", "0.1", "3.14159", "1e10", "1E-10", "2.5e+3", "-0.0e0",
                         "123456789012345678901234567890", "0.30000000000000004", "2.2250738585072011e-308",
                         "2.2250738585072014e-308", "4.9406564584124654e-324", "2.4703282292062327e-324",
                         "2.4703282292062328e-324", "1.7976931348623157e308", "1.7976931348623159e308", "1e400",
                         "-1e400", "1e-400", "0e999999", "9007199254740993", "9007199254740992.5000000000000001",
                         "1.00000005960464477550", "3.4028235677973366e38", "1.401298464324817e-45", "7e-46",
                         "  \t\n42.5", "+7", "+-7", "-+7", "++7", "", "-", ".", "x", ".5", "5.", "1e", "1e+", "1.5x",
                         "inf", "-Infinity", "INFINITE", "nan", "NaN(1a)", "12,5"};
  for (const char* text : table) {
    char* hostEnd = nullptr;
    char* ourEnd = nullptr;
    // The readers set errno on a range error but do not clear it on success, so it is reset before
    // each call and saved before the next one.
    errno = 0;
    const double host = std::strtod(text, &hostEnd);
    const int hostErrno = errno;
    errno = 0;
    const double ours = engine::ReadDouble(text, &ourEnd);
    EXPECT_EQ(errno == ERANGE, hostErrno == ERANGE) << "'" << text << "'";
    // The end also tells how much was accepted: "1e+" stops after the 1, "12,5" at the comma, and
    // "+-7" does not move at all.
    EXPECT_EQ(ourEnd - text, hostEnd - text) << "'" << text << "'";
    if (std::isnan(host)) {
      EXPECT_TRUE(std::isnan(ours)) << "'" << text << "'";
    } else {
      // Comparing bytes tells -0 from 0, which == would take as equal.
      EXPECT_EQ(std::memcmp(&ours, &host, sizeof ours), 0) << "'" << text << "': " << ours << " vs " << host;
    }

    errno = 0;
    const float hostFloat = std::strtof(text, &hostEnd);
    const int hostFloatErrno = errno;
    errno = 0;
    // Has to round straight from the text. "1.00000005960464477550" lies just above the midpoint
    // between 1 and the next float, so it rounds up; going through a double would first land
    // exactly on the midpoint and then round to the even neighbour, 1.
    const float ourFloat = engine::ReadFloat(text, &ourEnd);
    EXPECT_EQ(errno == ERANGE, hostFloatErrno == ERANGE) << "'" << text << "' as float";
    EXPECT_EQ(ourEnd - text, hostEnd - text) << "'" << text << "' as float";
    if (!std::isnan(hostFloat)) {
      EXPECT_EQ(std::memcmp(&ourFloat, &hostFloat, sizeof ourFloat), 0) << "'" << text << "' as float";
    }
  }
  EXPECT_EQ(engine::ReadDouble("8", nullptr), 8) << "the end is optional";

  std::mt19937_64 random(15);
  for (int i = 0; i < 3000; ++i) {
    const double v = FromBits<double>(random());
    if (!std::isfinite(v)) continue;
    // Seventeen digits lead back to the same double. Nine and three usually name a nearby decimal
    // instead, which both readers must still round alike.
    for (const int digits : {17, 9, 3}) {
      const std::string text = Printf("%.*g", digits, v);
      const double host = std::strtod(text.c_str(), nullptr);
      const double ours = engine::ReadDouble(text.c_str(), nullptr);
      ASSERT_EQ(std::memcmp(&ours, &host, sizeof ours), 0) << text;
    }
  }
}

}  // namespace
