# The port scripts' shared pieces: the deb-src entries they add for a table of
# machines' apt sources (one-line and deb822, Debian 13 and 12, keyed or not).
add_test(NAME scripts.deb_src COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/scripts/check-deb-src.sh)
set_tests_properties(scripts.deb_src PROPERTIES LABELS unit)
