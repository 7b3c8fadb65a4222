list(APPEND NORVALE_MODULE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/length_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/length_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_functions.cpp)
