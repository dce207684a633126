# The source tree's own structure: every include points down the layers, and
# no source calls back into one that calls it.
quillory_test_suite(layering)
# The link check reads the objects that the whole build left in this build
# tree (make test runs the suites after building everything).
target_compile_definitions(tests_layering PRIVATE QUILLORY_BUILD_DIR="${CMAKE_BINARY_DIR}")
