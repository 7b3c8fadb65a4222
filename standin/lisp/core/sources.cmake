# The evaluator's core: values (the drawing's entities and tables among
# them), the reader, the printer, evaluation and the special forms, argument
# checks, and what the console asks of it (cancelling, where errors are).
foreach(source value reader printer interpreter special_forms arguments point_values entity_lists
               entity_descriptions
               table_records extended_data curve_lists multiline_lists cancel source_location)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
# Every form evaluated goes through calls among the evaluator's own functions:
# bound within the library, they can be inlined rather than go through the
# dynamic linker's table.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/interpreter.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/special_forms.cpp
                              PROPERTIES COMPILE_OPTIONS -fno-semantic-interposition)
endif()
