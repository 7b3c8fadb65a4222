# The AutoLISP evaluator of the stand-in host, lowest first: texts of
# numbers, lengths and angles; its core; the answers to prompts; and the
# library of functions by the reference's categories.
foreach(part text core input library)
  include(${CMAKE_CURRENT_LIST_DIR}/${part}/sources.cmake)
endforeach()
