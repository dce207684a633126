quillory_test_suite(tools quillory_formats)
if(TARGET tests_tools)
  add_dependencies(tests_tools cbf imageblock fnt)
endif()
