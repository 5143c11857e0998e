# One library target per layer folder; sources are picked up by glob so that adding a file needs no edit here.

function(spider_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 reports -Wrestrict inside std::string when a literal is prepended at -O2 and above (GCC bug
  # 105329), which stopped optimised builds on correct code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # The fuzz build's clang does not know the solver's tuning attribute for g++, and takes a constant read only
  # in constant expressions for an unused one.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-unknown-attributes -Wno-unused-const-variable)
  endif()
endfunction()

# spider_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS target...])
function(spider_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    spider_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# spider_tests(NAME DIR dir DEPS target...): every .cpp under tests/<dir> in one gtest executable.
function(spider_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} spider_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  spider_warnings(${name})
  # gtest_discover_tests flattens a list-valued ENVIRONMENT property, so the environment comes from a
  # launcher that prefixes every discovery and test command instead.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;SPIDER_ASSETS=${SPIDER_ASSET_DIR};SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
