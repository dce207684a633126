# The fuzz targets' replay main (fuzz/replay_main.cpp), which make test runs
# every corpus folder with: a probe target under it records what it is given.
quillory_test_suite(fuzz_replay)

add_executable(replay_probe ${CMAKE_CURRENT_LIST_DIR}/probe/replay_probe.cpp
                            ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
set_target_properties(replay_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(tests_fuzz_replay replay_probe)
target_compile_definitions(tests_fuzz_replay PRIVATE REPLAY_PROBE="$<TARGET_FILE:replay_probe>")
