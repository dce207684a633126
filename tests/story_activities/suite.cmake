quillory_test_suite(story_activities story_program platform_headless)
if(TARGET tests_story_activities)
  add_dependencies(tests_story_activities story-headless)
endif()
