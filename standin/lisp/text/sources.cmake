# Texts the evaluator reads and writes whatever the process locale: decimal
# numbers, lengths and angles in the host's units, cvunit's unit table,
# letter case, the locale's and UTF-8 bytes, wild-card patterns.
foreach(source decimal_text length_text angle_text unit_table letter_case locale_text utf8_text
               wildcard)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
if(WIN32)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/locale_text_win32.cpp)
endif()
