# Shared helpers for the suite's programs.
set(PIM_PROGRAMS "" CACHE INTERNAL "programs of the suite")
set(PIM_MODULES "" CACHE INTERNAL "modules of the installation folder")

# pimelo_add_program(name SOURCES a.cpp b.cpp ... [MAIN main.cpp] [TESTS t1.cpp ...])
# Everything but main.cpp goes into a static library <name>_core, linked by the program and its tests.
function(pimelo_add_program name)
  cmake_parse_arguments(P "" "MAIN" "SOURCES;TESTS" ${ARGN})
  if(NOT P_MAIN)
    set(P_MAIN main.cpp)
  endif()
  # While a program is being written, a shared build may skip it until its files exist.
  if(PIM_SKIP_INCOMPLETE)
    foreach(src ${P_SOURCES} ${P_MAIN} ${P_TESTS})
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
        message(STATUS "${name}: ${src} missing, skipped")
        return()
      endif()
    endforeach()
  endif()
  add_library(${name}_core STATIC ${P_SOURCES})
  target_link_libraries(${name}_core PUBLIC pimframe)
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_precompile_headers(${name}_core REUSE_FROM pimframe)
  add_executable(${name} ${P_MAIN})
  target_link_libraries(${name} PRIVATE ${name}_core)
  target_precompile_headers(${name} REUSE_FROM pimframe)
  set(PIM_PROGRAMS ${PIM_PROGRAMS} ${name} CACHE INTERNAL "programs of the suite")
  pimelo_add_driven(${name} ${P_MAIN})
  if(P_TESTS)
    add_executable(${name}_tests ${P_TESTS})
    target_link_libraries(${name}_tests PRIVATE ${name}_core pimtestsupport)
    target_precompile_headers(${name}_tests REUSE_FROM pimframe)
    pimelo_register_tests(${name}_tests)
  endif()
endfunction()

# <name>_driven: the program's own main, renamed, with the driven tests that take the program over.
function(pimelo_add_driven name main)
  set(wrapper ${CMAKE_CURRENT_BINARY_DIR}/${name}_driven_main.cpp)
  file(CONFIGURE OUTPUT ${wrapper} CONTENT
"// The program's main, renamed, for its driven tests.
#include \"pch.h\"
extern const char* const pimDrivenKey;
const char* const pimDrivenKey = \"${name}\";
#define main pimProgramMain
#include \"${CMAKE_CURRENT_SOURCE_DIR}/${main}\"
")
  add_executable(${name}_driven ${wrapper})
  target_link_libraries(${name}_driven PRIVATE ${name}_core pimdriven)
  target_precompile_headers(${name}_driven REUSE_FROM pimframe)
  pimelo_register_tests(${name}_driven)
endfunction()

function(pimelo_add_activity name)
  pimelo_add_program(${name} ${ARGN})
endfunction()

# Tests run with a home folder of their own: nothing of the user's is read or written.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testhome)
function(pimelo_register_tests target)
  # Test binaries stay out of the installation folder.
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${CMAKE_BINARY_DIR}/testhome"
    TIMEOUT 300)
endfunction()
