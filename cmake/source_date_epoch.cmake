# The one time stamp that every file in the packages carries, taken as Debian's
# reproducible builds take it: SOURCE_DATE_EPOCH when it is set; else the time of the
# last commit; else, in a source tree without its history, midnight UTC of the date
# of the newest CHANGELOG.md entry. Two builds of one commit then stamp alike,
# wherever and whenever they run.

# Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
function(vornel_days_since_epoch year month day out)
  # Counted in eras of 400 years from a year that starts in March, so that a leap
  # day is always the last day of its year.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR shifted_month "${month} + 9")
  else()
    math(EXPR shifted_month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# Sets `out` to the time stamp, in seconds since 1970-01-01 UTC, for the source tree
# at `source_dir`.
function(vornel_source_date_epoch source_dir out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${out} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    return()
  endif()
  find_program(VORNEL_GIT git)
  if(VORNEL_GIT)
    # Only a history of this tree counts, not that of a checkout it was unpacked in.
    execute_process(COMMAND ${VORNEL_GIT} -C ${source_dir} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed)
      file(REAL_PATH ${source_dir} source_real)
      file(REAL_PATH ${top} top_real)
    endif()
    if(NOT failed AND top_real STREQUAL source_real)
      execute_process(COMMAND ${VORNEL_GIT} -C ${source_dir} log -1 --format=%ct
                      OUTPUT_VARIABLE commit_time RESULT_VARIABLE failed
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT failed AND commit_time MATCHES "^[0-9]+$")
        set(${out} ${commit_time} PARENT_SCOPE)
        return()
      endif()
    endif()
  endif()
  # Entries are "## VERSION (YYYY-MM-DD)", newest first.
  file(STRINGS ${source_dir}/CHANGELOG.md headings
       REGEX "^## [^ ]+ \\([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\\)$")
  if(NOT headings)
    message(FATAL_ERROR "No time stamp for the packages: no SOURCE_DATE_EPOCH, no git "
                        "history and no dated entry in ${source_dir}/CHANGELOG.md")
  endif()
  list(GET headings 0 newest)
  string(REGEX MATCH "([0-9]+)-([0-9]+)-([0-9]+)\\)$" date ${newest})
  # math() reads "08" as eight: leading zeros are decimal to it.
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  vornel_days_since_epoch(${year} ${month} ${day} days)
  math(EXPR seconds "${days} * 86400")
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()
