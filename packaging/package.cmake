# The Debian package: `cpack -G DEB` in the build tree (or the build's `package` target)
# makes quendaro_<version>_<arch>.deb of everything that `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${QUENDARO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUENDARO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive lesson on sorting with numbered balls")
# The summary above is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "quendaro shows rows of numbered balls on a 640x480 screen of 16 colours and
animates selection sort, bubble sort, insertion sort and the merge of two
sorted sequences one step at a time, explaining every step in Romanian. The
animation can be slowed down or sped up for a projected class.
.
Three batch solvers for the command line come with it: tarvek2 groups numbers
made of the same digits, trolm groups the rows of a table that share a code,
and kuvo finds the number with the most divisors in a range.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies come from the libraries the programs are linked with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
