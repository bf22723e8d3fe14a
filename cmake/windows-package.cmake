# The Windows zip, vornel-VERSION-win64.zip, in one folder a sysop unpacks into the
# board's directory or anywhere on the PATH: both programs stripped, the nightly job
# nightly-news.cmd, a README.txt written for Windows, the guide, the licence, the changelog,
# the manual pages as plain text and the examples. Every text file has CR LF line
# ends and a name Windows opens with a text editor; the sources keep LF and are
# converted here.
install(TARGETS vornel vornel-check RUNTIME DESTINATION .)
# The build tree keeps its symbols for debugging; the zip gets the cross strip.
set(CPACK_STRIP_FILES ON)

set(VORNEL_WINDOWS_TEXT ${CMAKE_BINARY_DIR}/windows-text)
configure_file(packaging/README-windows.txt ${CMAKE_BINARY_DIR}/README-windows.txt @ONLY)
# Source, and the name it has in the zip.
set(windows_text
  ${CMAKE_BINARY_DIR}/README-windows.txt README.txt
  ${PROJECT_SOURCE_DIR}/doc/guide.md guide.txt
  ${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt
  ${PROJECT_SOURCE_DIR}/CHANGELOG.md CHANGELOG.txt
  ${PROJECT_SOURCE_DIR}/examples/nightly-news.cmd nightly-news.cmd
  ${PROJECT_SOURCE_DIR}/examples/Vornel.Ctl examples/Vornel.Ctl
  ${PROJECT_SOURCE_DIR}/examples/Vornel.Txt examples/Vornel.Txt)
set(converted "")
while(windows_text)
  list(POP_FRONT windows_text source name)
  set(output ${VORNEL_WINDOWS_TEXT}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${output}
            -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
    VERBATIM)
  list(APPEND converted ${output})
  cmake_path(GET name PARENT_PATH folder)
  if(folder STREQUAL "")
    set(folder .)
  endif()
  install(FILES ${output} DESTINATION ${folder})
endwhile()

# The manual pages point to what is in the zip.
set(VORNEL_NIGHTLY_JOB "nightly\\-news.cmd")
set(VORNEL_NIGHTLY_JOB_PLACE "beside the programs")
set(VORNEL_GUIDE "guide.txt")
set(VORNEL_GUIDE_PLACE "beside the programs")
find_program(VORNEL_GROFF groff REQUIRED)
# The ASCII device has no glyph for some characters the pages quote, and would drop
# them with a warning: they are spelt as code points instead.
set(ascii_fallbacks ${CMAKE_BINARY_DIR}/ascii-fallbacks.tr)
file(WRITE ${ascii_fallbacks} ".fchar \\[u00E9] U+00E9\n.fchar \\[u00B0] U+00B0\n")
foreach(page vornel vornel-check)
  configure_file(doc/${page}.1.in ${CMAKE_BINARY_DIR}/${page}.1 @ONLY)
  # -P-cbou: plain characters, no overstrike for bold or underline.
  execute_process(
    COMMAND ${VORNEL_GROFF} -man -Tascii -P-cbou ${ascii_fallbacks} ${CMAKE_BINARY_DIR}/${page}.1
    OUTPUT_VARIABLE text
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "groff could not render ${page}.1")
  endif()
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${VORNEL_WINDOWS_TEXT}/${page}.txt "${text}")
  install(FILES ${VORNEL_WINDOWS_TEXT}/${page}.txt DESTINATION .)
endforeach()
add_custom_target(windows-text ALL DEPENDS ${converted})

set(CPACK_PACKAGE_NAME vornel)
set(CPACK_PACKAGE_VENDOR "The Vornel developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME vornel-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
