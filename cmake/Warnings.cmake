# One place for the flags every target of ours shares. Tools that only run at build time take the
# warnings without the sanitizers (pinaveli_warnings): their leaks are not the game's, and a sanitized
# art run would only make the build slower.
add_library(pinaveli_warnings INTERFACE)
target_compile_options(pinaveli_warnings INTERFACE -Wall -Wextra)
if(PINAVELI_WERROR)
  target_compile_options(pinaveli_warnings INTERFACE -Werror)
endif()
add_library(pinaveli_flags INTERFACE)
target_link_libraries(pinaveli_flags INTERFACE pinaveli_warnings)
if(PINAVELI_SANITIZE)
  target_compile_options(pinaveli_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(pinaveli_flags INTERFACE -fsanitize=address,undefined)
endif()

# pinaveli_module(NAME SOURCES... DEPS ...): one folder, one static library.
function(pinaveli_module name)
  cmake_parse_arguments(M "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC pinaveli_flags ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()
