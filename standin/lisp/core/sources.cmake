# The evaluator's core: values (the drawing's entities and tables among
# them), the reader, the printer, evaluation and the special forms, argument
# checks, and what the console asks of it (cancelling, where errors are).
foreach(source value reader printer interpreter special_forms arguments point_values entity_lists
               table_records extended_data curve_lists cancel source_location)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
