/*
 * Produces random JSON documents from a generator that the caller seeds, so a failing document
 * comes back with the same seed. RandomJson picks a type and calls itself for containers until its
 * depth is used up, taking its leaves from RandomString and RandomDouble. All draws share that one
 * generator: adding, removing or reordering a draw changes every document after it.
 * SignificantDigits and NlohmannWritesShortest let the tests leave out doubles that nlohmann
 * writes with more digits than needed.
 */
#pragma once
// Random nlohmann values for the JSON reader and writer tests: every type, nested, with strings of
// any code point (and, when asked, bytes that are not UTF-8) and numbers at the edges of their types.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace engine::testing {

// A number from 0 to n - 1; n must not be 0. The slight bias of the remainder does no harm here,
// and unlike std::uniform_int_distribution it gives the same numbers with every standard library.
inline std::uint64_t Below(std::mt19937_64& random, std::uint64_t n) { return random() % n; }

// Writes c as UTF-8 in one to four bytes: 0x20AC becomes E2 82 AC. It does not check for
// surrogates or values above 0x10FFFF, so callers must not pass them.
inline void AppendCodePoint(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

inline std::string RandomString(std::mt19937_64& random, bool brokenUtf8) {
  std::string out;
  const auto length = Below(random, 8);
  for (std::uint64_t i = 0; i < length; ++i) {
    // Case 8 can only be drawn when broken UTF-8 is wanted. Cases 5 to 7 have no label and fall to
    // the default, which makes printable ASCII the most frequent choice.
    switch (Below(random, brokenUtf8 ? 9 : 8)) {
      // The literal holds nine characters, so the index never reaches its terminating NUL.
      case 0: out += "\"\\/\b\f\n\r\t\x7f"[Below(random, 9)]; break;
      case 1: out += static_cast<char>(1 + Below(random, 0x1F)); break;  // control characters
      case 2: AppendCodePoint(out, static_cast<std::uint32_t>(0x80 + Below(random, 0x780))); break;
      case 3: {
        auto c = static_cast<std::uint32_t>(0x800 + Below(random, 0xF800));
        // Surrogates have no valid UTF-8 form, and one would break the promise of valid text when
        // brokenUtf8 is off.
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        AppendCodePoint(out, c);
        break;
      }
      case 4: AppendCodePoint(out, static_cast<std::uint32_t>(0x10000 + Below(random, 0x100000))); break;
      case 8: out += static_cast<char>(0x80 + Below(random, 0x80)); break;  // a byte that is not UTF-8 here
      default: out += static_cast<char>(' ' + Below(random, 95)); break;
    }
  }
  return out;
}

/// The significant digits of a number's text ("-1.50e+07" has "15").
inline std::string SignificantDigits(const std::string& text) {
  std::string digits;
  for (const char c : text.substr(0, text.find_first_of("eE"))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // For a zero such as "0.0" nothing but zeros is found, so this erases everything and the result
  // is empty. Zeros at the end go too: "100.0" gives "1".
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

/// Whether nlohmann writes x in the fewest digits that read back: its Grisu2 now and then does not.
inline bool NlohmannWritesShortest(double x) {
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back as x. Only digits are
  // compared, because the two layouts differ.
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific).ptr;
  return SignificantDigits(nlohmann::json(x).dump()) == SignificantDigits(std::string(buffer, static_cast<std::size_t>(end - buffer)));
}

inline double RandomDouble(std::mt19937_64& random) {
  // Random bits can form an infinity or a NaN, which JSON cannot hold; those are thrown away and
  // drawn again.
  for (;;) {
    double x = 0;
    switch (Below(random, 5)) {
      case 0: {
        const std::uint64_t bits = random();
        std::memcpy(&x, &bits, sizeof x);
        break;
      }
      case 1: x = static_cast<double>(static_cast<std::int64_t>(random())) / std::pow(10.0, static_cast<double>(Below(random, 30))); break;
      case 2: x = static_cast<double>(Below(random, 100000)) * std::pow(10.0, static_cast<double>(Below(random, 50)) - 25); break;
      // Eighths are exact in binary, so these have short texts; a zero with the minus sign gives
      // -0.0.
      case 3: x = (Below(random, 2) ? -1.0 : 1.0) * static_cast<double>(Below(random, 1000)) / 8; break;
      default: {
        constexpr double kEdges[] = {0.0, -0.0, 1e15, 1e16, 1e-4, 1e-5, 5e-324, 2.2250738585072014e-308,
                                     1.7976931348623157e308, 9007199254740993.0, 0.1, 123456789012345.6};
        x = kEdges[Below(random, std::size(kEdges))];
        break;
      }
    }
    if (std::isfinite(x)) return x;
  }
}

struct RandomJsonOptions {
  bool brokenUtf8 = false;         // strings and keys may hold bytes that are not UTF-8
  bool onlyShortestDoubles = false;  // only doubles that nlohmann writes in their fewest digits
};

inline nlohmann::json RandomJson(std::mt19937_64& random, int depth, const RandomJsonOptions& options = {}) {
  // At depth 0 only the eight scalar choices remain, which is what ends the recursion.
  switch (Below(random, depth > 0 ? 10 : 8)) {
    case 0: return nullptr;
    case 1: return Below(random, 2) == 1;
    case 2: {
      constexpr std::uint64_t kEdges[] = {0, 1, 9, 10, 4294967295u, 9223372036854775807u, 9223372036854775808u,
                                          18446744073709551615u};
      // The random shift spreads the values over all lengths; unshifted, nearly all would have 19
      // or 20 digits.
      return Below(random, 2) ? nlohmann::json(kEdges[Below(random, std::size(kEdges))]) : nlohmann::json(random() >> Below(random, 64));
    }
    case 3: {
      // A shift of at least one keeps n from being negative, so -n cannot overflow. The lowest
      // int64 can't be reached that way and is added as a case of its own.
      const auto n = static_cast<std::int64_t>(random() >> (1 + Below(random, 63)));
      return Below(random, 8) ? -n : std::numeric_limits<std::int64_t>::min();
    }
    case 4:
    case 5: {
      double x = RandomDouble(random);
      while (options.onlyShortestDoubles && !NlohmannWritesShortest(x)) x = RandomDouble(random);
      return x;
    }
    case 6:
    case 7: return RandomString(random, options.brokenUtf8);
    case 8: {
      nlohmann::json array = nlohmann::json::array();
      for (auto n = Below(random, 5); n > 0; --n) array.push_back(RandomJson(random, depth - 1, options));
      return array;
    }
    default: {
      nlohmann::json object = nlohmann::json::object();
      // A key drawn twice overwrites the earlier member, so the object may end up with fewer than
      // n. The value is drawn before the key, as the right side of an assignment is evaluated
      // first.
      for (auto n = Below(random, 5); n > 0; --n) object[RandomString(random, options.brokenUtf8)] = RandomJson(random, depth - 1, options);
      return object;
    }
  }
}

}  // namespace engine::testing
