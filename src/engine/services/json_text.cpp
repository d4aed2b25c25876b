/*
 * Writes a JSON value as text by walking it recursively and appending to one string. JsonText is
 * the way in: it hands either nlohmann type to the same Writer template, which writes the
 * structure and passes strings, integers and doubles to the Append functions. The indent stays
 * fixed for the whole walk, while depth grows by one with each nested object or array.
 */
#include "engine/services/json_text.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/number_text.h"
#include "engine/services/utf8_prefix.h"

namespace engine {
namespace {

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up belong to multi-byte UTF-8. A complete sequence is copied as it is; a
    // broken one becomes a single U+FFFD, whose UTF-8 form is the three bytes below.
    if (c >= 0x80) {
      const Utf8Prefix sequence = Utf8PrefixAt(text, i);
      if (sequence.complete) {
        out.append(text.substr(i, sequence.length));
      } else {
        out += "\xEF\xBF\xBD";
      }
      // Skips the broken part as a whole, and at least one byte, so the loop moves on even when no
      // length was found.
      i += sequence.length > 0 ? sequence.length : 1;
      continue;
    }
    ++i;
    // The two strings run in parallel: the newline at index 2 of kEscaped finds the n at index 2
    // of kLetter.
    constexpr std::string_view kEscaped = "\b\t\n\f\r\"\\", kLetter = "btnfr\"\\";
    if (const std::size_t at = kEscaped.find(static_cast<char>(c)); at != std::string_view::npos) {
      out += '\\';
      out += kLetter[at];
    } else if (c < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
  out += IntegerText(value);  // the game's one integer printer
}

/// Plain from 0.0001 to below 1e15 (always with a point: "3.0"), else d.ddde+XX; not finite is null.
void AppendDouble(std::string& out, double value) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // signbit rather than a comparison with zero, so negative zero keeps its sign and is written
  // -0.0.
  if (std::signbit(value)) out += '-';
  const ShortestDigits shortest = ShortestDigitsOf(std::fabs(value));
  // Empty digits stand for zero and are written as "0" with the point after it, giving 0.0.
  const std::string& digits = shortest.digits.empty() ? "0" : shortest.digits;
  const int size = static_cast<int>(digits.size());
  // point counts the digits before the decimal point, as if the value were 0.digits times ten to
  // the power of point: 12.5 has the digits 125 and point 2.
  const int point = shortest.digits.empty() ? 1 : shortest.point;
  constexpr int kMostWholeDigits = 15;
  // A whole number: 1500 has the digits 15 and point 4, so two zeros are added and the result is
  // 1500.0.
  if (size <= point && point <= kMostWholeDigits) {
    out += digits;
    out.append(static_cast<std::size_t>(point - size), '0');
    out += ".0";
  } else if (0 < point && point <= kMostWholeDigits) {
    out.append(digits, 0, static_cast<std::size_t>(point));
    out += '.';
    // The point falls inside the digits: 125 with point 2 is split into 12 and 5.
    out.append(digits, static_cast<std::size_t>(point));
  } else if (-4 < point && point <= 0) {
    out += "0.";
    // 0.00012 has the digits 12 and point -3, so three zeros go in front of them.
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else {
    out += digits[0];
    if (size > 1) {
      out += '.';
      out.append(digits, 1);
    }
    // Scientific form has one digit before its point, so the exponent is one less than point: 1e15
    // has point 16 and is written 1e+15.
    const int exponent = point - 1;
    out += exponent < 0 ? "e-" : "e+";
    out += PaddedInteger(exponent < 0 ? -exponent : exponent, 2);
  }
}

// Json is either nlohmann type. Members come out in the order the object type iterates: sorted by
// key for json, as inserted for ordered_json.
template <class Json>
class Writer {
 public:
  Writer(std::string& out, int indent) : out_(out), indent_(indent) {}

  void Write(const Json& value, int depth) {
    switch (value.type()) {
      case nlohmann::json::value_t::object: {
        // get_ptr points at the stored value, so no subtree is copied; the type asked for must
        // match the case, or it returns null.
        const auto& object = *value.template get_ptr<const typename Json::object_t*>();
        if (object.empty()) {
          out_ += "{}";
          return;
        }
        out_ += '{';
        bool first = true;
        for (const auto& [key, member] : object) {
          if (!first) out_ += ',';
          first = false;
          Break(depth + 1);
          AppendString(out_, key);
          out_ += indent_ < 0 ? ":" : ": ";
          Write(member, depth + 1);
        }
        // Back at the object's own depth, so the closing brace lines up with the line that opened
        // it.
        Break(depth);
        out_ += '}';
        return;
      }
      case nlohmann::json::value_t::array: {
        const auto& array = *value.template get_ptr<const typename Json::array_t*>();
        if (array.empty()) {
          out_ += "[]";
          return;
        }
        out_ += '[';
        for (std::size_t i = 0; i < array.size(); ++i) {
          if (i > 0) out_ += ',';
          Break(depth + 1);
          Write(array[i], depth + 1);
        }
        Break(depth);
        out_ += ']';
        return;
      }
      case nlohmann::json::value_t::string:
        AppendString(out_, *value.template get_ptr<const typename Json::string_t*>());
        return;
      case nlohmann::json::value_t::boolean:
        out_ += *value.template get_ptr<const typename Json::boolean_t*>() ? "true" : "false";
        return;
      case nlohmann::json::value_t::number_integer:
        AppendInteger(out_, *value.template get_ptr<const typename Json::number_integer_t*>());
        return;
      case nlohmann::json::value_t::number_unsigned:
        AppendInteger(out_, *value.template get_ptr<const typename Json::number_unsigned_t*>());
        return;
      case nlohmann::json::value_t::number_float:
        AppendDouble(out_, *value.template get_ptr<const typename Json::number_float_t*>());
        return;
      case nlohmann::json::value_t::binary:
        WriteBinary(*value.template get_ptr<const typename Json::binary_t*>(), depth);
        return;
      case nlohmann::json::value_t::discarded:
        out_ += "<discarded>";
        return;
      // A null value ends up here.
      default:
        out_ += "null";
        return;
    }
  }

 private:
  /// Before a member and before a closing bracket: a new line and its indent, when indenting.
  void Break(int depth) {
    // Indent 0 still breaks lines, only without spaces; just a negative indent gives compact text.
    if (indent_ < 0) return;
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth * indent_), ' ');
  }

  // The game makes no binary values; they are written as nlohmann writes them all the same.
  void WriteBinary(const typename Json::binary_t& binary, int depth) {
    const bool pretty = indent_ >= 0;
    out_ += '{';
    Break(depth + 1);
    // The bytes stay on one line even when indenting; only the two members get lines of their own.
    out_ += pretty ? "\"bytes\": [" : "\"bytes\":[";
    for (std::size_t i = 0; i < binary.size(); ++i) {
      if (i > 0) out_ += pretty ? ", " : ",";
      AppendInteger(out_, static_cast<unsigned>(binary[i]));
    }
    out_ += "],";
    Break(depth + 1);
    out_ += pretty ? "\"subtype\": " : "\"subtype\":";
    if (binary.has_subtype()) {
      AppendInteger(out_, binary.subtype());
    } else {
      out_ += "null";
    }
    Break(depth);
    out_ += '}';
  }

  // Held by reference: the string must outlive the Writer, as it does in Text.
  std::string& out_;
  int indent_;
};

template <class Json>
std::string Text(const Json& value, int indent) {
  std::string out;
  Writer<Json>(out, indent).Write(value, 0);
  return out;
}

}  // namespace

std::string JsonText(const nlohmann::json& value, int indent) { return Text(value, indent); }
std::string JsonText(const nlohmann::ordered_json& value, int indent) { return Text(value, indent); }

}  // namespace engine
