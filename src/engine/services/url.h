#pragma once
// URL helpers: which URLs the game may hand to the system, and form encoding for mail and web links.
#include <string>
#include <string_view>

namespace engine {

/// True for the only schemes the game opens: https (with a host) and mailto. Anything else — other
/// schemes, no scheme, a leading "-" that a launcher could take for an option, control characters —
/// is refused.
bool IsOpenableUrl(std::string_view url);

/// application/x-www-form-urlencoded: space becomes '+', unreserved characters (A-Z a-z 0-9 - . _ ~)
/// stay, every other UTF-8 byte becomes %XX with uppercase hex.
std::string UrlFormEncode(std::string_view text);

}  // namespace engine
