# tezra_module(<name> [DEPS <targets>...])
#
# One static library per top-level folder of src/: every .cpp below the folder
# except those under a tests/ directory. Every .cpp under any tests/ directory
# of the folder builds into one GoogleTest program, <name>_tests, registered
# with CTest. Files are found by globbing, so adding a source needs no edit here.
function(tezra_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${src}")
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
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})

  if(TEZRA_BUILD_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} PkgConfig::HTTPLIB GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE
      TEZRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
      PROPERTIES LABELS ${name})
  endif()
endfunction()
