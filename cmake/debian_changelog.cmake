# Turns CHANGELOG.md into the changelog format Debian packages carry.
# Usage: cmake -DINPUT=CHANGELOG.md -DOUTPUT=changelog -DPACKAGE=NAME
#              -DMAINTAINER="Name <address>" -P debian_changelog.cmake
# The input's entries are "## VERSION (YYYY-MM-DD)" headings with "- " items, an
# item going on over indented lines; anything before the first entry is ignored.
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
file(STRINGS ${INPUT} lines ENCODING UTF-8)
set(out "")
set(trailer "")
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    set(version ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    math(EXPR month_index "${CMAKE_MATCH_3} - 1")
    list(GET months ${month_index} month)
    set(day ${CMAKE_MATCH_4})
    string(APPEND out "${trailer}${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${day} ${month} ${year} 00:00:00 +0000\n\n")
  elseif(trailer STREQUAL "")
    # Still in the introduction.
  elseif(line MATCHES "^- (.*)$")
    string(APPEND out "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  +(.*)$")
    string(APPEND out "    ${CMAKE_MATCH_1}\n")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "${INPUT}: not an entry heading, item or item line: ${line}")
  endif()
endforeach()
if(trailer STREQUAL "")
  message(FATAL_ERROR "${INPUT}: no entry")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE ${OUTPUT} "${out}${trailer}")
