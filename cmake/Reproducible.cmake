# The same commit gives the same package wherever and whenever it is built: build
# folders are mapped out of the binary, and the package's timestamps are the
# commit's (SOURCE_DATE_EPOCH, which dpkg tools and CPack read).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

# The commit's time, or one given in SOURCE_DATE_EPOCH when building from an
# archive without history; failing both, the date of the release in the changelog.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KRYNDAL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE KRYNDAL_SOURCE_DATE_EPOCH
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT KRYNDAL_SOURCE_DATE_EPOCH)
        file(READ ${PROJECT_SOURCE_DIR}/packaging/changelog kryndal_changelog)
        string(REGEX MATCH "\n -- [^\n]*>  ([^\n]+)" kryndal_signoff "${kryndal_changelog}")
        execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s
                        OUTPUT_VARIABLE KRYNDAL_SOURCE_DATE_EPOCH
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
