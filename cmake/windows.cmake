# What the Windows cross build needs besides the tool chain: the header-only
# libraries, GoogleTest built for the target, the MinGW run-time beside the
# programs, and a Wine prefix of the build's own for the tests.

# CLI11 and nlohmann-json are header-only. Their folders are linked into a
# folder of our own, so that the cross compiler never sees the rest of the
# build host's /usr/include.
set(NORVALE_HEADER_ONLY_DIR ${CMAKE_BINARY_DIR}/header-only)
set(NORVALE_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages)
file(MAKE_DIRECTORY ${NORVALE_HEADER_ONLY_DIR} ${NORVALE_PACKAGE_DIR})
foreach(entry "CLI11;CLI;CLI11::CLI11" "nlohmann_json;nlohmann;nlohmann_json::nlohmann_json")
  list(GET entry 0 package)
  list(GET entry 1 folder)
  list(GET entry 2 target)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "${package}: /usr/include/${folder} is missing (scripts/setup.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${NORVALE_HEADER_ONLY_DIR}/${folder} SYMBOLIC)
  file(WRITE ${NORVALE_PACKAGE_DIR}/${package}Config.cmake
       "if(NOT TARGET ${target})\n"
       "  add_library(${target} INTERFACE IMPORTED)\n"
       "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES\n"
       "                        ${NORVALE_HEADER_ONLY_DIR})\n"
       "endif()\n")
  set(${package}_DIR ${NORVALE_PACKAGE_DIR} CACHE PATH "" FORCE)
endforeach()

# GoogleTest from the sources Debian ships, built with our compiler.
if(NORVALE_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(WRITE ${NORVALE_PACKAGE_DIR}/GTestConfig.cmake "# GTest::gtest comes from /usr/src/googletest\n")
  set(GTest_DIR ${NORVALE_PACKAGE_DIR} CACHE PATH "" FORCE)
endif()

# The programs share one C++ run-time, copied beside them (the module links
# its own in statically and needs none).
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "the MinGW run-time ${dll} was not found")
  endif()
  file(COPY ${found} DESTINATION ${CMAKE_BINARY_DIR}/bin)
endforeach()

# Tests run through Wine, quiet and headless, in a prefix of this build.
# wineboot makes it once, here, rather than in each test's first run.
find_program(NORVALE_WINE wine REQUIRED)
find_program(NORVALE_WINESERVER wineserver REQUIRED)
set(NORVALE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(NORVALE_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
file(WRITE ${NORVALE_WINE_RUN}
     "#!/bin/sh\n"
     "# Runs a Windows program of this build under Wine.\n"
     "WINEPREFIX='${NORVALE_WINEPREFIX}' WINEDEBUG=-all DISPLAY= exec '${NORVALE_WINE}' \"$@\"\n")
file(CHMOD ${NORVALE_WINE_RUN} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NORVALE_WINE_RUN})
if(NOT EXISTS ${NORVALE_WINEPREFIX}/system.reg)
  message(STATUS "Making the Wine prefix ${NORVALE_WINEPREFIX}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${NORVALE_WINEPREFIX} WINEDEBUG=-all
                          DISPLAY= ${NORVALE_WINE} wineboot -i
                  RESULT_VARIABLE wineboot_result OUTPUT_QUIET ERROR_QUIET)
  if(NOT wineboot_result EQUAL 0)
    message(FATAL_ERROR "wineboot -i failed (${wineboot_result})")
  endif()
  # Wait for the prefix's wineserver to finish writing the registry.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${NORVALE_WINEPREFIX}
                          ${NORVALE_WINESERVER} -w)
endif()
