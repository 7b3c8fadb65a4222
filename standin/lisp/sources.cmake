# The AutoLISP evaluator of the stand-in host.
foreach(source arguments arithmetic host_functions interpreter list_string_functions locale_text
               printer reader special_forms value)
  list(APPEND NORVALE_STANDIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
list(APPEND NORVALE_STANDIN_INCLUDES ${CMAKE_CURRENT_LIST_DIR})
if(WIN32)
  list(APPEND NORVALE_STANDIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/locale_text_win32.cpp)
endif()
