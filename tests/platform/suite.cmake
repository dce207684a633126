# The headless backend: key script, scripted keyboard, virtual clock, event
# log, screen dumps and the disk's file rules, driven in-process.
quillory_test_suite(platform platform_headless)
