# The art pack's names (pack_names.txt, beside this file) as the C++ header
# "pack/PackNames.h", written at configure time into the build folder and
# made again whenever the table changes. Code that uses the names links the
# interface library pack_names. Included by the top level and by the art
# library's own build; the first inclusion does the work.
if(TARGET pack_names)
  return()
endif()

set(PACK_NAMES_TABLE "${CMAKE_CURRENT_LIST_DIR}/pack_names.txt")
set(PACK_NAMES_INCLUDE "${CMAKE_BINARY_DIR}/generated")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PACK_NAMES_TABLE}")

function(pack_names_fail line message)
  message(FATAL_ERROR "${PACK_NAMES_TABLE}:${line}: ${message}")
endfunction()

# A C++ function of as many numbers as `pattern` has {} or {:0N}, returning
# the name with them written in.
function(pack_names_function id pattern out)
  set(rest "${pattern}")
  set(params "")
  set(pieces "")
  set(arg 0)
  while(rest MATCHES "^([^{]*)\\{(:0([1-9]))?\\}(.*)$")
    set(text "${CMAKE_MATCH_1}")
    set(width "${CMAKE_MATCH_3}")
    set(rest "${CMAKE_MATCH_4}")
    math(EXPR arg "${arg} + 1")
    if(NOT text STREQUAL "")
      list(APPEND pieces "\"${text}\"")
    endif()
    list(APPEND params "int n${arg}")
    if(width)
      list(APPEND pieces "Number(n${arg}, ${width})")
    else()
      list(APPEND pieces "Number(n${arg})")
    endif()
  endwhile()
  if(NOT rest STREQUAL "")
    list(APPEND pieces "\"${rest}\"")
  endif()
  list(JOIN params ", " params)
  list(JOIN pieces " + " body)
  set(${out} "inline std::string ${id}(${params}) {\n    return ${body};\n}\n" PARENT_SCOPE)
endfunction()

# A glyphs line's codes, hexadecimal, one or a range a-b, appended to glyph_codes; they must
# rise from the last code before them.
set(glyph_codes "")
set(glyph_last -1)
function(pack_names_glyphs line fields)
  list(SUBLIST fields 2 -1 items)
  set(codes "${glyph_codes}")
  set(last ${glyph_last})
  foreach(item IN LISTS items)
    if(NOT item MATCHES "^([0-9A-F]+)(-([0-9A-F]+))?$")
      pack_names_fail(${line} "a glyph code is hexadecimal, or a range of two: '${item}'")
    endif()
    math(EXPR first "0x${CMAKE_MATCH_1}")
    set(end ${first})
    if(CMAKE_MATCH_3)
      math(EXPR end "0x${CMAKE_MATCH_3}")
    endif()
    if(first LESS_EQUAL last OR end LESS first)
      pack_names_fail(${line} "glyph codes rise through the table, each once: '${item}'")
    endif()
    foreach(code RANGE ${first} ${end})
      list(APPEND codes ${code})
    endforeach()
    set(last ${end})
  endforeach()
  set(glyph_codes "${codes}" PARENT_SCOPE)
  set(glyph_last ${last} PARENT_SCOPE)
endfunction()

file(STRINGS "${PACK_NAMES_TABLE}" lines ENCODING UTF-8)
set(header "")
set(kinds "")
set(names "")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  string(STRIP "${line}" line)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields count)
  if(count LESS 3)
    pack_names_fail(${number} "a line is a kind, a name and its value: '${line}'")
  endif()
  list(GET fields 0 kind)
  list(GET fields 1 id)
  list(GET fields 2 value)
  set(flags "")
  if(count GREATER 3)
    list(SUBLIST fields 3 -1 flags)
  endif()
  if(kind STREQUAL "glyphs")
    pack_names_glyphs(${number} "${fields}")
    continue()
  endif()
  if(kind STREQUAL "count")
    if(NOT value MATCHES "^[0-9]+$" OR flags)
      pack_names_fail(${number} "a count is a whole number: '${line}'")
    endif()
    string(APPEND header "inline constexpr int k${id} = ${value};\n")
    continue()
  endif()
  if(NOT kind MATCHES "^(picture|sound)$")
    pack_names_fail(${number} "'${kind}' is not count, picture or sound")
  endif()
  foreach(flag IN LISTS flags)
    if(kind STREQUAL "sound" OR NOT flag MATCHES "^(lossy|start-up)$")
      pack_names_fail(${number} "'${flag}' is not a way the page takes a ${kind}")
    endif()
  endforeach()
  if(NOT value MATCHES "^[a-z0-9_{}:]+$")
    pack_names_fail(${number} "a name is made of a-z, 0-9, _ and numbers in braces: '${value}'")
  endif()
  if(value IN_LIST names)
    pack_names_fail(${number} "'${value}' is named twice")
  endif()
  list(APPEND names "${value}")
  if(id MATCHES "^([A-Z][A-Za-z0-9]*)\\.([A-Z][A-Za-z0-9]*)$")
    set(family "${CMAKE_MATCH_1}")
    set(member "${CMAKE_MATCH_2}")
    if(NOT family IN_LIST kinds)
      list(APPEND kinds "${family}")
    endif()
    if(value MATCHES "{")
      pack_names_fail(${number} "a member of ${family} has a name without numbers: '${value}'")
    endif()
    list(APPEND members_${family} "${member}")
    list(APPEND names_${family} "\"${value}\"")
  elseif(NOT id MATCHES "^[A-Z][A-Za-z0-9]*$")
    pack_names_fail(${number} "'${id}' is not a name for the code")
  elseif(value MATCHES "{")
    pack_names_function("${id}" "${value}" function)
    string(APPEND header "${function}")
  else()
    string(APPEND header "inline constexpr const char* k${id} = \"${value}\";\n")
  endif()
endforeach()

foreach(family IN LISTS kinds)
  list(LENGTH members_${family} count)
  list(JOIN members_${family} ", " members)
  list(JOIN names_${family} ", " values)
  string(APPEND header
    "\nenum class ${family} : int { ${members} };\n"
    "inline constexpr int k${family}Count = ${count};\n"
    "inline constexpr std::array<const char*, k${family}Count> k${family}Names = {${values}};\n"
    "inline constexpr int Index(${family} member) {\n    return static_cast<int>(member);\n}\n")
endforeach()

list(LENGTH glyph_codes glyph_count)
list(JOIN glyph_codes ", " glyph_list)
string(APPEND header
  "\n// The sprite font's characters, rising: the pack's glyph_<code> pictures, and the order of\n"
  "// every list of glyphs.\n"
  "inline constexpr std::array<char32_t, ${glyph_count}> kGlyphCodes = {${glyph_list}};\n"
  "// The place of `code` in kGlyphCodes; -1 when the font has no glyph for it.\n"
  "inline constexpr int GlyphIndex(char32_t code) {\n"
  "    int low = 0, high = static_cast<int>(kGlyphCodes.size());\n"
  "    while (low < high) {\n"
  "        const int mid = (low + high) / 2;\n"
  "        if (kGlyphCodes[static_cast<size_t>(mid)] < code) low = mid + 1; else high = mid;\n"
  "    }\n"
  "    return low < static_cast<int>(kGlyphCodes.size()) && kGlyphCodes[static_cast<size_t>(low)] == code ? low : -1;\n"
  "}\n")

file(WRITE "${PACK_NAMES_INCLUDE}/pack/PackNames.h.new"
"// Made by the build from src/artgen/pack_names.txt, which says what each name is; edit that.
#pragma once

#include <array>
#include <string>

namespace packnames {

// A number in a name, written with at least `width` digits.
inline std::string Number(int n, int width = 0) {
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

${header}
}  // namespace packnames
")
configure_file("${PACK_NAMES_INCLUDE}/pack/PackNames.h.new" "${PACK_NAMES_INCLUDE}/pack/PackNames.h" COPYONLY)

add_library(pack_names INTERFACE)
target_include_directories(pack_names INTERFACE "${PACK_NAMES_INCLUDE}")
