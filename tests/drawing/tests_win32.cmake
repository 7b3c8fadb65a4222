# The drawing's tests on Windows: pictures are left out of the Windows build
# (no cairo), so the tests that draw are too; a test shows that asking for a
# picture says so. DXF files open and save as elsewhere.
norvale_test(drawing_tests entmake_test.cpp polyline_test.cpp entmake_log_test.cpp
             dxf_files_test.cpp faults_test.cpp dxf_reading_test.cpp left_out_win32_test.cpp
             app_data_files_test.cpp mtext_format_test.cpp curves_test.cpp)
# Hatch boundaries and patterns, which need no picture.
target_sources(drawing_tests PRIVATE hatch_geometry_test.cpp)
target_link_libraries(drawing_tests PRIVATE nlohmann_json::nlohmann_json)
target_compile_definitions(drawing_tests PRIVATE _USE_MATH_DEFINES)  # M_PI

# The independent reader, python3-ezdxf, runs on Linux only.
add_test(NAME drawing_ezdxf_comparison_skipped_on_windows
         COMMAND sh -c "echo 'skipped: python3-ezdxf runs on Linux only'; exit 77")
set_tests_properties(drawing_ezdxf_comparison_skipped_on_windows PROPERTIES SKIP_RETURN_CODE 77)
