# Runs a scenario that must fail and checks how: the runner must exit non-zero, and its output must hold
# every text that the scenario's "#> " lines give (the failing line as reported, what was seen instead).
# A "#! " line gives the runner's options (e.g. "#! --timeout 1").
#   cmake -DRUNNER=<kelvo-scenario> -DSCENARIO=<file.scn> -P ExpectFailure.cmake
file(STRINGS ${SCENARIO} options REGEX "^#! ")
list(TRANSFORM options REPLACE "^#! " "")
separate_arguments(options UNIX_COMMAND "${options}")
execute_process(COMMAND ${RUNNER} ${options} ${SCENARIO} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
message("${output}")
if(rc EQUAL 0)
    message(FATAL_ERROR "the scenario passed, but it must fail")
endif()
file(STRINGS ${SCENARIO} expected REGEX "^#> ")
if(NOT expected)
    message(FATAL_ERROR "the scenario names no expected output (#> lines)")
endif()
foreach(line IN LISTS expected)
    string(SUBSTRING "${line}" 3 -1 text)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the output lacks: ${text}")
    endif()
endforeach()
