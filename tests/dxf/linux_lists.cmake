# cmake -DSAMPLES=<folder> -DOUT=<file> -P linux_lists.cmake
# Runs the independent reader (python3-ezdxf, Linux only) over the text
# samples the manifest lists, for the Windows tests to compare with. No
# samples or no reader: an empty file, and the comparison says so.
file(WRITE ${OUT} "")
if(NOT EXISTS ${SAMPLES}/MANIFEST.tsv OR NOT EXISTS /usr/bin/python3)
  return()
endif()
file(STRINGS ${SAMPLES}/MANIFEST.tsv rows)
list(POP_FRONT rows)  # column names
set(paths)
foreach(row IN LISTS rows)
  string(REPLACE "\t" ";" columns "${row}")
  list(LENGTH columns count)
  if(count GREATER 6)
    list(GET columns 0 name)
    list(GET columns 6 ending)
    if(NOT ending STREQUAL "binary")
      list(APPEND paths ${SAMPLES}/${name})
    endif()
  endif()
endforeach()
execute_process(COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/expected_lists.py ${paths}
                OUTPUT_FILE ${OUT} ERROR_QUIET)
