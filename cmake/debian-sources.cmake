# Libraries that Debian has no mingw-w64 build of are built for the Windows
# target from Debian's own source packages, which scripts/fetch-sources fetches
# into build/sources (scripts/ensure-packages windows runs it). Each has a file
# of ours here that compiles its C files as a static library: none of their own
# build systems, which make shared libraries, tests and tools besides and
# rewrite headers by probing the system (zlib's renames a file in its source
# tree), and none of our warnings, since the code is not ours.

# Sets VAR to the unpacked source fetched for the installed -dev PACKAGE, or
# to TOLVANE_SOURCE_<NAME> where that is given (a build on a system without
# apt), and ships its licence in the Windows zip: the first file of the
# source that LICENCE names as licenses/NAME.txt, any further ones, which
# that one refers to, beside it as licenses/NAME-<file name's stem>.txt, or,
# for a README, which names nothing, NAME-<its folder's name>.txt.
function(tolvane_debian_source var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PACKAGE;NAME" "LICENCE")
  if(DEFINED TOLVANE_SOURCE_${arg_NAME})
    set(folder ${TOLVANE_SOURCE_${arg_NAME}})
  else()
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-sources --where ${arg_PACKAGE}
                    OUTPUT_VARIABLE folder ERROR_VARIABLE why RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(failed)
      message(FATAL_ERROR "This build compiles ${arg_NAME} from Debian's source package.\n${why}")
    endif()
    # Fetching anew, for an upgraded -dev package, configures again.
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/build/sources/${arg_PACKAGE}.fetched)
  endif()
  list(POP_FRONT arg_LICENCE licence)
  set_property(GLOBAL APPEND PROPERTY TOLVANE_DEBIAN_LICENCES "${arg_NAME}=${folder}/${licence}")
  foreach(licence IN LISTS arg_LICENCE)
    cmake_path(GET licence STEM stem)
    if(stem STREQUAL "README")
      cmake_path(GET licence PARENT_PATH folder_of_licence)
      cmake_path(GET folder_of_licence FILENAME stem)
    endif()
    set_property(GLOBAL APPEND PROPERTY TOLVANE_DEBIAN_LICENCES "${arg_NAME}-${stem}=${folder}/${licence}")
  endforeach()
  set(${var} ${folder} PARENT_SCOPE)
endfunction()

# Installs the licences of the libraries built from Debian's source packages
# into licenses/ of the package, each as NAME.txt.
function(tolvane_install_debian_licences)
  get_property(licences GLOBAL PROPERTY TOLVANE_DEBIAN_LICENCES)
  foreach(licence IN LISTS licences)
    string(REGEX MATCH "^([^=]*)=(.*)$" whole "${licence}")
    install(FILES ${CMAKE_MATCH_2} DESTINATION licenses RENAME ${CMAKE_MATCH_1}.txt)
  endforeach()
endfunction()

# Builds the static library TARGET from the C files named after FOLDER, the
# unpacked source, at Debian's optimisation for them, which keeps the programs
# smaller than ours would.
function(tolvane_debian_library target folder)
  list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE files)
  add_library(${target} STATIC ${files})
  target_compile_options(${target} PRIVATE -O2)
  target_include_directories(${target} SYSTEM PUBLIC ${folder})
endfunction()
