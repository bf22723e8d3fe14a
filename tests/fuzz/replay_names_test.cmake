# Replays a scratch directory in which one input fails among inputs that hold, and
# requires the report of the failure to stand right under the name of that input.
# Takes PROBE (the replay program) and SCRATCH (a directory of its own to fill).
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(WRITE ${SCRATCH}/holds "holds")
file(WRITE ${SCRATCH}/fails "fails")
file(WRITE ${SCRATCH}/holds_too "holds too")
execute_process(COMMAND ${PROBE} ${SCRATCH}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(status EQUAL 0)
  message(FATAL_ERROR "the replay passed an input that fails:\n${output}${errors}")
endif()
string(FIND "${errors}" "replaying ${SCRATCH}/fails\nrequirement failed at " named)
if(named EQUAL -1)
  message(FATAL_ERROR "the failure does not follow the name of the input:\n${errors}")
endif()
