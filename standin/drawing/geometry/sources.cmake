# Where the drawing's entities lie and how they move: extents, picks,
# object snaps, distances and transforms, under both LISP and the commands.
foreach(source extents entity_geometry entity_transform leader_table_transform curve_edits
               polyline_edits)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
