# Links the lesson program for the browser (included where the quendaro target is made) and
# puts it with the page's own files, the catalogues, its icon and the suite's version into one
# self-contained quendaro.html.
#
# The program is linked to JavaScript with the WebAssembly inside (SINGLE_FILE), as a factory
# that the page calls for every start of the program (MODULARIZE). Asyncify lets the blocking
# program give the page control back inside its waits; page_sleep is the one call that does, and
# the locals of every call on the way to it are kept meanwhile (hence the room for them).
# EXIT_RUNTIME makes the program's own exit, Escape at a step, reach the page.
target_link_options(quendaro PRIVATE
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=[page_sleep]
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE
  -sEXPORT_NAME=quendaroProgram
  -sSINGLE_FILE
  -sENVIRONMENT=web
  -sEXIT_RUNTIME
  -sFILESYSTEM=0)

# The program's icon as a data: address, made at build time by a small program run under node,
# so that the page carries its icon from the start (SINGLE_FILE: node then reads no other file).
add_executable(icon_uri ${CMAKE_CURRENT_LIST_DIR}/icon_uri.cpp)
target_link_libraries(icon_uri PRIVATE quendaro_core)
target_link_options(icon_uri PRIVATE -sENVIRONMENT=node -sSINGLE_FILE)
find_program(QUENDARO_NODE NAMES node nodejs REQUIRED)

set(page_dir ${CMAKE_CURRENT_LIST_DIR})
set(page_files ${page_dir}/page.html ${page_dir}/page.css ${page_dir}/keys.js
               ${page_dir}/session.js ${page_dir}/view.js ${page_dir}/lang.js ${page_dir}/bar.js
               ${page_dir}/method.js ${page_dir}/page.js)
set(page ${CMAKE_BINARY_DIR}/quendaro.html)
add_custom_command(
  OUTPUT ${page}
  COMMAND ${CMAKE_COMMAND} -D PAGE_DIR=${page_dir} -D PROGRAM=$<TARGET_FILE:quendaro>
          -D NODE=${QUENDARO_NODE} -D ICON_PROGRAM=$<TARGET_FILE:icon_uri>
          -D VERSION=${PROJECT_VERSION} -D CATALOGUES=${QUENDARO_CATALOGUE_SCRIPT}
          -D OUT=${page} -P ${page_dir}/inline.cmake
  DEPENDS quendaro icon_uri ${page_files} ${QUENDARO_CATALOGUE_SCRIPT} ${page_dir}/inline.cmake
  COMMENT "Making quendaro.html"
  VERBATIM)
add_custom_target(quendaro_page ALL DEPENDS ${page})
