# Shared build settings and helper functions.

option(ORVEX_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(ORVEX_FUZZ "Build only the server's libFuzzer target (needs clang)" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # The base dir makes cached objects reusable between checkouts of the project.
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

if(ORVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORVEX_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Everything is instrumented for the fuzzer's coverage and the sanitizers;
  # only the fuzz target links the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for our own code only (Qt's generated files are left alone).
function(orvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# orvex_library(NAME SOURCES ... LIBS ...): a static library of the project,
# position independent so that it can go into the module's shared library.
function(orvex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  orvex_warnings(${name})
endfunction()

# The environment every test runs in: headless Qt, the project's plugins,
# the build's programs and libraries.
set(ORVEX_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "QT_PLUGIN_PATH=${ORVEX_PLUGIN_DIR}"
  "ORVEX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  "ORVEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
)

# orvex_test(NAME SOURCES ... LIBS ... [TIMEOUT s] [LABELS ...]): one QTest
# executable in <build>/tests, registered with CTest.
function(orvex_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVEX_TEST_DIR})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  orvex_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${ORVEX_TEST_ENVIRONMENT}"
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}")
endfunction()

# Adds every direct sub-folder of the current source folder that has a
# CMakeLists.txt of its own (the test and benchmark areas grow this way).
function(orvex_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(child IN LISTS _children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# orvex_man_page(TARGET SUMMARY): the program's manual page, made from its
# --help and --version by help2man, built with the program and installed in
# man1. Without help2man the build goes on without manual pages.
find_program(HELP2MAN_PROGRAM help2man)
function(orvex_man_page target summary)
  if(NOT HELP2MAN_PROGRAM)
    message(STATUS "help2man not found: no manual page for ${target}")
    return()
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN_PROGRAM} --no-info --section=1 --name=${summary} --output=${page} $<TARGET_FILE:${target}>
    DEPENDS ${target}
    COMMENT "Manual page of ${target}"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# libxlsxwriter's release, from its header: 1.0 or later (the workbook
# options the xlsx writer sets, use_zip64 among them).
set(ORVEX_XLSXWRITER_MIN_VERSION_ID 100)
if(TARGET PkgConfig::XLSXWRITER)
  include(CheckCSourceCompiles)
  set(CMAKE_REQUIRED_LIBRARIES PkgConfig::XLSXWRITER)
  check_c_source_compiles("
#include <xlsxwriter.h>
#if LXW_VERSION_ID < ${ORVEX_XLSXWRITER_MIN_VERSION_ID}
#error libxlsxwriter too old
#endif
int main(void) { lxw_workbook_options o = {0}; o.use_zip64 = LXW_FALSE; return (int) o.use_zip64; }"
    ORVEX_XLSXWRITER_RECENT)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(NOT ORVEX_XLSXWRITER_RECENT)
    message(FATAL_ERROR "libxlsxwriter 1.0 or later is needed (LXW_VERSION_ID ${ORVEX_XLSXWRITER_MIN_VERSION_ID})")
  endif()
endif()

# Qt's private SQL driver API (Debian qt6-base-private-dev) lets the QORVEX
# driver report itself to Qt as an Oracle driver (dbmsType()). Without it
# the driver builds all the same and reports an unknown database type.
set(_orvex_private_header "")
if(TARGET Qt6::SqlPrivate)
  get_target_property(_orvex_private_dirs Qt6::SqlPrivate INTERFACE_INCLUDE_DIRECTORIES)
  find_file(_orvex_private_header QtSql/private/qsqldriver_p.h PATHS ${_orvex_private_dirs} NO_DEFAULT_PATH)
endif()
if(_orvex_private_header)
  set(_orvex_private_default ON)
else()
  set(_orvex_private_default OFF)
endif()
option(ORVEX_QT_PRIVATE_API "Use Qt's private SQL driver API so that QORVEX reports dbmsType() Oracle"
       ${_orvex_private_default})
if(ORVEX_QT_PRIVATE_API AND NOT _orvex_private_header)
  message(FATAL_ERROR "ORVEX_QT_PRIVATE_API needs Qt's private headers (qt6-base-private-dev)")
endif()
