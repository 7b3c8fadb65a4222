# The module's side of the host: its entry point, function table, message catalog
# and text conversion.
list(APPEND NORVALE_MODULE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/host_interface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry.cpp)
