# Run by CPack on the staged files of the Debian package, before it is packed (CPACK_PRE_BUILD_SCRIPTS):
# turns the layout of `cmake --install` into the one Debian's policy asks of a game.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE staged_programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/pinaveli")
if(NOT staged_programs)
  message(FATAL_ERROR "DebianLayout: no staged bin/pinaveli under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
list(GET staged_programs 0 program)
get_filename_component(bin_dir "${program}" DIRECTORY)
get_filename_component(usr "${bin_dir}" DIRECTORY)

# A game lives in /usr/games; it finds its content at ../share/pinaveli all the same.
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${program}" "${usr}/games/pinaveli")
file(REMOVE_RECURSE "${bin_dir}")

# fonts-comfortaa ships the same files; the content points at them (relatively, as Debian asks of a
# link inside /usr).
set(fonts "${usr}/share/pinaveli/Resources/Fonts")
foreach(face Regular Bold Light)
  file(REMOVE "${fonts}/Comfortaa-${face}.ttf")
  file(CREATE_LINK "../../../fonts/truetype/comfortaa/Comfortaa-${face}.ttf" "${fonts}/Comfortaa-${face}.ttf"
       SYMBOLIC)
endforeach()
file(REMOVE "${fonts}/OFL.txt")  # the font's licence travels with fonts-comfortaa

foreach(file "${usr}/share/man/man6/pinaveli.6" "${usr}/share/doc/pinaveli/changelog")
  execute_process(COMMAND gzip -9n "${file}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "DebianLayout: gzip ${file} failed")
  endif()
endforeach()
