# Helpers shared by every folder's CMakeLists.

# Warnings as errors for our own code.
function(kestrolin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A static library of one source folder: kestrolin_<folder>.
function(kestrolin_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  kestrolin_warnings(${name})
endfunction()

# A model library: a shared object in bin/model/ named <Name>.so that exports
# exactly CreatedSimModel and DeletedSimModel. Narrow literals are GBK, the
# code page the models keep their texts in.
function(kestrolin_add_model name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${KESTROLIN_MODEL_DIR})
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${name} PRIVATE -finput-charset=UTF-8 -fexec-charset=GBK)
  # --no-undefined holds in the sanitizer builds too: the global
  # -fsanitize link options reach the model, so GCC links the shared
  # sanitizer runtimes into it. (Clang cannot build models: it has no GBK
  # execution character set.)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/sdk/model.map -Wl,--no-undefined)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/sdk/model.map)
  target_link_libraries(${name} PRIVATE kestrolin_sdk ${ARG_DEPENDS})
  kestrolin_warnings(${name})
endfunction()

# A CTest test that the model library `target` exports exactly its two entry
# points.
function(kestrolin_add_model_export_test target)
  find_program(KESTROLIN_READELF readelf REQUIRED)
  add_test(NAME ${target}.ExportsOnlyTheEntryPoints
    COMMAND ${CMAKE_COMMAND} -DREADELF=${KESTROLIN_READELF} -DLIBRARY=$<TARGET_FILE:${target}>
            -P ${CMAKE_SOURCE_DIR}/cmake/check_model_exports.cmake)
endfunction()

# A GoogleTest executable registered with CTest.
function(kestrolin_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:kestrolin_temp_config_home>)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KESTROLIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KESTROLIN_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    KESTROLIN_BIN_DIR="${KESTROLIN_BIN_DIR}")
  kestrolin_warnings(${name})
  # GCC 12 reports overlapping copies and out-of-bounds accesses that cannot
  # happen in standard-library code it inlines at -O2 and above (GCC bugs
  # 105329 and 105651: a literal added to a string, a vector filled from a
  # list). Tests are full of such code; there they stay warnings, so that the
  # release build of the benchmarks, which builds the tests too, goes through.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE
      $<$<NOT:$<CONFIG:Debug>>:-Wno-error=restrict -Wno-error=array-bounds>)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# A Google Benchmark executable in bench/, whose main (KESTROLIN_BENCH_MAIN)
# checks its goals; scripts/run-benchmarks runs the programs listed in
# bench/benchmarks.txt.
function(kestrolin_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} kestrolin_bench_support)
  kestrolin_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY KESTROLIN_BENCHMARKS ${name})
endfunction()

# Writes bench/benchmarks.txt: the benchmark programs, one a line.
function(kestrolin_write_benchmark_list)
  get_property(benchmarks GLOBAL PROPERTY KESTROLIN_BENCHMARKS)
  list(JOIN benchmarks "\n" lines)
  file(WRITE ${CMAKE_BINARY_DIR}/bench/benchmarks.txt "${lines}\n")
endfunction()

# A static library of GUI code: links wxWidgets, whose headers are system
# headers so that our warning flags do not apply to them.
function(kestrolin_add_gui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  kestrolin_add_library(${name} SOURCES ${ARG_SOURCES} DEPENDS ${ARG_DEPENDS})
  target_include_directories(${name} SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} PUBLIC ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} PUBLIC ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} PUBLIC ${wxWidgets_LIBRARIES})
endfunction()

# A program of the sanitizer builds ignores what the window system's
# libraries keep until the process ends, also when run outside the tests.
function(kestrolin_leak_suppressions target)
  if(KESTROLIN_SANITIZE OR KESTROLIN_FUZZ)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/platform/leak_suppressions.cpp)
  endif()
endfunction()
