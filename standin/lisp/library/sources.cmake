# The built-in functions, one file per category of the host's reference.
foreach(source
    # numbers, symbols and evaluation, errors
    arithmetic math_functions symbol_functions error_functions memory_functions
    namespace_functions
    # lists and strings
    list_functions list_string_functions list_manipulation_functions string_functions
    text_functions
    # files and the environment
    environment_functions file_functions file_name_functions file_stream
    # conversions, geometry, loading modules, the display
    application_functions conversion_functions display_functions geometric_functions
    # the drawing and selection sets
    drawing_functions drawing_edit_functions selection_filters selection_sets host_functions
    # the host's ActiveX objects: objects, properties, methods, the document and its
    # collections, variants and safe arrays, curves, hatches' loops, arrays of copies
    activex_objects activex_property_table activex_properties activex_annotation_properties
    activex_colour activex_methods activex_collections activex_document
    activex_variants activex_curves activex_selection_sets activex_documents activex_hatch
    activex_arrays activex_dimension_styles)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source}.cpp)
endforeach()
if(WIN32)
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_system_win32.cpp)
else()
  list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_system_posix.cpp)
endif()
