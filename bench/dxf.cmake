# Whole-process comparison of the DXF import: a generator of realistic
# files, the floor (reading the pairs and nothing else) and a peer parser;
# and the import's memory measured in process.
add_executable(dxf_generate ${CMAKE_CURRENT_LIST_DIR}/dxf/generate.cpp)
add_executable(dxf_floor ${CMAKE_CURRENT_LIST_DIR}/dxf/floor.cpp)
target_link_libraries(dxf_generate PRIVATE norvale_warnings)
target_link_libraries(dxf_floor PRIVATE norvale_warnings)
# The import's memory in process (reads /proc/self/status).
if(NOT WIN32)
  add_executable(dxf_memory ${CMAKE_CURRENT_LIST_DIR}/dxf/memory.cpp)
  target_link_libraries(dxf_memory PRIVATE norvale_standin norvale_warnings)
  add_dependencies(dxf_memory norvale_module)
endif()
find_library(DXFLIB_LIBRARY dxflib)
if(DXFLIB_LIBRARY)
  add_executable(dxf_dxflib_count ${CMAKE_CURRENT_LIST_DIR}/dxf/dxflib_count.cpp)
  target_include_directories(dxf_dxflib_count PRIVATE /usr/include/dxflib)
  target_link_libraries(dxf_dxflib_count PRIVATE ${DXFLIB_LIBRARY})
endif()
