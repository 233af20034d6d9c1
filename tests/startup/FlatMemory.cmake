# Three minutes of game time, headless and drawing every frame (--stats), must not grow: the peak
# memory the game itself samples after two minutes stays within a few MB of the peak after one.
# Run as: cmake -DGAME=<pinaveli> -DWORK=<folder> -P FlatMemory.cmake
set(ALLOWED_GROWTH_MB 4)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${GAME}" --headless --quit-after 180 --seed 3 --data-dir "${WORK}/data" --stats "${WORK}/stats.json"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game ended with ${status}:\n${output}")
endif()
file(READ "${WORK}/stats.json" stats)

# The sample taken at a given second of the run.
function(peak_at seconds out)
  string(JSON count LENGTH "${stats}" memory)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON at GET "${stats}" memory ${i} seconds)
    if(at GREATER_EQUAL ${seconds})
      string(JSON peak GET "${stats}" memory ${i} peakRssBytes)
      set(${out} ${peak} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no memory sample at ${seconds} s in ${WORK}/stats.json")
endfunction()

string(JSON frames GET "${stats}" frames)
string(JSON drawn GET "${stats}" framesDrawn)
if(NOT drawn EQUAL frames)
  message(FATAL_ERROR "only ${drawn} of ${frames} frames were drawn: the GL path was not exercised")
endif()
peak_at(60 oneMinute)
peak_at(120 twoMinutes)
if(oneMinute LESS 0)
  message(FATAL_ERROR "this system does not report peak memory")
endif()
math(EXPR growth "(${twoMinutes} - ${oneMinute}) / 1048576")
message(STATUS "peak memory after 1 min: ${oneMinute} bytes, after 2 min: ${twoMinutes} bytes")
if(growth GREATER ${ALLOWED_GROWTH_MB})
  message(FATAL_ERROR "peak memory grew by ${growth} MB between the first and the second minute")
endif()
