# The direction of the includes between the folders of src/.
add_test(NAME layout.includes
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/layout/check-includes.sh
                 ${PROJECT_SOURCE_DIR}/src)
set_tests_properties(layout.includes PROPERTIES LABELS unit)
