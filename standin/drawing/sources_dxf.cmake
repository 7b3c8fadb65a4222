# The drawing on every platform: its database, DXF files and the entmake log.
list(APPEND NORVALE_STANDIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entity_make.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entity_extras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entmake_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_read_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_open_annotations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mtext_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mtext_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ocs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_read_hatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hatch_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_read_curves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curve_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_read_more.cpp
  ${CMAKE_CURRENT_LIST_DIR}/more_geometry.cpp)
list(APPEND NORVALE_STANDIN_INCLUDES ${CMAKE_CURRENT_LIST_DIR})
