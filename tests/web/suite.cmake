# The web page in a real browser (Debian's chromium, headless, driven
# through its DevTools pipe by chromium_driver.mjs with node's built-ins
# only), played with real key presses and compared with the headless
# runners: node's own test runner over page_test.mjs, ways_in_test.mjs and around_test.mjs (each run as a script, so
# that a skip can say so). make test builds the page (make web) first;
# without the page or chromium the test says what is missing and is
# skipped. Once, in the ordinary build: the page has no sanitizer build of
# its own. The driver's own test needs chromium only.
if(NOT QUILLORY_SANITIZE)
  find_program(NODE_EXECUTABLE NAMES node nodejs)
  if(NODE_EXECUTABLE)
    get_filename_component(web_build ${CMAKE_BINARY_DIR}-web ABSOLUTE)
    # The page played as the launcher runs the magazine; read aloud, the
    # gamepad and the pointer in it; the site installed and played offline;
    # what the page says when part of it does not arrive; the page around the
    # picture; the page for parents and teachers; the loading sign and the disk
    # in two parts on a slow network; what it keeps between visits.
    foreach(suite PlaysLikeTheHeadlessRunners:page_test WaysIn:ways_in_test InstallsAndPlaysOffline:install_test
            SaysWhatFailedToArrive:arrival_test AroundThePicture:around_test
            ForParentsAndTeachers:teachers_test ComesFirstOnASlowNetwork:slow_network_test
            KeepsThePlace:keeping_test)
      string(REPLACE ":" ";" suite ${suite})
      list(GET suite 0 test_name)
      list(GET suite 1 script)
      add_test(NAME WebPage.${test_name}
               COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/${script}.mjs
               WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(WebPage.${test_name} PROPERTIES
        SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL TRUE
        ENVIRONMENT "QUILLORY_WEB_BUILD=${web_build};QUILLORY_BIN_DIR=${QUILLORY_BIN_DIR};QUILLORY_DISK_DIR=${QUILLORY_DISK_DIR};QUILLORY_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endforeach()
    add_test(NAME ChromiumDriver.GivesRealInputAndFailsLoudly
             COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/chromium_driver_test.mjs
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(ChromiumDriver.GivesRealInputAndFailsLoudly PROPERTIES
      SKIP_RETURN_CODE 77 TIMEOUT 120)
  endif()
endif()

# The page's JavaScript and the scripts of its tests and benchmark, checked
# by Debian's ESLint with its recommended rules (.eslintrc.json): a name
# never defined, a variable never used, and the like fail it. Debian's
# eslint loads its own modules from /usr/share/nodejs, which a Node other
# than Debian's does not search; its usual report (stylish) needs a module
# the package does not bring (chalk), its one line a problem (unix) none.
if(NOT QUILLORY_SANITIZE)
  find_program(ESLINT_EXECUTABLE eslint)
  if(ESLINT_EXECUTABLE)
    add_test(NAME WebScripts.PassESLintRecommended
             COMMAND ${ESLINT_EXECUTABLE} --max-warnings 0 --format unix --ext .js,.mjs
                     platform/web/page platform/web/web_library.js tests bench
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  else()
    add_test(NAME WebScripts.PassESLintRecommended
             COMMAND sh -c "echo 'skipped: needs eslint (scripts/install-deps.sh test)'; exit 77")
  endif()
  set_tests_properties(WebScripts.PassESLintRecommended PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 120 ENVIRONMENT "NODE_PATH=/usr/share/nodejs")
endif()
