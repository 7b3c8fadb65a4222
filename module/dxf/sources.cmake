# DXF_TO_ENTITY: the file scanned group by group, one reader per entity kind,
# and the entities made through acdbEntMake.
list(APPEND NORVALE_MODULE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dxf_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entity_props.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simple_readers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polyline_readers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entity_creation.cpp)
if(WIN32)
  list(APPEND NORVALE_MODULE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/open_file_win32.cpp)
else()
  list(APPEND NORVALE_MODULE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/open_file_posix.cpp)
endif()
