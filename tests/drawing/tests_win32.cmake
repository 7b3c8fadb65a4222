# The drawing's tests on Windows: pictures are left out of the Windows build
# (no cairo), so the tests that draw are too; a test shows that asking for a
# picture says so. DXF files open and save as elsewhere.
norvale_test(drawing_tests model/entmake_test.cpp model/polyline_test.cpp
             model/mtext_format_test.cpp dxf/dxf_files_test.cpp dxf/faults_test.cpp
             dxf/dxf_reading_test.cpp dxf/app_data_files_test.cpp render/left_out_win32_test.cpp
             curves_test.cpp)
# Hatch boundaries and patterns, and the curve edits, which need no picture.
target_sources(drawing_tests PRIVATE model/hatch_geometry_test.cpp geometry/curve_edits_test.cpp)
target_include_directories(drawing_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(drawing_tests PRIVATE nlohmann_json::nlohmann_json)
target_compile_definitions(drawing_tests PRIVATE _USE_MATH_DEFINES)  # M_PI

# The independent reader, python3-ezdxf, runs on Linux only.
add_test(NAME drawing_ezdxf_comparison_skipped_on_windows
         COMMAND sh -c "echo 'skipped: python3-ezdxf runs on Linux only'; exit 77")
set_tests_properties(drawing_ezdxf_comparison_skipped_on_windows PROPERTIES SKIP_RETURN_CODE 77)
