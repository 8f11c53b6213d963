# One static library per source folder: every .cpp under the folder belongs to it,
# so adding a file needs no edit here (re-run cmake, or let CONFIGURE_DEPENDS notice).
function(tg_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(NOT sources)
    # A folder not written yet still gives a target, so the arrows can be declared up front.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    set(TG_LINK_SCOPE_${name} INTERFACE PARENT_SCOPE)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set(TG_LINK_SCOPE_${name} PUBLIC PARENT_SCOPE)
endfunction()

# One test program per test folder, every .cpp in it; each GoogleTest case is its own
# CTest test so `ctest -j` runs them in parallel.
function(tg_test_suite name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tg_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TG_TEST_RESOURCE_DIR="${TG_RESOURCE_DIR}"
    TG_TERRAGLOB_BIN="$<TARGET_FILE:terraglob>")
  add_dependencies(${name} terraglob)
  # Programs the tests start keep their logs in the build tree, never in the real home.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
    ENVIRONMENT "XDG_STATE_HOME=${TG_TEST_STATE_DIR}")
endfunction()
