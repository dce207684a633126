# The story engine: direct calls for the rules that cannot be seen from
# outside (answer matching, text operations, layout, the loader's tables),
# and scenarios through story-headless with small fixture story files.
quillory_test_suite(story_engine story_program platform_headless)
if(TARGET tests_story_engine)
  add_dependencies(tests_story_engine story-headless)
endif()
