# Packs the Windows zip into a scratch folder and checks what a sysop unpacks: the
# files by name, the programs stripped, every text file with CR LF line ends only,
# and manual pages that send the reader to the job in the zip.
# Usage: cmake -DBUILD=DIR -DCPACK=PATH -DOBJDUMP=PATH -P zip_test.cmake
set(scratch ${BUILD}/zip-test)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/unpacked)
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${scratch}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB zip ${scratch}/*.zip)
if(failed OR NOT zip)
  message(FATAL_ERROR "cpack made no zip:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip}
                WORKING_DIRECTORY ${scratch}/unpacked RESULT_VARIABLE failed)
file(GLOB top ${scratch}/unpacked/*)
if(failed OR NOT IS_DIRECTORY "${top}")
  message(FATAL_ERROR "${zip} does not unpack into one folder")
endif()

set(problems "")
file(GLOB_RECURSE files RELATIVE ${top} ${top}/*)
list(SORT files)
set(expected CHANGELOG.txt LICENSE.txt README.txt examples/Vornel.Ctl examples/Vornel.Txt
    guide.txt nightly-news.cmd vornel-check.exe vornel-check.txt vornel.exe vornel.txt)
if(NOT files STREQUAL expected)
  list(APPEND problems "holds ${files}, not ${expected}")
endif()

foreach(file IN LISTS files)
  if(file MATCHES "\\.exe$")
    execute_process(COMMAND ${OBJDUMP} -h ${top}/${file} OUTPUT_VARIABLE sections)
    if(sections MATCHES "\\.debug_")
      list(APPEND problems "${file} keeps its debug sections")
    endif()
    continue()
  endif()
  # Read as bytes: a text read would drop the carriage returns. One "xx " per byte,
  # so that a match cannot straddle two.
  file(READ ${top}/${file} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REPLACE "0d 0a " "" without_crlf "${bytes}")
  if(NOT bytes MATCHES "0d 0a " OR without_crlf MATCHES "(^| )0a ")
    list(APPEND problems "${file} has line ends other than CR LF")
  endif()
endforeach()

foreach(page vornel.txt vornel-check.txt)
  file(READ ${top}/${page} text)
  if(NOT text MATCHES "nightly-news\\.cmd" OR text MATCHES "nightly-news\\.sh")
    list(APPEND problems "${page} does not name the job in the zip")
  endif()
  if(NOT text MATCHES "guide\\.txt" OR text MATCHES "guide\\.md")
    list(APPEND problems "${page} does not name the guide in the zip")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "The Windows zip:\n  ${problems}")
endif()
file(REMOVE_RECURSE ${scratch})
