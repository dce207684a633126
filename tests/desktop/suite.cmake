# The real windowed programs under Xvfb, driven by real key presses and
# compared with the headless runners (skipped when Xvfb, xdotool or
# ImageMagick's import are missing).
if(TARGET guide AND TARGET story)
  quillory_test_suite(desktop platform_sdl cga_png)
  add_dependencies(tests_desktop guide story quillory guide-headless story-headless)
endif()
