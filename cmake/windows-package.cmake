# The Windows zip, vornel-VERSION-win64.zip: both programs, the README, the examples
# and the manual pages as plain text with CR LF line ends, in one folder a sysop
# unpacks into the board's directory or anywhere on the PATH.
install(TARGETS vornel vornel-check RUNTIME DESTINATION .)
install(FILES README.md DESTINATION .)
install(FILES LICENSE CHANGELOG.md DESTINATION .)
install(FILES examples/Vornel.Ctl examples/Vornel.Txt DESTINATION examples)

find_program(VORNEL_GROFF groff REQUIRED)
foreach(page vornel vornel-check)
  configure_file(doc/${page}.1.in ${CMAKE_BINARY_DIR}/${page}.1 @ONLY)
  # -P-cbou: plain characters, no overstrike for bold or underline.
  execute_process(
    COMMAND ${VORNEL_GROFF} -man -Tascii -P-cbou ${CMAKE_BINARY_DIR}/${page}.1
    OUTPUT_VARIABLE text
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "groff could not render ${page}.1")
  endif()
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/${page}.txt "${text}")
  install(FILES ${CMAKE_BINARY_DIR}/${page}.txt DESTINATION .)
endforeach()

set(CPACK_PACKAGE_NAME vornel)
set(CPACK_PACKAGE_VENDOR "The Vornel developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME vornel-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
