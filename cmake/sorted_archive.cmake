# Run by cpack after it has made a .tar.gz or a .zip (CPACK_POST_BUILD_SCRIPTS): packs
# the archive again from the same staged files, in byte order of their paths. cpack
# adds them in the order the file system lists them, which differs between file
# systems and so between two builds of one commit. Every member keeps the one time
# stamp that SOURCE_DATE_EPOCH gives (set by cpack_project_config.cmake), and the
# zip's DOS times are written in UTC, whatever the zone of the machine.
if(NOT CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
  return()  # the .deb generator sorts its members itself
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: the archive's times would be the build's")
endif()

cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH staging)
# Files only: the tool adds a directory with everything in it, unsorted. Directories
# come into being as their files are unpacked. GLOB_RECURSE sorts what it finds.
file(GLOB_RECURSE members RELATIVE ${staging} ${CPACK_TEMPORARY_DIRECTORY}/*)
list(JOIN members "\n" listing)
file(WRITE ${staging}/sorted-members "${listing}\n")

if(CPACK_GENERATOR STREQUAL "TGZ")
  set(how czf)
  set(format paxr)
else()
  set(how cf)
  set(format zip)
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE ${package})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
            ${CMAKE_COMMAND} -E tar ${how} ${package} --format=${format}
            --files-from=sorted-members
    WORKING_DIRECTORY ${staging}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not pack ${package} again in sorted order")
  endif()
endforeach()
