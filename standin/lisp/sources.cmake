# The AutoLISP evaluator of the stand-in host: its core (values, reader,
# printer, evaluation), then its functions by the reference's categories.
foreach(source
    # the core
    value reader printer interpreter special_forms arguments locale_text utf8_text
    # numbers, symbols and evaluation, errors
    arithmetic math_functions symbol_functions error_functions
    # lists and strings
    list_functions list_string_functions list_manipulation_functions string_functions
    text_functions letter_case wildcard
    # files and the environment
    environment_functions file_functions file_name_functions file_stream
    # conversions, geometry, loading modules, the display
    angle_text application_functions conversion_functions decimal_text display_functions
    geometric_functions length_text point_values unit_table
    # the drawing
    drawing_functions drawing_edit_functions entity_lists table_records extended_data selection_filters
    selection_sets host_functions curve_lists
    # user input
    answer_parsing answers get_functions pick_functions prompt_input)
  list(APPEND NORVALE_STANDIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
list(APPEND NORVALE_STANDIN_INCLUDES ${CMAKE_CURRENT_LIST_DIR})
# What the console asks of the evaluator: cancelling, and where errors are.
list(APPEND NORVALE_STANDIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cancel.cpp
     ${CMAKE_CURRENT_LIST_DIR}/source_location.cpp)
if(WIN32)
  list(APPEND NORVALE_STANDIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/locale_text_win32.cpp
       ${CMAKE_CURRENT_LIST_DIR}/file_system_win32.cpp)
else()
  list(APPEND NORVALE_STANDIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_system_posix.cpp)
endif()
