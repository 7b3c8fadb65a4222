# The drawing: its database, DXF files through its own reader and writer,
# pictures through cairo and the entmake log.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/sources_win32.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(NORVALE_CAIRO REQUIRED IMPORTED_TARGET GLOBAL cairo)

include(${CMAKE_CURRENT_LIST_DIR}/sources_dxf.cmake)
list(APPEND NORVALE_STANDIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/drawing_files_posix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/code_page_posix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_save_mtext_posix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_wide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_hatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_curves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_more.cpp)
list(APPEND NORVALE_STANDIN_LIBRARIES PkgConfig::NORVALE_CAIRO)
