# The Windows process and message services, for hosts off Windows; on
# Windows the module calls the system's own.
if(NOT WIN32)
  list(APPEND NORVALE_LAYER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/processes.cpp)
endif()
