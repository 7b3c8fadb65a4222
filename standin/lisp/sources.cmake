# The AutoLISP evaluator of the stand-in host.
foreach(source arguments arithmetic host_functions interpreter list_string_functions locale_text
               printer reader special_forms value)
  list(APPEND NORVALE_STANDIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
list(APPEND NORVALE_STANDIN_INCLUDES ${CMAKE_CURRENT_LIST_DIR})
