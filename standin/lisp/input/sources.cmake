# Answers to prompts: where they come from, how typed text is read, and the
# get and pick functions that ask for them.
foreach(source prompt_input answer_parsing answers selection_answers get_functions
               pick_functions)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
