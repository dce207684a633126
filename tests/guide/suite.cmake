# The Guide: scenario tests through guide-headless, with the runtime's own
# text drawing as the oracle for what a screen shows.
quillory_test_suite(guide guide_program platform_headless)
if(TARGET tests_guide)
  add_dependencies(tests_guide guide-headless)
endif()
