# tezra_module(<name> [SOURCE_DIR <dir>] [DEPS <targets>...] [TEST_DEPS <targets>...])
#
# One static library per top-level folder of src/: every .cpp below the folder
# except those under a tests/ directory. Every .cpp under any tests/ directory
# of the folder builds into one GoogleTest program, <name>_tests, registered
# with CTest. Files are found by globbing, so adding a source needs no edit here.
function(tezra_module name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR" "DEPS;TEST_DEPS" ${ARGN})
  if(NOT ARG_SOURCE_DIR)
    set(ARG_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${ARG_SOURCE_DIR}/*.cpp")
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    file(RELATIVE_PATH rel "${ARG_SOURCE_DIR}" "${src}")
    if(rel MATCHES "(^|/)tests/")
      list(APPEND test_sources "${src}")
    else()
      list(APPEND lib_sources "${src}")
    endif()
  endforeach()

  if(NOT lib_sources)
    # A folder that holds only headers so far still gets its library.
    set(empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${empty}" "")
    set(lib_sources "${empty}")
  endif()
  add_library(${name} STATIC ${lib_sources})
  set_property(GLOBAL APPEND PROPERTY TEZRA_MODULES ${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})

  if(TEZRA_BUILD_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/src/${name}")
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} PkgConfig::HTTPLIB GTest::gmock GTest::gtest_main)
    set_property(GLOBAL APPEND PROPERTY TEZRA_LINKS_SYSTEM ${name}_tests)
    target_compile_definitions(${name}_tests PRIVATE
      TEZRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
      PROPERTIES LABELS ${name})
  endif()
endfunction()

# A subsystem folder of the game without a CMakeLists.txt of its own: a
# module on every layer.
function(tezra_system_module name)
  tezra_module(${name} SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/${name}"
    DEPS server bootstrap commons engine runtime)
endfunction()

# Programs that may reach any subsystem (the client, test programs, benchmarks)
# link every module; call once, after every module exists.
function(tezra_link_system)
  get_property(modules GLOBAL PROPERTY TEZRA_MODULES)
  get_property(targets GLOBAL PROPERTY TEZRA_LINKS_SYSTEM)
  foreach(target IN LISTS targets)
    target_link_libraries(${target} PRIVATE ${modules})
  endforeach()
endfunction()
