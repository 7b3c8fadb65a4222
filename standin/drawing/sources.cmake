# The drawing, lowest first: its model (what it holds and its rules), its
# pictures, its DXF files, and the geometry of its entities that picking,
# snaps and the editing commands use.
foreach(part model render dxf geometry)
  include(${CMAKE_CURRENT_LIST_DIR}/${part}/sources.cmake)
endforeach()
