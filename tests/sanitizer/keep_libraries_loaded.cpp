// Linked into every program of the sanitizer builds: dlclose leaves the
// library loaded. SDL and the GL driver unload libraries they opened at run
// time before the process ends; LeakSanitizer, which looks at the end, then
// no longer sees the memory those libraries' globals still point to, reports
// it as leaked, and cannot name the library in the stack trace ("<unknown
// module>"), so no suppression by library name could match. Kept loaded, that
// memory is found reachable, and a real leak inside a system library is
// named and can be suppressed by the library's name.
extern "C" int dlclose(void*) {
  return 0;
}
