# Packs the Debian package from the build and runs Debian's own checker over it: no error and no
# warning may be reported. Run by CTest with -DBUILD_DIR= -DWORK= -DLINTIAN=.
foreach(required BUILD_DIR WORK LINTIAN)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "DebianPackage.cmake needs -D${required}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB package "${WORK}/pinaveli_*.deb")
if(NOT rc EQUAL 0 OR NOT package)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}")
endif()
execute_process(COMMAND "${LINTIAN}" --tag-display-limit 0 ${package} OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(report MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian reports errors or warnings on ${package}")
endif()
# The staged tree and the package are some hundred megabytes: a passing run leaves none of it.
file(REMOVE_RECURSE "${WORK}")
