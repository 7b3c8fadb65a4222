# Pictures of the drawing through cairo. cairo is not built for Windows
# here, so there pictures are left out (asking for one is an error that says
# so) and a text's box is estimated.
if(WIN32)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_win32.cpp
       ${CMAKE_CURRENT_LIST_DIR}/text_box_win32.cpp)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(NORVALE_CAIRO REQUIRED IMPORTED_TARGET GLOBAL cairo libpng)
  foreach(source render render_walk render_paint render_wide render_text render_hatch render_curves
                 wipeout_mask text_box)
    list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
  endforeach()
  list(APPEND NORVALE_STANDIN_LIBRARIES PkgConfig::NORVALE_CAIRO)
endif()
