# The headless backend: key script, scripted keyboard, virtual clock, event
# log, screen dumps and the disk's file rules, driven in-process; and a small
# probe program under the real runner's main for the process-level rules.
quillory_test_suite(platform platform_headless)

add_executable(headless_probe ${CMAKE_CURRENT_LIST_DIR}/probe/probe_program.cpp
                              $<TARGET_OBJECTS:platform_headless_main>)
target_link_libraries(headless_probe PRIVATE platform_headless)
set_target_properties(headless_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(tests_platform headless_probe)
target_compile_definitions(tests_platform PRIVATE HEADLESS_PROBE="$<TARGET_FILE:headless_probe>")
