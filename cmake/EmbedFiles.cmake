# Writes a C++ source that holds the given files as byte arrays, so the program needs no data
# folder at run time (the web build has no file system to read them from).
# Run as: cmake -DOUTPUT=<file.cpp> -DBASE_DIR=<dir> -DFILES=<a|b|c relative to BASE_DIR> -P EmbedFiles.cmake
# With -DSTRIP_JSON=ON (the browser build, where every byte is downloaded) the whitespace outside
# strings of .json files is left out; the values read are the same.
string(REPLACE "|" ";" FILES "${FILES}")

function(strip_json_whitespace hex_var)
  set(hex "${${hex_var}}")
  string(LENGTH "${hex}" n)
  set(out "")
  set(in_string FALSE)
  set(escaped FALSE)
  set(i 0)
  while(i LESS n)
    string(SUBSTRING "${hex}" ${i} 2 byte)
    math(EXPR i "${i} + 2")
    if(in_string)
      string(APPEND out "${byte}")
      if(escaped)
        set(escaped FALSE)
      elseif(byte STREQUAL "5c")  # backslash
        set(escaped TRUE)
      elseif(byte STREQUAL "22")  # quote
        set(in_string FALSE)
      endif()
    elseif(NOT byte MATCHES "^(20|09|0a|0d)$")  # JSON's four whitespace characters
      string(APPEND out "${byte}")
      if(byte STREQUAL "22")
        set(in_string TRUE)
      endif()
    endif()
  endwhile()
  set(${hex_var} "${out}" PARENT_SCOPE)
endfunction()

set(body "")
string(REPEAT "\\\\x.." 16 sixteen_bytes)
set(table "")
set(index 0)
foreach(name IN LISTS FILES)
  file(READ "${BASE_DIR}/${name}" hex HEX)
  if(STRIP_JSON AND name MATCHES "\\.json$")
    strip_json_whitespace(hex)
  endif()
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  # Every byte as a \xHH escape (each escape ends where the next backslash starts), in lines of
  # 16 bytes; a string literal keeps bytes above 0x7f (UTF-8 titles) without narrowing.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
  string(REGEX REPLACE "(${sixteen_bytes})" "\\1\"\n    \"" bytes "${bytes}")
  string(APPEND body "constexpr char kFile${index}[] =\n    \"${bytes}\";\n")
  string(APPEND table "    {\"${name}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(source "// Made at build time from the data folder by cmake/EmbedFiles.cmake; edit the data files instead.
#include \"content/embedded_content.h\"

namespace content {
namespace {
${body}
constexpr EmbeddedFile kFiles[] = {
${table}};
}  // namespace

std::span<const EmbeddedFile> EmbeddedContentFiles() { return kFiles; }

}  // namespace content
")
# Only touch the output when it changes, so an unrelated rebuild does not recompile it.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
