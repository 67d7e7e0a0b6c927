# Links the lesson program for the browser (included where the quendaro target is made) and
# puts it with the page's own files into one self-contained quendaro.html.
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

set(page_dir ${CMAKE_CURRENT_LIST_DIR})
set(page_files ${page_dir}/page.html ${page_dir}/page.css ${page_dir}/keys.js
               ${page_dir}/session.js ${page_dir}/page.js)
set(page ${CMAKE_BINARY_DIR}/quendaro.html)
add_custom_command(
  OUTPUT ${page}
  COMMAND ${CMAKE_COMMAND} -D PAGE_DIR=${page_dir} -D PROGRAM=$<TARGET_FILE:quendaro>
          -D OUT=${page} -P ${page_dir}/inline.cmake
  DEPENDS quendaro ${page_files} ${page_dir}/inline.cmake
  COMMENT "Making quendaro.html"
  VERBATIM)
add_custom_target(quendaro_page ALL DEPENDS ${page})
