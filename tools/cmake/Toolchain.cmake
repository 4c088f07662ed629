find_program(CCACHE ccache)
if(CCACHE)
  # Paths are cached relative to the checkout, so several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# What players run keeps only the code that something calls: a function or a table in a section of its own is
# dropped at link when nothing refers to it. Components and handlers that register themselves stay, as their
# registration runs before main. And the functions that the start and a fight run (tools/link/hot-code.txt, written by
# tools/link/order.sh) are laid out together at the front of the code, so that the kernel, which maps a program's
# code in blocks around each page run, maps those and leaves the rest of the program on disk. Only lld takes such an
# order, so the release build links with it; mold, which is quicker, links the others.
set(HOT_CODE ${CMAKE_SOURCE_DIR}/tools/link/hot-code.txt)
set(LINK_ORDER "")
find_program(MOLD mold)
find_program(LLD ld.lld)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections)
endif()
if(LLD AND CMAKE_BUILD_TYPE STREQUAL "Release" AND EXISTS ${HOT_CODE})
  add_link_options(-fuse-ld=lld LINKER:--symbol-ordering-file=${HOT_CODE} LINKER:--no-warn-symbol-ordering)
  set(LINK_ORDER ${HOT_CODE})
elseif(MOLD AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
  add_link_options(-fuse-ld=mold)
endif()

# A newer compiler's new warning must not keep a player from playing, so only the one that CI uses stops at them.
string(REGEX MATCH "^GNU12\\." tested_compiler "${CMAKE_CXX_COMPILER_ID}${CMAKE_CXX_COMPILER_VERSION}")
string(COMPARE NOTEQUAL "${tested_compiler}" "" tested_compiler)
option(TESSBROOK_WERROR "Treat warnings as errors" ${tested_compiler})
set(HOT_FLAGS "" CACHE STRING "Extra flags for the code that every frame runs")

add_library(common INTERFACE)
target_include_directories(common INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(common INTERFACE TESSBROOK_VERSION="${PROJECT_VERSION}")
# Game rules are written in true single precision, so floating-point steps are never fused.
# GCC 12 reports -Wrestrict inside std::string's own operator+.
target_compile_options(common INTERFACE -ffp-contract=off -Wall -Wextra -Wno-missing-field-initializers
                       -Wno-restrict $<$<BOOL:${TESSBROOK_WERROR}>:-Werror>)

# So it does with these, but only when it optimises; the sanitizer build watches the same ground.
target_compile_options(common INTERFACE $<$<CONFIG:Release>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)

function(use_common_headers target)
  target_precompile_headers(${target} PRIVATE <algorithm> <array> <cmath> <coroutine> <filesystem> <functional>
    <map> <memory> <optional> <span> <string> <unordered_map> <vector> <gmpxx.h> ${ARGN})
endfunction()
