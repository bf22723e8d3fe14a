# The packages' time stamp: SOURCE_DATE_EPOCH when set, else the last commit's time,
# else midnight UTC of the newest CHANGELOG.md entry. The dates' seconds come from
# date(1), not from the arithmetic under test.
# Usage: cmake -DSOURCE_DIR=DIR -DSCRATCH=DIR -P source_date_epoch_test.cmake
include(${SOURCE_DIR}/cmake/source_date_epoch.cmake)
find_program(GIT git REQUIRED)
find_program(DATE date REQUIRED)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

function(expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${what}: ${actual}, expected ${expected}")
  endif()
endfunction()

function(seconds_of date out)
  execute_process(COMMAND ${DATE} -u -d ${date} +%s OUTPUT_VARIABLE seconds
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()

unset(ENV{SOURCE_DATE_EPOCH})

# ---- A tree without history: the newest entry's date ----
# Months and days with leading zeros, leap days, the turn of a century and of an era.
foreach(date 1970-01-01 1999-12-31 2000-02-29 2000-03-01 2024-02-29 2026-08-09 2100-03-01)
  set(tree ${SCRATCH}/tree-${date})
  file(WRITE ${tree}/CHANGELOG.md "# Changelog\n\nIntro.\n\n## 9.9.9 (${date})\n\n- new\n\n"
                                  "## 1.0.0 (1980-05-05)\n\n- old\n")
  vornel_source_date_epoch(${tree} epoch)
  seconds_of(${date} expected)
  expect("changelog dated ${date}" "${epoch}" "${expected}")
endforeach()

# ---- A checkout: the last commit, even when the changelog says otherwise ----
set(checkout ${SCRATCH}/checkout)
file(WRITE ${checkout}/CHANGELOG.md "## 1.0.0 (2001-01-01)\n\n- first\n")
foreach(step "init -q" "add CHANGELOG.md")
  separate_arguments(arguments UNIX_COMMAND "${step}")
  execute_process(COMMAND ${GIT} -C ${checkout} ${arguments} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env GIT_COMMITTER_DATE=@1234567890 GIT_AUTHOR_DATE=@1000000000
          ${GIT} -C ${checkout} -c user.name=T -c user.email=t@example.invalid
          commit -q -m first
  COMMAND_ERROR_IS_FATAL ANY)
vornel_source_date_epoch(${checkout} epoch)
expect("a checkout" "${epoch}" 1234567890)

# ---- A tree unpacked inside someone else's checkout: its changelog, not their commit ----
set(nested ${checkout}/unpacked)
file(WRITE ${nested}/CHANGELOG.md "## 2.0.0 (2003-03-03)\n\n- nested\n")
vornel_source_date_epoch(${nested} epoch)
seconds_of(2003-03-03 expected)
expect("a tree inside another checkout" "${epoch}" "${expected}")

# ---- SOURCE_DATE_EPOCH before all ----
set(ENV{SOURCE_DATE_EPOCH} 42)
vornel_source_date_epoch(${checkout} epoch)
expect("SOURCE_DATE_EPOCH" "${epoch}" 42)

file(REMOVE_RECURSE ${SCRATCH})
