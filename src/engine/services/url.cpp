/*
 * Decides which links may be opened, and encodes text for a URL or a log line. IsOpenableUrl
 * checks length and characters over the whole string first, then splits off the scheme: https
 * needs only a non-empty authority, while mailto goes on through the address, the field names and
 * the address lists. The later steps lean on that first pass and work on views into the caller's
 * text. The two encoders at the end stand apart from these checks.
 */
#include "engine/services/url.h"
#include "engine/core/number_text.h"

namespace engine {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool IsUnreserved(char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool IsSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }
bool IsGenDelim(char c) { return std::string_view(":/?#[]@").find(c) != std::string_view::npos; }

// Only the characters a URL may hold, and every '%' followed by two hex digits.
bool IsWellFormedAscii(std::string_view url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    const char c = url[i];
    if (c == '%') {
      // The bounds test comes first so that neither digit is read past the end: in "a%4" i is 1,
      // and 1 + 2 reaches the size 3, so it is refused.
      if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) return false;
      i += 2;
    } else if (!IsUnreserved(c) && !IsSubDelim(c) && !IsGenDelim(c)) {
      return false;
    }
  }
  return true;
}

// Without the separator, find gives npos and the whole text comes back; IsOpenableMailto
// recognises its last field by that.
std::string_view Before(std::string_view text, char separator) { return text.substr(0, text.find(separator)); }

// A mail address as a link holds it: local part, '@', a domain of dot-separated labels.
bool IsMailAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view local = address.substr(0, at);
  const std::string_view domain = address.substr(at + 1);
  // The digits after '%' need no check here, as IsWellFormedAscii has already seen the whole URL.
  // A comma passes neither here nor in the domain, so the part before '?' cannot hold two
  // addresses.
  for (const char c : local)
    if (!IsUnreserved(c) && c != '%' && c != '!' && c != '$' && c != '\'' && c != '*' && c != '+') return false;
  if (domain.empty()) return false;
  std::size_t labelLength = 0;
  for (const char c : domain) {
    if (c == '.') {
      // Refuses an empty label, as in "a@.com" or "a@b..com"; a dot at the very end is caught by
      // the final return.
      if (labelLength == 0) return false;
      labelLength = 0;
    } else if (IsAlpha(c) || IsDigit(c) || c == '-') {
      ++labelLength;
    } else {
      return false;  // a second '@' among them
    }
  }
  return labelLength > 0;
}

bool IsMailAddressList(std::string_view list) {
  if (list.empty()) return true;  // a field with no one in it adds no one
  for (;;) {
    const std::size_t comma = list.find(',');
    // With no comma left, substr takes all that remains. A trailing comma leaves an empty last
    // address, which is refused, although an entirely empty list passes.
    if (!IsMailAddress(list.substr(0, comma))) return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

// "address?name=value&name=value", the fields being subject, body, cc and bcc.
bool IsOpenableMailto(std::string_view rest) {
  if (rest.find('#') != std::string_view::npos) return false;
  const std::size_t question = rest.find('?');
  if (!IsMailAddress(rest.substr(0, question))) return false;
  if (question == std::string_view::npos) return true;
  std::string_view fields = rest.substr(question + 1);
  for (;;) {
    const std::string_view field = Before(fields, '&');
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = field.substr(0, equals);
    const std::string_view value = field.substr(equals + 1);
    if (EqualsIgnoringCase(name, "cc") || EqualsIgnoringCase(name, "bcc")) {
      if (!IsMailAddressList(value)) return false;
    } else if (!EqualsIgnoringCase(name, "subject") && !EqualsIgnoringCase(name, "body")) {
      return false;
    }
    // Equal sizes mean that Before found no '&', so this was the last field; otherwise the field
    // and its '&' are dropped.
    if (field.size() == fields.size()) return true;
    fields.remove_prefix(field.size() + 1);
  }
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength || !IsWellFormedAscii(url)) return false;
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, colon);
  const std::string_view rest = url.substr(colon + 1);
  if (EqualsIgnoringCase(scheme, "https")) {
    // "https://" and then a host: the part up to the first '/', '?' or '#' must not be empty.
    if (rest.substr(0, 2) != "//") return false;
    // The position found counts from the start of rest, hence the - 2. In "//a.b/c" it is 5, which
    // leaves the 3 characters "a.b"; when nothing is found, npos - 2 is still large enough to
    // reach the end.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    return !authority.empty();
  }
  return EqualsIgnoringCase(scheme, "mailto") && IsOpenableMailto(rest);
}

std::string UrlFormEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (IsUnreserved(c)) {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      // A negative char would shift to a negative index, so the byte is made unsigned first. 0xC3
      // splits into 12 and 3 and is written %C3.
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string QuoteForLog(std::string_view text, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The cut counts bytes of input, not of output, and may split a UTF-8 character; that does no
  // harm because non-ASCII bytes are written one by one as \xNN.
  const std::string_view shown = text.substr(0, maxBytes);
  std::string out = "\"";
  out.reserve(shown.size() + 32);
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  out += '"';
  if (shown.size() < text.size()) out += "... (" + IntegerText(text.size()) + " bytes)";
  return out;
}

}  // namespace engine
