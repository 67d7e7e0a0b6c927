# The suite's version, set once in the project() call, as a generated header for the
# programs' --version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/version.h
               @ONLY)
add_library(quendaro_version INTERFACE)
target_include_directories(quendaro_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
