# Installs the built game into a fresh prefix and plays the installed copy headless for a moment,
# from a folder that is not the build tree: it must start, play the content it was installed with,
# draw its frame, and log no warning or error. Run by CTest with -DBUILD_DIR= -DPREFIX=.
foreach(required BUILD_DIR PREFIX)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "InstalledGame.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(icon "share/icons/hicolor/512x512/apps/pinaveli.png")
foreach(file bin/pinaveli share/applications/pinaveli.desktop ${icon} share/man/man6/pinaveli.6
             share/doc/pinaveli/copyright share/metainfo/org.example.pinaveli.metainfo.xml share/pinaveli/settings.json
             share/pinaveli/sdk-settings.json share/pinaveli/Templates/Scenes/Game.json)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# The icon theme trusts the folder name for the size: the picture must really be 512 x 512.
file(READ "${PREFIX}/${icon}" ihdr OFFSET 16 LIMIT 8 HEX)
if(NOT ihdr STREQUAL "0000020000000200")
  message(FATAL_ERROR "${icon} is not 512 x 512 (IHDR size bytes ${ihdr})")
endif()

file(MAKE_DIRECTORY "${PREFIX}/run")
execute_process(COMMAND "${PREFIX}/bin/pinaveli" --headless --quit-after 1 --seed 1 --data-dir "${PREFIX}/run/data"
                        --capture "${PREFIX}/run/frame.png"
                WORKING_DIRECTORY "${PREFIX}/run"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}:\n${out}")
endif()
string(FIND "${out}" "content from ${PREFIX}/share/pinaveli" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed game did not play its installed content:\n${out}")
endif()
if(out MATCHES "\\[(error|warning)\\]")
  message(FATAL_ERROR "the installed game logged a problem:\n${out}")
endif()
if(NOT EXISTS "${PREFIX}/run/frame.png")
  message(FATAL_ERROR "the installed game wrote no frame:\n${out}")
endif()
