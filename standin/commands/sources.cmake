# The host's commands, one file per family, and command/vl-cmdf/command-s.
foreach(source block_commands command_context command_functions command_table command_variables
               corner_commands curve_entities dimension_chains dimension_commands
               dimension_making document_commands draw_commands edit_commands hatch_command
               inquiry_commands modify_commands pedit_commands pline_command property_commands
               purge_command running_command selection_transforms setting_commands text_commands
               trim_commands undefine_commands undo_command undo_log variable_command)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
