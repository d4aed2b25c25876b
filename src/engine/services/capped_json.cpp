/*
 * Turns JSON text into a json tree in one forward pass, or into a fault with its position.
 * ParseCappedJson turns away text holding a NUL byte, then runs a Parser, which pulls tokens one
 * at a time from its Lexer and hangs each finished value on the innermost open array or object.
 * The token's payload waits in the Lexer until the next string or number replaces it, so the
 * Parser takes it before asking for more. The first fault ends the pass, and JsonReadError works
 * out line and column from the count of bytes read.
 */
#include "engine/services/capped_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/number_read.h"
#include "engine/core/number_text.h"
#include "engine/services/utf8_prefix.h"

namespace engine {
namespace {

using json = nlohmann::json;

// What Scan can answer, plus two that only messages use: kNone as an expectation means that none
// is named, and kLiteralOrValue stands for whatever may start a value.
enum class Token : unsigned char {
  kNone,
  kTrue,
  kFalse,
  kNull,
  kString,
  kUnsigned,
  kInteger,
  kFloat,
  kBeginArray,
  kBeginObject,
  kEndArray,
  kEndObject,
  kNameSeparator,
  kValueSeparator,
  kFault,
  kEnd,
  kLiteralOrValue,
};

const char* TokenName(Token token) {
  switch (token) {
    case Token::kTrue: return "true literal";
    case Token::kFalse: return "false literal";
    case Token::kNull: return "null literal";
    case Token::kString: return "string literal";
    case Token::kUnsigned:
    case Token::kInteger:
    case Token::kFloat: return "number literal";
    case Token::kBeginArray: return "'['";
    case Token::kBeginObject: return "'{'";
    case Token::kEndArray: return "']'";
    case Token::kEndObject: return "'}'";
    case Token::kNameSeparator: return "':'";
    case Token::kValueSeparator: return "','";
    case Token::kEnd: return "end of input";
    case Token::kLiteralOrValue: return "'[', '{', or a literal";
    default: return "<parse error>";
  }
}

// Outside 0 to 255, the range Get returns for real bytes, so even a 0xFF byte cannot pass for the
// end.
constexpr int kEndOfText = -1;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

/// A raw control character in a string: the reason names it and the escape that writes it.
std::string ControlCharacterProblem(int c) {
  // Indexed by counting spaces; the one after US lets the last name be cut out like the others.
  // For c = 2 the loop moves from to 4 and then 8, where STX begins. c must be below 0x20.
  constexpr std::string_view kNames =
      "NUL SOH STX ETX EOT ENQ ACK BEL BS HT LF VT FF CR SO SI DLE DC1 DC2 DC3 DC4 NAK SYN ETB CAN EM SUB "
      "ESC FS GS RS US ";
  std::size_t from = 0;
  for (int i = 0; i < c; ++i) from = kNames.find(' ', from) + 1;
  const std::string_view name = kNames.substr(from, kNames.find(' ', from) - from);
  const std::string hex = UpperHex(static_cast<unsigned>(c), 4);
  std::string problem = "invalid string: control character U+";
  problem.append(hex).append(" (").append(name).append(") must be escaped to \\u").append(hex);
  constexpr char kShort[] = "btn\0fr";  // \b \t \n \f \r for U+0008 to U+000D
  if (c >= 8 && c <= 13 && kShort[c - 8] != '\0') {
    problem += " or \\";
    problem += kShort[c - 8];
  }
  return problem;
}

// Expects a code point up to 0x10FFFF that is no surrogate; ScanString has sorted those out. 0xE9
// takes the two-byte branch and becomes C3 A9; 0x1F600 takes the last one and becomes F0 9F 98 80.
void AppendUtf8(std::string& out, std::uint32_t codepoint) {
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

/// Cuts the text into tokens. It counts bytes as nlohmann's lexer does (a byte read and put back
/// is read again; the end of the text counts as one byte), so faults are placed as nlohmann placed
/// them, and its "last read" quotes the same bytes: from where the last string or number began.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token Scan() {
    // True on the first call only, since every scan leaves at least one byte counted. A first byte
    // other than 0xEF is put back and read again below, which also works for empty text.
    if (read_ == 0) {  // a UTF-8 byte order mark may open the text
      if (Get() == 0xEF) {
        if (!(Get() == 0xBB && Get() == 0xBF)) return Fault("invalid BOM; must be 0xEF 0xBB 0xBF if given");
      } else {
        Unget();
      }
    }
    int c = 0;
    do {
      c = Get();
    } while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    switch (c) {
      case '[': return Token::kBeginArray;
      case ']': return Token::kEndArray;
      case '{': return Token::kBeginObject;
      case '}': return Token::kEndObject;
      case ':': return Token::kNameSeparator;
      case ',': return Token::kValueSeparator;
      case 't': return ScanWord("true", Token::kTrue);
      case 'f': return ScanWord("false", Token::kFalse);
      case 'n': return ScanWord("null", Token::kNull);
      case '"': return ScanString();
      case kEndOfText: return Token::kEnd;
      default: return c == '-' || IsDigit(c) ? ScanNumber() : Fault("invalid literal");
    }
  }

  std::size_t BytesRead() const { return read_; }
  std::string& Text() { return buffer_; }
  std::uint64_t Unsigned() const { return unsigned_; }
  std::int64_t Integer() const { return integer_; }
  double Float() const { return float_; }
  const std::string& Problem() const { return problem_; }

  /// The bytes from where the last string or number began to here, control characters as <U+XXXX>.
  std::string LastRead() const {
    std::string out;
    // At the end of the text read_ is one more than the size, so it is capped before it serves as
    // an index.
    const std::size_t end = read_ < text_.size() ? read_ : text_.size();
    // Words and punctuation do not move tokenStart_: the fault in [1,tru] is quoted as "1,tru]",
    // starting at the number before it.
    for (std::size_t i = tokenStart_; i < end; ++i) {
      const auto c = static_cast<unsigned char>(text_[i]);
      if (c < 0x20) {
        out.append("<U+").append(UpperHex(c, 4)).append(">");
      } else {
        out += static_cast<char>(c);
      }
    }
    return out;
  }

 private:
  // Counts even when nothing is left. The cast keeps bytes from 0x80 up positive where char is
  // signed, and so apart from kEndOfText.
  int Get() {
    ++read_;
    return read_ <= text_.size() ? static_cast<unsigned char>(text_[read_ - 1]) : kEndOfText;
  }
  void Unget() { --read_; }
  // The byte Get returned last, without counting it again. Needs at least one byte read, or read_
  // - 1 would wrap around.
  int Current() const { return read_ <= text_.size() ? static_cast<unsigned char>(text_[read_ - 1]) : kEndOfText; }

  Token Fault(const char* problem) {
    problem_ = problem;
    return Token::kFault;
  }

  // Must run right after the token's first byte was read, as it takes read_ - 1 for the start. A
  // string therefore starts at its opening quote. Clearing also makes the buffer usable again
  // after the parser has moved its contents away.
  void Begin() {
    tokenStart_ = read_ - 1;
    buffer_.clear();
  }

  Token ScanWord(std::string_view word, Token token) {
    // Starts at 1 because Scan has consumed the first letter. What follows the word is not looked
    // at: in "truex" the x is left for the next scan, which faults on it.
    for (std::size_t i = 1; i < word.size(); ++i)
      if (Get() != static_cast<unsigned char>(word[i])) return Fault("invalid literal");
    return token;
  }

  /// Four hex digits after \u, or -1 at the first byte that is none.
  int HexQuad() {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
      const int c = Get();
      const int digit = IsDigit(c) ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  }

  Token ScanString() {
    static constexpr const char* kNoHex = "invalid string: '\\u' must be followed by 4 hex digits";
    static constexpr const char* kLoneHigh = "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
    Begin();
    for (;;) {
      const int c = Get();
      if (c == kEndOfText) return Fault("invalid string: missing closing quote");
      if (c == '"') return Token::kString;
      if (c == '\\') {
        const int escaped = Get();
        constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
        // kFrom and kTo pair up by position: 'n' is at index 5 of both, giving a line feed. 'u' is
        // absent from kFrom and so falls through to the hex digits.
        if (const std::size_t at = kFrom.find(static_cast<char>(escaped)); escaped > 0 && at != std::string_view::npos) {
          buffer_ += kTo[at];
          continue;
        }
        if (escaped != 'u') return Fault("invalid string: forbidden character after backslash");
        int codepoint = HexQuad();
        if (codepoint < 0) return Fault(kNoHex);
        if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
          if (!(Get() == '\\' && Get() == 'u')) return Fault(kLoneHigh);
          const int low = HexQuad();
          if (low < 0) return Fault(kNoHex);
          if (low < 0xDC00 || low > 0xDFFF) return Fault(kLoneHigh);
          codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (low - 0xDC00);
        } else if (codepoint >= 0xDC00 && codepoint <= 0xDFFF) {
          return Fault("invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
        }
        AppendUtf8(buffer_, static_cast<std::uint32_t>(codepoint));
        continue;
      }
      // Has to come after the test for kEndOfText, which is also below 0x20.
      if (c < 0x20) {
        problem_ = ControlCharacterProblem(c);
        return Token::kFault;
      }
      if (c < 0x80) {
        buffer_ += static_cast<char>(c);
        continue;
      }
      const std::size_t at = read_ - 1;
      const Utf8Prefix sequence = Utf8PrefixAt(text_, at);
      if (!sequence.complete) {
        read_ += sequence.length;  // the first byte that does not fit is read
        return Fault("invalid string: ill-formed UTF-8 byte");
      }
      // Get has already counted the first byte of the sequence, so only the rest is added.
      read_ += sequence.length - 1;
      buffer_.append(text_.substr(at, sequence.length));
    }
  }

  // Entered with the first byte, a minus or a digit, already read, hence Current. Collects the
  // text in buffer_ while checking the grammar, then converts it.
  Token ScanNumber() {
    Begin();
    int c = Current();
    buffer_ += static_cast<char>(c);
    Token type = Token::kUnsigned;
    if (c == '-') {
      type = Token::kInteger;
      if (!IsDigit(c = Get())) return Fault("invalid number; expected digit after '-'");
      buffer_ += static_cast<char>(c);
    }
    // Nothing but a point or an exponent may continue a leading zero. "[01]" gives the number 0
    // and then a second number, which the parser refuses because it expects ']'.
    if (c == '0') {
      c = Get();
    } else {
      while (IsDigit(c = Get())) buffer_ += static_cast<char>(c);
    }
    if (c == '.') {
      type = Token::kFloat;
      buffer_ += '.';
      if (!IsDigit(c = Get())) return Fault("invalid number; expected digit after '.'");
      do buffer_ += static_cast<char>(c);
      while (IsDigit(c = Get()));
    }
    if (c == 'e' || c == 'E') {
      type = Token::kFloat;
      buffer_ += static_cast<char>(c);
      c = Get();
      if (c == '+' || c == '-') {
        buffer_ += static_cast<char>(c);
        if (!IsDigit(c = Get())) return Fault("invalid number; expected digit after exponent sign");
      } else if (!IsDigit(c)) {
        return Fault("invalid number; expected '+', '-', or digit after exponent");
      }
      do buffer_ += static_cast<char>(c);
      while (IsDigit(c = Get()));
    }
    // The byte that ended the number was read to find that out; put back, it opens the next token.
    Unget();

    // A whole number is unsigned, or signed when it has a minus, while it fits 64 bits; beyond
    // that, and with a point or an exponent, a double.
    if (type != Token::kFloat) {
      std::uint64_t magnitude = 0;
      bool fits = true;
      for (std::size_t i = type == Token::kInteger ? 1 : 0; i < buffer_.size() && fits; ++i) {
        const auto digit = static_cast<std::uint64_t>(buffer_[i] - '0');
        // Tested before multiplying, so that overflow is seen before it happens. With
        // 1844674407370955161 collected, a further 5 just fits as the largest 64-bit value, while
        // a 6 lowers the limit to ...160 and fails.
        fits = magnitude <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
        magnitude = magnitude * 10 + digit;
      }
      constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
      if (fits && type == Token::kUnsigned) {
        unsigned_ = magnitude;
        return type;
      }
      if (fits && magnitude <= kMostNegative) {
        // 2^63 has no positive counterpart in int64_t, so negating it after the cast would not
        // work; the minimum is named directly. One further below, -9223372036854775809, becomes a
        // double. "-0" becomes the integer 0.
        integer_ = magnitude == kMostNegative ? std::numeric_limits<std::int64_t>::min()
                                              : -static_cast<std::int64_t>(magnitude);
        return type;
      }
    }
    float_ = ReadDouble(buffer_.c_str(), nullptr);
    return Token::kFloat;
  }

  std::string_view text_;
  std::size_t read_ = 0;        // bytes read, the end of the text counting as one
  std::size_t tokenStart_ = 0;  // where the last string or number began
  std::string buffer_;          // the last string's contents or number's text
  std::string problem_;
  std::uint64_t unsigned_ = 0;
  std::int64_t integer_ = 0;
  double float_ = 0;
};

/// Reads one value without recursion and builds it until something opens too deep; from then on
/// it only reads on, so a later fault is still found. The order of its checks, and so the fault it
/// reports first, is nlohmann's.
class Parser {
 public:
  Parser(std::string_view text, int maxDepth, CappedJson& out) : text_(text), lexer_(text), out_(out), maxDepth_(maxDepth) {}

  // Anything but the end after the first value is a fault: "1 2" reports an unexpected number
  // literal. The depth flag is handed over after a fault too.
  void Run() {
    Next();
    if (ReadValue() && Next() != Token::kEnd) Fail(Token::kEnd, "value");
    out_.tooDeep = tooDeep_;
  }

 private:
  Token Next() { return last_ = lexer_.Scan(); }

  // Expects last_ to hold the value's first token. The string open takes the place of a call
  // stack, one byte per level, and keeps growing past the depth cap so that brackets are still
  // matched there. Returns false once a fault has been reported.
  bool ReadValue() {
    std::string open;  // '[' or '{' for every array and object around the next value
    for (;;) {
      switch (last_) {
        case Token::kBeginObject:
          // Goes before ReadKey, because placing the object uses up key_, which its own first key
          // then overwrites.
          Open(json::value_t::object);
          if (Next() == Token::kEndObject) {
            Close();
            break;
          }
          if (!ReadKey()) return false;
          open += '{';
          Next();
          continue;
        case Token::kBeginArray:
          Open(json::value_t::array);
          if (Next() == Token::kEndArray) {
            Close();
            break;
          }
          // No Next here: the token read to look for ']' is already the first element's.
          open += '[';
          continue;
        case Token::kFloat:
          // Checked here and not in Place, so that an overflow is reported even in a part too deep
          // to be built.
          if (!std::isfinite(lexer_.Float())) {
            Report(JsonReadError::Kind::kNumberOverflow, "number overflow parsing '" + lexer_.LastRead() + "'");
            return false;
          }
          Place(json(lexer_.Float()));
          break;
        case Token::kTrue: Place(json(true)); break;
        case Token::kFalse: Place(json(false)); break;
        case Token::kNull: Place(json(nullptr)); break;
        case Token::kInteger: Place(json(lexer_.Integer())); break;
        case Token::kUnsigned: Place(json(lexer_.Unsigned())); break;
        case Token::kString: Place(json(std::move(lexer_.Text()))); break;
        case Token::kFault: return Fail(Token::kNone, "value");
        // A closing bracket ends up here after a trailing comma: "[1,]" reports an unexpected ']'.
        default: return Fail(Token::kLiteralOrValue, "value");
      }
      // A value is complete: a separator brings the next one, or its array or object closes.
      for (;;) {
        if (open.empty()) return true;
        const bool inArray = open.back() == '[';
        if (Next() == Token::kValueSeparator) {
          // In an object the comma must be followed by a key and its ':' before the value's first
          // token is read below.
          if (!inArray && (Next(), !ReadKey())) return false;
          Next();
          break;
        }
        if (last_ != (inArray ? Token::kEndArray : Token::kEndObject))
          return Fail(inArray ? Token::kEndArray : Token::kEndObject, inArray ? "array" : "object");
        // The closed container is itself a finished value of the one around it, so the loop goes
        // round again: "[[1]]" closes twice before open is empty.
        Close();
        open.pop_back();
      }
    }
  }

  /// The key token just read, and the ':' after it.
  bool ReadKey() {
    if (last_ != Token::kString) return Fail(Token::kString, "object key");
    if (!tooDeep_) key_ = std::move(lexer_.Text());
    if (Next() != Token::kNameSeparator) return Fail(Token::kNameSeparator, "object separator");
    return true;
  }

  // Always returns false, so that callers can report and give up in one statement. For "{1:2}" the
  // reason is "syntax error while parsing object key - unexpected number literal; expected string
  // literal".
  bool Fail(Token expected, const char* context) {
    std::string reason = "syntax error while parsing ";
    reason.append(context).append(" - ");
    if (last_ == Token::kFault) {
      reason.append(lexer_.Problem()).append("; last read: '").append(lexer_.LastRead()).append("'");
    } else {
      reason.append("unexpected ").append(TokenName(last_));
    }
    if (expected != Token::kNone) reason.append("; expected ").append(TokenName(expected));
    Report(JsonReadError::Kind::kSyntax, reason);
    return false;
  }

  // Takes the position from the lexer as it stands, so it must be called before another token is
  // read.
  void Report(JsonReadError::Kind kind, const std::string& reason) {
    out_.error.emplace(kind, text_, lexer_.BytesRead(), reason);
  }

  void Open(json::value_t type) {
    // Compares the count of containers around this one. With a cap of 2, "[[1]]" passes and a
    // third '[' finds depth_ at 2 and sets the flag, which is not reset. A cap of 0 leaves only
    // plain values.
    if (depth_++ >= maxDepth_) tooDeep_ = true;
    if (!tooDeep_) built_.push_back(Place(json(type)));
  }
  void Close() {
    --depth_;
    // built_ matches the open containers only until the cap is passed; after that it is left as it
    // was.
    if (!tooDeep_) built_.pop_back();
  }

  // Puts the value at the top, at the end of the innermost array or under key_, and returns where
  // it now lives. Growing an array may move its elements, yet the pointers in built_ stay good: an
  // array only receives an element while it is innermost, when no pointer to one of its elements
  // is held.
  json* Place(json&& value) {
    if (tooDeep_) return nullptr;
    if (built_.empty()) {
      out_.value = std::move(value);
      return &out_.value;
    }
    json& parent = *built_.back();
    if (auto* array = parent.get_ptr<json::array_t*>()) {
      array->push_back(std::move(value));
      return &array->back();
    }
    // A repeated key keeps its last value, as in nlohmann's parser.
    json& slot = (*parent.get_ptr<json::object_t*>())[std::move(key_)];
    slot = std::move(value);
    return &slot;
  }

  // A view, as in the lexer: the caller's text has to outlive the parser. Kept to work out a
  // fault's line and column.
  std::string_view text_;
  Lexer lexer_;
  CappedJson& out_;
  Token last_ = Token::kNone;
  // They point into out_.value, so that tree must not be moved or replaced during the run.
  std::vector<json*> built_;  // the arrays and objects being filled, innermost last
  std::string key_;
  int maxDepth_;
  int depth_ = 0;  // arrays and objects open around the next value
  bool tooDeep_ = false;
};

}  // namespace

JsonReadError::JsonReadError(Kind fault, std::string_view text, std::size_t bytesRead, const std::string& reason)
    : std::runtime_error(reason), kind(fault), byte(bytesRead), line(1), column(1) {
  for (std::size_t i = 0; i + 1 < bytesRead && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

CappedJson ParseCappedJson(std::string_view text, int maxDepth, bool allowExceptions) {
  CappedJson out;
  // Searches the whole text before any parsing, so a NUL inside a string or after the value counts
  // as well.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    out.nulAt = nul;
    out.value = json(json::value_t::discarded);
    return out;
  }
  Parser(text, maxDepth, out).Run();
  // Replaces whatever was built before the fault. Text that is merely too deep does not come here:
  // it throws nothing and keeps its partial value, so callers must look at tooDeep as well.
  if (out.error) {
    out.value = json(json::value_t::discarded);
    if (allowExceptions) throw *out.error;
  }
  return out;
}

}  // namespace engine
