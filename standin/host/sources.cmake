# The host a module talks to: loaded modules and the functions they define,
# the system variables, the runtime class registry, the dynamic loader and
# the log of the entities a module makes.
list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/host.cpp
     ${CMAKE_CURRENT_LIST_DIR}/rx_registry.cpp ${CMAKE_CURRENT_LIST_DIR}/system_variables.cpp
     ${CMAKE_CURRENT_LIST_DIR}/entmake_log.cpp)
if(WIN32)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/loader_win32.cpp)
else()
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/loader_posix.cpp)
endif()
