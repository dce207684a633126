# The display and input runtime, story variant.
quillory_test_suite(runtime story_program platform_headless)
