# Lanternway's story: the story checker, and the shipped story itself
# (checked, and played through from page 1 to every ending).
quillory_test_suite(story storycheck_core)
if(TARGET tests_story)
  add_dependencies(tests_story storycheck story-headless)
endif()
