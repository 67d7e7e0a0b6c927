# Writes the page OUT: page.html with its style, the program PROGRAM (JavaScript) and the
# page's scripts put in where the page marks them, so that the page needs no other file.
#   cmake -D PAGE_DIR=... -D PROGRAM=quendaro.js -D OUT=quendaro.html -P inline.cmake
# (The policies of a current CMake keep @...@ in the texts from being read as variables.)
cmake_minimum_required(VERSION 3.20)

file(READ ${PAGE_DIR}/page.html page)
file(READ ${PAGE_DIR}/page.css style)
file(READ ${PROGRAM} program)
set(scripts "")
foreach(name keys.js session.js page.js)
  file(READ ${PAGE_DIR}/${name} text)
  string(APPEND scripts "${text}")
endforeach()

# A script may not hold the tag that would end it early.
foreach(text IN ITEMS "${program}" "${scripts}")
  string(FIND "${text}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "a script for the page holds </script")
  endif()
endforeach()

foreach(mark style program scripts)
  string(FIND "${page}" "/*@${mark}@*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "page.html has no place for the ${mark}")
  endif()
endforeach()
string(REPLACE "/*@style@*/" "${style}" page "${page}")
string(REPLACE "/*@scripts@*/" "${scripts}" page "${page}")
string(REPLACE "/*@program@*/" "${program}" page "${page}")
file(WRITE ${OUT} "${page}")
