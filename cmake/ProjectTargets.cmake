# Shared helpers for the project's targets: warnings, sanitizers, the one-library-per-folder rule and the
# list of the layers (cmake/Libraries.cmake).

function(project_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Werror
                                           # GCC 12 reports false overlaps inside std::string when optimising
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(PROJECT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(PROJECT_SANITIZE_THREAD)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  # Every target of the project passes here: project_write_layers lists it for the layering check.
  set_property(GLOBAL APPEND PROPERTY PROJECT_TARGETS ${target})
endfunction()

# project_declare_library(<name> [DEPENDS <libraries...>]), in cmake/Libraries.cmake only: the library of
# the top-level folder <name> and the project libraries it uses, each declared before it.
macro(project_declare_library name)
  cmake_parse_arguments(PROJECT_DECLARE "" "" "DEPENDS" ${ARGN})
  if(PROJECT_DECLARE_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "project_declare_library(${name}): unexpected ${PROJECT_DECLARE_UNPARSED_ARGUMENTS}")
  endif()
  if("${name}" IN_LIST PROJECT_LIBRARY_NAMES)
    message(FATAL_ERROR "project_declare_library(${name}): the library is declared twice")
  endif()
  foreach(dependency IN LISTS PROJECT_DECLARE_DEPENDS)
    if(NOT dependency IN_LIST PROJECT_LIBRARY_NAMES)
      message(FATAL_ERROR "project_declare_library(${name}): '${dependency}' is not a library declared before it")
    endif()
  endforeach()
  list(APPEND PROJECT_LIBRARY_NAMES ${name})
  set(PROJECT_LIBRARY_DEPENDS_${name} ${PROJECT_DECLARE_DEPENDS})
endmacro()

# project_library(<name> [LINKS <packages...>]), in the folder <name>
# Builds every .cpp below the calling folder into the static library <name>, linked to the project
# libraries cmake/Libraries.cmake gives it and to the outside packages named here.
function(project_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  if(NOT name IN_LIST PROJECT_LIBRARY_NAMES)
    message(FATAL_ERROR "project_library(${name}): the library is not declared in cmake/Libraries.cmake")
  endif()
  if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/${name}")
    message(FATAL_ERROR "project_library(${name}): the library must be the top-level folder ${name}/")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "project_library(${name}): unexpected ${ARG_UNPARSED_ARGUMENTS}; the project libraries "
                        "it uses come from cmake/Libraries.cmake, outside packages follow LINKS")
  endif()
  foreach(link IN LISTS ARG_LINKS)
    if(link IN_LIST PROJECT_LIBRARY_NAMES)
      message(FATAL_ERROR "project_library(${name}): ${link} is a project library: name it in cmake/Libraries.cmake")
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # A sub-folder with a CMakeLists.txt of its own is a target beside the library (engine/sdl/): its
  # sources are not the library's.
  file(GLOB_RECURSE ownLists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(ownList IN LISTS ownLists)
    get_filename_component(folder "${ownList}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${PROJECT_LIBRARY_DEPENDS_${name}} ${ARG_LINKS})
  project_apply_options(${name})
  if(PROJECT_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
  if(PROJECT_SANITIZE_THREAD)
    target_link_options(${name} INTERFACE -fsanitize=thread)
  endif()
endfunction()

# Links an executable to libraries, taking every project library in whole, so that the type and
# start-up registrations inside them are kept even when nothing refers to them by name. The libraries
# are linked dependents first (reverse order of cmake/Libraries.cmake), so that none has to be repeated.
# Targets that are no library of the list (the desktop back end, engine_sdl) come first.
function(project_link_whole target)
  set(libraries ${PROJECT_LIBRARY_NAMES})
  set(ordered "")
  foreach(lib IN LISTS libraries)
    if(lib IN_LIST ARGN)
      list(PREPEND ordered ${lib})
    endif()
  endforeach()
  foreach(lib IN LISTS ARGN)
    if(NOT lib IN_LIST libraries)
      list(PREPEND ordered ${lib})
      list(APPEND libraries ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${ordered})
  list(JOIN libraries "," joined)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${joined}")
endfunction()

# project_tests(<library>): one GoogleTest program per library, from tests/<library>/*.cpp.
# project_tests(<name> DEPENDS <libs...>) with a name that is no library: a program over those libraries.
# LINKS <targets...>: other targets of the project over those libraries (the tools the tests run).
function(project_tests library)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(target ${library}_tests)
  add_executable(${target} ${sources})
  # test_support and the other targets over the project's libraries first: they depend on the libraries,
  # which must then follow them only once.
  target_link_libraries(${target} PRIVATE test_support ${ARG_LINKS})
  if(library IN_LIST PROJECT_LIBRARY_NAMES)
    list(PREPEND ARG_DEPENDS ${library})
  endif()
  project_link_whole(${target} ${ARG_DEPENDS})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  project_apply_options(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "PROJECT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Writes <build>/project_layers.json for scripts/check-layers.py: every target of the project with its
# folder and the targets of the project it links, as the CMake files above and cmake/Libraries.cmake
# set them up. Called once, at the end of the root CMakeLists.txt.
function(project_write_layers)
  get_property(targets GLOBAL PROPERTY PROJECT_TARGETS)
  set(layers "{}")
  foreach(target IN LISTS targets)
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${folder}")
    get_target_property(links ${target} LINK_LIBRARIES)
    set(projectLinks "[]")
    set(count 0)
    foreach(link IN LISTS links)
      if(link IN_LIST targets)
        string(JSON projectLinks SET "${projectLinks}" ${count} "\"${link}\"")
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    string(JSON layers SET "${layers}" "${target}" "{\"folder\": \"${folder}\", \"links\": ${projectLinks}}")
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/project_layers.json" "${layers}\n")
endfunction()
