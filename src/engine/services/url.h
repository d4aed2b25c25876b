#pragma once
// URL helpers: which URLs the game may hand to the system, form encoding for mail and web links,
// and quoting a URL for a log line.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The longest URL handed to the system; the game's own links are far shorter.
inline constexpr std::size_t kMaxUrlLength = 8192;

/// True for the only links the game opens, written as well-formed ASCII (the characters a URL may
/// hold, %XX for anything else) and at most kMaxUrlLength long:
/// - https with a host;
/// - mailto with exactly one address, then only the fields subject, body, cc and bcc (cc and bcc
///   holding addresses).
/// Anything else — other schemes, other mailto fields, a leading "-" that a launcher could take for
/// an option, control characters, spaces, raw non-ASCII bytes — is refused.
bool IsOpenableUrl(std::string_view url);

/// application/x-www-form-urlencoded: space becomes '+', unreserved characters (A-Z a-z 0-9 - . _ ~)
/// stay, every other UTF-8 byte becomes %XX with uppercase hex.
std::string UrlFormEncode(std::string_view text);

/// text in double quotes for a log line: printable ASCII stays, '"' and '\' are escaped, line
/// breaks and tabs become \n \r \t, every other byte \xNN. Past maxBytes of text the quote ends
/// with "..." and the full length in bytes.
std::string QuoteForLog(std::string_view text, std::size_t maxBytes = 200);

}  // namespace engine
