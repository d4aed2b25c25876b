// robot-bake-levels <data folder> <output.cpp>: reads and checks the data folder with the level
// file reader and writes the C++ source that builds the content, baked, into the game. Run by
// the build, so a faulty design file stops it with the reader's message (file, field, value).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "content/baked_content.h"

namespace {

/// The bytes as a C++ string literal in lines of about 100 characters. Octal escapes always have
/// three digits, so a digit after one is never taken into it.
std::string Literal(std::string_view bytes) {
  std::string out = "    \"";
  std::size_t line = 0;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7f && ch != '"' && ch != '\\') {
      out += ch;
      ++line;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
      line += 4;
    }
    if (line >= 96) {
      out += "\"\n    \"";
      line = 0;
    }
  }
  return out + "\"";
}

std::string Source(std::string_view baked) {
  return "// Made at build time by robot-bake-levels from the data folder; edit the design files instead.\n"
         "#include \"content/baked_content.h\"\n\n"
         "namespace content {\n"
         "namespace {\n"
         "constexpr char kBaked[] =\n" +
         Literal(baked) +
         ";\n"
         "}  // namespace\n\n"
         "std::string_view BuiltInBakedContent() { return {kBaked, sizeof kBaked - 1}; }\n\n"
         "}  // namespace content\n";
}

/// Leaves the file alone when it holds the source already, so nothing is compiled again.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  {
    std::ifstream old(path, std::ios::binary);
    std::ostringstream held;
    held << old.rdbuf();
    if (old && held.str() == text) return true;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: robot-bake-levels <data folder> <output.cpp>\n";
    return 2;
  }
  try {
    const std::string source = Source(content::BakeContent(content::LoadContentFolder(argv[1])));
    if (!WriteIfChanged(argv[2], source)) {
      std::cerr << argv[2] << ": cannot write the baked content\n";
      return 1;
    }
  } catch (const content::LevelFileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
