# The drawing's tests on Windows: DXF files and pictures are left out of the
# Windows build, so their tests are too; a test shows that asking for them
# says so.
norvale_test(drawing_tests entmake_test.cpp polyline_test.cpp entmake_log_test.cpp
             left_out_win32_test.cpp)
target_link_libraries(drawing_tests PRIVATE nlohmann_json::nlohmann_json)

# The independent reader compares what dxflib opened and saved.
add_test(NAME drawing_ezdxf_comparison_skipped_on_windows
         COMMAND sh -c "echo 'skipped: the Windows build opens and saves no DXF files'; exit 77")
set_tests_properties(drawing_ezdxf_comparison_skipped_on_windows PROPERTIES SKIP_RETURN_CODE 77)
