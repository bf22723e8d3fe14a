# Writes the Debian copyright file, in the machine-readable format, from LICENSE.
# Usage: cmake -DINPUT=LICENSE -DOUTPUT=copyright -DPACKAGE=NAME -P debian_copyright.cmake
# LICENSE is the MIT licence: a title, the copyright line, then the licence text.
# Debian calls this licence Expat, "MIT" being ambiguous among its variants.
file(STRINGS ${INPUT} lines ENCODING UTF-8)
set(holder "")
set(text "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(holder ${CMAKE_MATCH_1})
  elseif(holder STREQUAL "")
    # The title, before the copyright line.
  elseif(line STREQUAL "")
    string(APPEND text " .\n")
  else()
    string(APPEND text " ${line}\n")
  endif()
endforeach()
if(holder STREQUAL "")
  message(FATAL_ERROR "${INPUT}: no \"Copyright (c)\" line")
endif()
# The licence text starts after the blank line that follows the copyright line.
string(REGEX REPLACE "^ \\.\n" "" text "${text}")
file(WRITE ${OUTPUT} "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PACKAGE}

Files: *
Copyright: ${holder}
Comment: The MIT licence.
License: Expat
${text}")
