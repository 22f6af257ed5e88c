# tezra_module(<name> [SOURCE_DIR <dir>] [DEPS <targets>...] [TEST_DEPS <targets>...])
#
# One static library per top-level folder of src/, named after the folder:
# every .cpp below the folder except those under a tests/ directory. Every .cpp
# under any tests/ directory of the folder builds into one GoogleTest program,
# <name>_tests, registered with CTest. A test program links the module (and so
# the modules it declares), its TEST_DEPS and the test main of src/testing/,
# which fails a test on a logged error it did not declare. Files are found by
# globbing, so adding a source needs no edit here.
#
# Sources under a devtools/ directory (development rigs) join the library only
# with TEZRA_DEV_TOOLS; otherwise they build into the test program alone.
#
# A module's testing/ folder (src/<name>/testing/) holds the test doubles of the
# interfaces the module owns, one fake per interface, for every module's tests:
# its files build into <name>_testing (a static library, or an interface library
# while the folder holds only headers), which the module's own test program links
# and another module's tests name in their TEST_DEPS. Only files under a tests/ or
# testing/ directory include them (scripts/check-layers.py).
#
# DEPS names every module the folder's code includes (directly: a module used
# only through another still goes in the list) and the system libraries it
# uses; TEST_DEPS what the tests use beyond those. scripts/check-layers.py reads
# these declarations and refuses an include they do not cover, a use that
# climbs the layers and a cycle (docs/ARCHITECTURE.md, "Layers").
# Unity builds (TEZRA_UNITY, CMakeLists.txt; the sanitizer and fuzz passes): each library
# compiles in batches of TEZRA_UNITY_BATCH_SIZE sources, one unit per batch, so the headers are
# read once per batch. Test programs are batched in every build (TEZRA_UNITY_TESTS), in batches
# of TEZRA_UNITY_TEST_BATCH_SIZE: small in the plain build, where no unit may take half a
# minute, larger in the sanitizer folder. The batch files include their sources by paths relative
# to themselves, so a second checkout with its build folder in the same place (a fresh
# clone, another worktree) builds them from the object cache like single sources.
# A source marked tezra_no_unity or tezra_own_unit, built without the target's precompiled
# header or with options or definitions of its own stays a unit of its own.
# Test programs whose sources do not share a unit cleanly yet (none today) go in
# TEZRA_UNITY_PENDING: they build one unit per source in every pass until they are mended
# and leave the list (-DTEZRA_UNITY_PENDING=... on the command line sets another, to try one).
if(NOT DEFINED TEZRA_UNITY_PENDING)
  set(TEZRA_UNITY_PENDING "")
endif()

# Called at the end of the target's directory, once its sources and their properties are set.
function(tezra_unity_batches target)
  if(target IN_LIST TEZRA_UNITY_PENDING)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(size ${TEZRA_UNITY_BATCH_SIZE})
  if(target MATCHES "_tests$")
    set(size ${TEZRA_UNITY_TEST_BATCH_SIZE})
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
  set(kept "")
  set(batches "")
  set(batch "")
  set(count 0)
  foreach(src IN LISTS sources)
    set(alone OFF)
    if(NOT src MATCHES "\\.cpp$")
      set(alone ON)
    endif()
    foreach(property IN ITEMS SKIP_UNITY_BUILD_INCLUSION SKIP_PRECOMPILE_HEADERS COMPILE_OPTIONS
                              COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${src}" ${property})
      if(value)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      list(APPEND kept "${src}")
      continue()
    endif()
    file(RELATIVE_PATH rel "${out}" "${src}")
    string(APPEND batch "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL size)
      list(LENGTH batches index)
      file(CONFIGURE OUTPUT "${out}/batch_${index}.cpp" CONTENT "${batch}" @ONLY)
      list(APPEND batches "${out}/batch_${index}.cpp")
      set(batch "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    list(LENGTH batches index)
    file(CONFIGURE OUTPUT "${out}/batch_${index}.cpp" CONTENT "${batch}" @ONLY)
    list(APPEND batches "${out}/batch_${index}.cpp")
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
  if(batches)
    # In a batch the sources are included files, and g++ would take their anonymous-namespace
    # types used in a template as a header's.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Batches the target's sources at the end of its directory (TEZRA_UNITY).
# A test program links every one of its units, so batching them (TEZRA_UNITY_TESTS) adds nothing
# to what it links; a library's batch would pull its neighbours into every program that links it.
function(tezra_batch_sources target)
  if(TEZRA_UNITY OR (TEZRA_UNITY_TESTS AND target MATCHES "_tests$"))
    cmake_language(EVAL CODE "cmake_language(DEFER CALL tezra_unity_batches ${target})")
  endif()
endfunction()

# The standard headers nearly every unit reads (they make most of a unit's preprocessed text): with
# TEZRA_LIBRARY_PCH every library reads them from a precompiled header.
set(TEZRA_STD_PCH_HEADERS <algorithm> <any> <array> <atomic> <chrono> <coroutine> <cstddef> <cstdint>
    <deque> <exception> <functional> <iterator> <list> <map> <memory> <mutex> <optional> <set> <span>
    <string> <string_view> <thread> <typeindex> <unordered_map> <unordered_set> <utility> <variant>
    <vector>)

# A source with options of its own (an optimisation level, a floating-point mode) reads its
# headers itself: a precompiled header is valid only with the options it was made with.
function(tezra_pch_exceptions target)
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    get_source_file_property(options "${src}" COMPILE_OPTIONS)
    if(options)
      set_source_files_properties("${src}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# tezra_precompile_headers(<target> <headers>...): the target's units read <headers> from a
# precompiled header, save those with options of their own (tezra_pch_exceptions).
function(tezra_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tezra_pch_exceptions ${target})")
endfunction()

function(tezra_module name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR" "DEPS;TEST_DEPS" ${ARGN})
  if(NOT ARG_SOURCE_DIR)
    set(ARG_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${ARG_SOURCE_DIR}/*.cpp")
  file(GLOB testing_headers CONFIGURE_DEPENDS "${ARG_SOURCE_DIR}/testing/*.h")
  set(lib_sources "")
  set(test_sources "")
  set(testing_sources "")
  foreach(src IN LISTS all_sources)
    file(RELATIVE_PATH rel "${ARG_SOURCE_DIR}" "${src}")
    if(rel MATCHES "(^|/)tests/")
      list(APPEND test_sources "${src}")
    elseif(rel MATCHES "^testing/")
      list(APPEND testing_sources "${src}")
    elseif(rel MATCHES "(^|/)devtools/" AND NOT TEZRA_DEV_TOOLS)
      # Development rigs stay out of the product build; the module's tests still build them.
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
  # The wiring units (installers, lifetime scopes) run once at start-up; their cost is the
  # container's templates instantiated once per registration, and optimising those at -O2
  # costs a third more compile time than -O1 for code that runs once.
  foreach(src IN LISTS lib_sources)
    if(src MATCHES "(Installers?|LifetimeScope)\\.cpp$")
      set_source_files_properties("${src}" PROPERTIES COMPILE_OPTIONS -O1)
    endif()
  endforeach()
  add_library(${name} STATIC ${lib_sources})
  tezra_batch_sources(${name})
  if(TEZRA_LIBRARY_PCH)
    tezra_precompile_headers(${name} ${TEZRA_STD_PCH_HEADERS})
  endif()
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})

  set(testing_library "")
  if(TEZRA_BUILD_TESTS AND (testing_sources OR testing_headers))
    set(testing_library ${name}_testing)
    # The fakes use their module and the other modules' fakes its TEST_DEPS name.
    set(testing_uses ${ARG_TEST_DEPS})
    list(FILTER testing_uses INCLUDE REGEX "_testing$")
    if(testing_sources)
      add_library(${testing_library} STATIC ${testing_sources})
      tezra_batch_sources(${testing_library})
      target_link_libraries(${testing_library} PUBLIC ${name} ${testing_uses} GTest::gmock tezra_testing)
    else()
      add_library(${testing_library} INTERFACE)
      target_link_libraries(${testing_library} INTERFACE ${name} ${testing_uses} GTest::gmock tezra_testing)
    endif()
  endif()

  if(TEZRA_BUILD_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    tezra_batch_sources(${name}_tests)
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/src/${name}")
    # Test programs are compiled for debugging: quicker to build, and the code under test is
    # the libraries', built at the configuration's level. g++ builds them quickest at -Og;
    # clang's -Og is its -O1, which under the sanitizers (the clang folder) costs about 1.6
    # times -O0. (At -Og g++ 12 sees msgpack's zone, which takes its memory from malloc and
    # gives it back with free, as a new/delete mismatch.)
    target_compile_options(${name}_tests PRIVATE $<IF:$<CXX_COMPILER_ID:Clang>,-O0,-Og>
                                                 $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete>)
    # The fuzzer's coverage is for the libraries the fuzz targets link: a test's own code needs
    # none (it costs about a fifth of a test unit's compile time).
    if(TEZRA_BUILD_FUZZ)
      target_compile_options(${name}_tests PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
    # Every test source reads the test framework and the standard library's common headers:
    # they are parsed once, into a precompiled header. Every test program above the engine
    # compiles with the engine's tests' flags, so they all read the engine's tests' header
    # instead of writing one of their own (about 90 MB each).
    get_property(test_pch_from GLOBAL PROPERTY TEZRA_TEST_PCH_FROM)
    if(test_pch_from)
      target_precompile_headers(${name}_tests REUSE_FROM ${test_pch_from})
    else()
      target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h> <functional> <map> <memory> <optional>
                                <string> <unordered_map> <vector>)
      if(name STREQUAL "engine")
        set_property(GLOBAL PROPERTY TEZRA_TEST_PCH_FROM engine_tests)
      endif()
    endif()
    # The runtime's tests cannot reach the engine's log, so they have a main of their own.
    if(name STREQUAL "runtime")
      set(test_main tezra_test_main_runtime)
    else()
      set(test_main tezra_test_main)
    endif()
    target_link_libraries(${name}_tests PRIVATE ${name} ${testing_library} ${ARG_TEST_DEPS} PkgConfig::HTTPLIB
                                                GTest::gmock ${test_main})
    # A module whose tests each start the whole application claims two slots of the "memory"
    # resource (about a gigabyte each under the sanitizers); scripts/test.sh sizes the pool from
    # the machine's free memory, so many such tests at once cannot exhaust it. Without a
    # resource file ctest ignores the claim.
    set(memory_claim)
    if(name IN_LIST TEZRA_MEMORY_HEAVY_TESTS)
      set(memory_claim RESOURCE_GROUPS "memory:2")
    endif()
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
      PROPERTIES LABELS ${name} ${memory_claim})
  endif()
endfunction()

# tezra_program(<name> <sources>... DEPS <targets>...)
#
# A program (the client, a benchmark) and the modules it uses; like a module's,
# its DEPS name every module its sources include.
function(tezra_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# tezra_no_unity(<sources>...)
#
# A unity build (TEZRA_UNITY) compiles each module in batches of sources as one unit. Two
# files of a batch that define the same name at namespace scope, also inside anonymous
# namespaces, fail that build with a redefinition: rename or qualify one of them. A source
# that cannot share a unit is kept out of the batches here, in the CMakeLists.txt of its
# module (paths relative to it), e.g. tezra_no_unity(hub/Legacy.cpp).
# A program that links one source of a batch links the whole batch, and with it the
# references of its neighbours. So a source that refers to something defined by a module
# its module does not declare (a start-up unit of bootstrap/ports/ that it orders itself
# after, whose owner is above), and a source that refers to such a source, stays out of
# the batches too: it is linked only where it is used, as in the plain build, and a
# program needs that owner only if it uses the source. A unity program that misses one
# fails to link with an undefined reference to the owner's symbol (often DescribeType).
function(tezra_no_unity)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# tezra_own_unit(<sources>...)
#
# A test source that takes a third of a minute on its own (one that builds the whole
# application, say) compiles as a unit of its own: in a batch it would take the batch past half
# a minute. It shares a batch cleanly, so the sanitizer folder's larger batches could hold it;
# it stays alone there too, which costs that folder little.
function(tezra_own_unit)
  tezra_no_unity(${ARGN})
endfunction()
