set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# The oldest compilers that build the tree; a mobile host's toolchain is clang.
set(minimum_versions GNU 12 Clang 14)
list(FIND minimum_versions ${CMAKE_CXX_COMPILER_ID} found)
if(found EQUAL -1)
  message(FATAL_ERROR "Tamrik builds with g++ or clang, not ${CMAKE_CXX_COMPILER_ID}: "
                      "install g++ or clang-19 (scripts/install-packages clang-19) and choose it")
endif()
math(EXPR found "${found} + 1")
list(GET minimum_versions ${found} minimum)
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS ${minimum})
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} is version ${CMAKE_CXX_COMPILER_VERSION}, and Tamrik "
                      "needs ${minimum} or later: install g++-12, clang-14 or clang-19")
endif()

# The warnings, and what each compiler needs beside them; the pinned-hash builds take them too.
set(tamrik_warnings -Wall -Wextra -Werror)
# libstdc++ 12 calls a function that it marks deprecated inside std::stable_sort, and clang 19
# reports that against the caller. Without __DEPRECATED the library marks none of its own
# functions; the project's own deprecations still warn.
set(tamrik_Clang_options -U__DEPRECATED)

add_compile_options(${tamrik_warnings} ${tamrik_${CMAKE_CXX_COMPILER_ID}_options} -fno-plt)

if(TAMRIK_SANITIZERS)
  add_compile_options(-fsanitize=${TAMRIK_SANITIZERS} -fno-sanitize-recover=all -g1
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${TAMRIK_SANITIZERS})
  if(TAMRIK_SANITIZERS MATCHES "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Asio's fenced blocks use a bare fence, which the thread sanitizer cannot see; its queues are
    # locked as well, so the warning says nothing about our code.
    add_compile_options(-Wno-tsan)
  endif()
endif()

if(TAMRIK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link -O1)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# The functions marked [[gnu::hot]], those that every packet and every bound call goes through,
# are kept together, apart from the rest of the code, so that they share few lines and sets of the
# instruction cache; scattered through the text, they evicted one another at every message. The
# default linker script of GNU ld keeps them together as well.
find_program(MOLD mold)
if(MOLD AND NOT CMAKE_CROSSCOMPILING)
  add_link_options(-fuse-ld=mold -Wl,-z,keep-text-section-prefix)
endif()

# Finds a program that a part of the build needs, or stops with the package to install.
function(tamrik_require_program variable name package)
  find_program(${variable} ${name})
  if(NOT ${variable})
    message(FATAL_ERROR "${name} is missing: install it with scripts/install-packages ${package}")
  endif()
endfunction()
