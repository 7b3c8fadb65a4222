# The drawing's model: entities, tables and blocks, the rules by which
# entmake makes them, and the shapes curves, hatches and leaders take.
foreach(source dimension_data drawing entity_make entity_extras ocs text_codec mtext_format mtext_text curve_shapes
               hatch_geometry hatch_patterns leader_table_shapes table_purge
               finite_entities entity_edits entity_remake mesh_shapes multiline_shapes
               multileader_shapes)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
