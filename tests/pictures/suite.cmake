quillory_test_suite(pictures picture_lib)
if(TARGET tests_pictures)
  add_dependencies(tests_pictures picture)
endif()
