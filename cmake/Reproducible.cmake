# The same sources give the same package wherever and whenever they are built:
# build folders are mapped out of the binary, and every timestamp in the package is
# the date of the newest entry in packaging/changelog (SOURCE_DATE_EPOCH, which
# CPack reads; see CPackChecks.cmake.in, which reads the changelog when cpack runs).
# Nothing asks git, so a checkout and an unpacked source archive, a machine with git
# and one without, all give the same bytes.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
