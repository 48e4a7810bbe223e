# The Debian package, built from this tree into a folder of its own and checked the
# way a player would meet it: its files, its dependencies, its desktop metadata and
# the packaged game starting on a virtual display.
add_test(NAME packaging.deb
         COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check-package.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_BINARY_DIR}/package)
# cpack re-checks the whole build before it installs, so allow for a slow machine.
set_tests_properties(packaging.deb PROPERTIES TIMEOUT 900 LABELS packaging
                                                SKIP_RETURN_CODE 77)

# The same sources, built twice in two folders at two times, give the same package.
add_test(NAME packaging.reproducible
         COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check-reproducible.sh ${PROJECT_SOURCE_DIR}
                 ${PROJECT_BINARY_DIR}/reproducible)
set_tests_properties(packaging.reproducible PROPERTIES TIMEOUT 1200 LABELS packaging
                                                        SKIP_RETURN_CODE 77)

# The changelog's newest entry, which dates the package, is not older than the last
# change to the package's own files.
add_test(NAME packaging.changelog_date
         COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check-changelog-date.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(packaging.changelog_date PROPERTIES LABELS packaging SKIP_RETURN_CODE 77)
