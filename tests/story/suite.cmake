# Lanternway's story: the story checker, and the shipped story itself
# (checked, played through from page 1 to every ending, and its map drawn).
quillory_test_suite(story storycheck_core)
if(TARGET tests_story)
  add_dependencies(tests_story storycheck story-headless)
  target_compile_definitions(tests_story PRIVATE QUILLORY_STORY_MAP_SVG="${QUILLORY_STORY_MAP_SVG}")
  if(QUILLORY_DOT)
    add_dependencies(tests_story story-map)
  endif()
endif()
