# Shared helpers for the project's targets: warnings, sanitizers and the one-library-per-folder rule.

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
endfunction()

# project_library(<name> [DEPENDS <libs...>])
# Builds every .cpp below the calling folder into the static library <name>.
function(project_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  project_apply_options(${name})
  if(PROJECT_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
  if(PROJECT_SANITIZE_THREAD)
    target_link_options(${name} INTERFACE -fsanitize=thread)
  endif()
  set_property(GLOBAL APPEND PROPERTY PROJECT_LIBRARIES ${name})
endfunction()

# Links an executable to libraries, taking every project library in whole, so that the type and
# start-up registrations inside them are kept even when nothing refers to them by name. The libraries
# are linked dependents first (reverse order of definition), so that none has to be repeated.
function(project_link_whole target)
  get_property(libraries GLOBAL PROPERTY PROJECT_LIBRARIES)
  set(ordered "")
  foreach(lib IN LISTS libraries)
    if(lib IN_LIST ARGN)
      list(PREPEND ordered ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${ordered})
  list(JOIN libraries "," joined)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${joined}")
endfunction()

# project_tests(<library>): one GoogleTest program per library, from tests/<library>/*.cpp.
# project_tests(<name> DEPENDS <libs...>) with a name that is no library: a program over those libraries.
function(project_tests library)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(target ${library}_tests)
  add_executable(${target} ${sources})
  # test_support first: it depends on the engine, which must then follow it only once.
  target_link_libraries(${target} PRIVATE test_support)
  get_property(known GLOBAL PROPERTY PROJECT_LIBRARIES)
  if(library IN_LIST known)
    list(PREPEND ARG_DEPENDS ${library})
  endif()
  project_link_whole(${target} ${ARG_DEPENDS})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  project_apply_options(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "PROJECT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
