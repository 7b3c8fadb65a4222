# The module alone, against the host's SDK: the SDK's headers stand in for
# api/host_*.h through the shims in api/sdk/, its import libraries for the
# stand-in's, and its own library supplies acrxGetApiVersion.
if(NOT IS_DIRECTORY "${NORVALE_HOST_SDK}")
  message(FATAL_ERROR "NORVALE_HOST_SDK=${NORVALE_HOST_SDK} is no folder")
endif()
add_compile_definitions(NORVALE_HOST_SDK)
set(NORVALE_API_INCLUDES ${PROJECT_SOURCE_DIR}/api/sdk ${NORVALE_HOST_SDK}
    ${PROJECT_SOURCE_DIR}/api)
add_subdirectory(module)
