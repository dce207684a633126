# The display and input runtime, Guide variant (emptying GetKey, the Hand,
# the Guide's picture steps and free-space levels).
quillory_test_suite(runtime_guide guide_program platform_headless)
