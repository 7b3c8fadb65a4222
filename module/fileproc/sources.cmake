# RENAME_FILE, DELETE_FILE and START_WAIT_EXE, over each platform's file system.
list(APPEND NORVALE_MODULE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/file_functions.cpp)
if(WIN32)
  list(APPEND NORVALE_MODULE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_system_win32.cpp)
else()
  list(APPEND NORVALE_MODULE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_system_posix.cpp)
endif()
