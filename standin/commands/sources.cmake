# The host's commands, one file per family, and command/vl-cmdf/command-s.
foreach(source command_context command_functions command_table corner_commands curve_entities
               draw_commands edit_commands inquiry_commands modify_commands pedit_commands pline_command
               property_commands selection_transforms setting_commands text_commands
               trim_commands undo_command undo_log)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
