# The Debian package, built from this tree into a folder of its own and checked the
# way a player would meet it: its files, its dependencies, its desktop metadata and
# the packaged game starting on a virtual display.
add_test(NAME packaging.deb
         COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check-package.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_BINARY_DIR}/package)
# cpack re-checks the whole build before it installs, so allow for a slow machine.
set_tests_properties(packaging.deb PROPERTIES TIMEOUT 900 LABELS packaging)

# The same sources, built twice in two folders at two times, give the same package.
add_test(NAME packaging.reproducible
         COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check-reproducible.sh ${PROJECT_SOURCE_DIR}
                 ${PROJECT_BINARY_DIR}/reproducible)
set_tests_properties(packaging.reproducible PROPERTIES TIMEOUT 1200 LABELS packaging)
