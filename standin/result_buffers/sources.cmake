# The host's result-buffer lists, under everything else of the stand-in:
# the drawing reads and makes them as much as the evaluator does.
list(APPEND NORVALE_LAYER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/result_buffers.cpp)
