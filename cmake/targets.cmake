# Adds every folder directly below the given ones that has a CMakeLists.txt.
function(tamrik_add_folders)
  foreach(parent ${ARGN})
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list ${lists})
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# Makes the current folder, sub-folders included, one static library.
#   PUBLIC   what its headers include
#   PRIVATE  what only its sources include
#   HOT      optimise it in sanitized builds too, which are otherwise left quick to compile
function(tamrik_library name)
  cmake_parse_arguments(ARG "HOT" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  if(ARG_HOT AND TAMRIK_SANITIZERS)
    list(FILTER sources EXCLUDE REGEX "bindings\\.cpp$")
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -O1)
  endif()
endfunction()

# Makes the *.cpp files of the current folder one test program. Each test runs in its own process.
#   THREADED  it also runs under the thread sanitizer
#   PRODUCT   it runs in the release build, and only there: a sanitized build leaves it out
function(tamrik_test name)
  cmake_parse_arguments(ARG "THREADED;PRODUCT" "" "LINKS" ${ARGN})
  if(ARG_PRODUCT AND TAMRIK_SANITIZERS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_executable(${name} EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} test_support GTest::gmock_main)

  set(label unit)
  if(ARG_PRODUCT)
    set(label product)
    add_dependencies(product-tests ${name})
  else()
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL OFF)
  endif()
  if(ARG_THREADED)
    set(label threaded)
    add_dependencies(threaded-tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${label})
endfunction()

# Adds the *.cpp files of the current folder to the benchmark program.
function(tamrik_benchmarks name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} test_support benchmark::benchmark)
  target_link_libraries(tamrik-bench PRIVATE ${name})
endfunction()
