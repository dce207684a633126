# Bad disks and bad files: the real headless programs (and the authoring
# tools) on damaged copies of the built disk, with the story engine's test
# disk for the small fixtures.
quillory_test_suite(bad_disks story_program platform_headless)
if(TARGET tests_bad_disks)
  target_sources(tests_bad_disks PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/story_engine/story_test_support.cpp)
  target_include_directories(tests_bad_disks PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/story_engine)
  add_dependencies(tests_bad_disks story-headless guide-headless storycheck cbf imageblock)
endif()
