# UNIT_VAL_TO_STR and UNIT_STR_TO_VAL: lengths written and read in four notations.
list(APPEND NORVALE_MODULE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/length_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/length_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_functions.cpp)
