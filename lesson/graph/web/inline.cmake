# Writes the page OUT: page.html with its style, the program PROGRAM (JavaScript), the
# translations CATALOGUES (a script catalogue_gen made) and the page's scripts, the icon that ICON_PROGRAM prints (run by NODE) and the version VERSION put in where
# the page marks them, so that the page needs no other file.
#   cmake -D PAGE_DIR=... -D PROGRAM=quendaro.js -D NODE=node -D ICON_PROGRAM=icon_uri.js
#         -D VERSION=1.0.0 -D CATALOGUES=catalogues.js -D OUT=quendaro.html -P inline.cmake
# (The policies of a current CMake keep @...@ in the texts from being read as variables.)
cmake_minimum_required(VERSION 3.20)

file(READ ${PAGE_DIR}/page.html page)
file(READ ${PAGE_DIR}/page.css style)
file(READ ${PROGRAM} program)
file(READ ${CATALOGUES} scripts)
foreach(name keys.js session.js view.js lang.js bar.js method.js page.js)
  file(READ ${PAGE_DIR}/${name} text)
  string(APPEND scripts "${text}")
endforeach()
execute_process(COMMAND ${NODE} ${ICON_PROGRAM} OUTPUT_VARIABLE icon
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT icon MATCHES "^data:image/png;base64,[A-Za-z0-9+/=]+$")
  message(FATAL_ERROR "${ICON_PROGRAM} printed no icon")
endif()
if(NOT VERSION MATCHES "^[0-9][0-9.]*$")
  message(FATAL_ERROR "no version for the page: '${VERSION}'")
endif()

# A script may not hold the tag that would end it early.
foreach(text IN ITEMS "${program}" "${scripts}")
  string(FIND "${text}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "a script for the page holds </script")
  endif()
endforeach()

foreach(mark icon version style program scripts)
  string(FIND "${page}" "/*@${mark}@*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "page.html has no place for the ${mark}")
  endif()
endforeach()
# The short marks first, before the scripts bring texts of their own into the page.
string(REPLACE "/*@icon@*/" "${icon}" page "${page}")
string(REPLACE "/*@version@*/" "${VERSION}" page "${page}")
string(REPLACE "/*@style@*/" "${style}" page "${page}")
string(REPLACE "/*@scripts@*/" "${scripts}" page "${page}")
string(REPLACE "/*@program@*/" "${program}" page "${page}")
file(WRITE ${OUT} "${page}")
