# The host's commands, one file per family, and command/vl-cmdf/command-s.
foreach(source command_context command_functions command_table draw_commands edit_commands
               inquiry_commands property_commands running_command setting_commands undefine_commands
               undo_command undo_log variable_command)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
