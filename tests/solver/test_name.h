#pragma once
// A GoogleTest parameter name made of a case's description.
#include <cctype>
#include <string>

namespace test {

inline std::string CaseName(const char* description) {
  std::string name;
  for (const char* p = description; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

}  // namespace test
