# The same commit gives the same package wherever and whenever it is built: build
# folders are mapped out of the binary, and the package's timestamps are the
# commit's (SOURCE_DATE_EPOCH, which CPack reads; see CPackChecks.cmake.in, which
# asks git for the commit when cpack runs, so a tree configured earlier still
# dates its package by the commit it builds).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

# Without history (a source archive) and without SOURCE_DATE_EPOCH given, the date
# of the newest changelog entry stands in.
file(READ ${PROJECT_SOURCE_DIR}/packaging/changelog kryndal_changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
string(REGEX MATCH "\n -- [^\n]*>  ([^\n]+)" kryndal_signoff "${kryndal_changelog}")
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s
                OUTPUT_VARIABLE KRYNDAL_CHANGELOG_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
find_package(Git QUIET)
