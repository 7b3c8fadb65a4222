# DXF files: the reader (groups, one reader per kind of object, the loader
# that puts them in the drawing) and the release-12 writer.
foreach(source dxf_groups dxf_open dxf_loader dxf_read_objects dxf_open_annotations dxf_read_hatch
               dxf_read_curves dxf_read_leaders_tables dxf_read_mesh dxf_read_multiline
               dxf_read_multileader dxf_save
               dxf_save_entities dxf_save_mesh)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
if(WIN32)
  set(platform win32)
else()
  set(platform posix)
endif()
foreach(source drawing_files code_page dxf_save_mtext)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}_${platform}.cpp)
endforeach()
