# Where the drawing's entities lie and how they move: extents, picks,
# object snaps, distances and transforms, under both LISP and the commands.
foreach(source curve_edits curve_intersections curve_offsets curve_parameters dimension_blocks
               extents entity_geometry entity_transform hatch_boundary leader_table_transform
               polyline_edits selection_geometry spline_derivatives spline_fit)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
