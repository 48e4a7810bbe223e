# The configure's own promises: the test libraries are optional for a plain build
# and required when the test command asks for them.
add_test(NAME configure.optional_parts
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/configure/check-optional.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/configure-check)
set_tests_properties(configure.optional_parts PROPERTIES TIMEOUT 300 LABELS packaging)
