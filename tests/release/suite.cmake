# make release's folder: scripts/release.sh over this build and its web build
# (make test makes both). Once, in the ordinary build: the sanitizer build has
# no web build, and its programs are not the ones released.
if(NOT QUILLORY_SANITIZE)
  quillory_test_suite(release)
  if(TARGET tests_release)
    get_filename_component(web_build ${CMAKE_BINARY_DIR}-web ABSOLUTE)
    target_compile_definitions(tests_release PRIVATE
      QUILLORY_BUILD_DIR="${CMAKE_BINARY_DIR}"
      QUILLORY_WEB_BUILD_DIR="${web_build}")
    add_dependencies(tests_release quillory icons man_pages changelog guide-headless story-headless
                     notice notice-headless)
  endif()
endif()
