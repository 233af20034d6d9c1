# A headless run that skips the frames nobody reads must play exactly the game a run drawing every
# frame (--stats) plays: the same last frame, pixel for pixel, and the same saved progress.
# Run as: cmake -DGAME=<pinaveli> -DWORK=<folder> -P SkippedFramesChangeNothing.cmake
file(REMOVE_RECURSE "${WORK}")
foreach(mode skipping drawing)
  set(extra)
  if(mode STREQUAL "drawing")
    set(extra --stats "${WORK}/${mode}.json")
  endif()
  execute_process(
    COMMAND "${GAME}" --headless --quit-after 12 --seed 7 --data-dir "${WORK}/${mode}"
            --capture "${WORK}/${mode}.png" ${extra}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${mode} run ended with ${status}:\n${output}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/skipping.png" "${WORK}/drawing.png"
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the last frames differ: ${WORK}/skipping.png and ${WORK}/drawing.png")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/skipping/prefs.db" "${WORK}/drawing/prefs.db"
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the saved progress differs: ${WORK}/skipping/prefs.db and ${WORK}/drawing/prefs.db")
endif()
