# On Windows the module meets the system's own process, message and file
# services; the tests that inspect the stand-in's replacements are for the
# other platforms.
add_executable(fileproc_sleeper sleeper.cpp)
target_link_libraries(fileproc_sleeper PRIVATE norvale_warnings)
target_link_options(fileproc_sleeper PRIVATE -static)
set_target_properties(fileproc_sleeper PROPERTIES OUTPUT_NAME sleeper
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

norvale_test(fileproc_tests windows_services_win32_test.cpp)
add_dependencies(fileproc_tests fileproc_sleeper)
target_compile_definitions(fileproc_tests PRIVATE SLEEPER_PATH="$<TARGET_FILE:fileproc_sleeper>")
