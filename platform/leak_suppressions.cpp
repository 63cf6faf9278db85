// Built into the programs of a sanitizer build only: the leak checker's
// default suppressions, so that a run by hand or by a script ends with the
// program's own exit status and output. The libraries named keep allocations
// until the process ends by design (font matches, type registries, caches).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libpango\n"
         "leak:libcairo.so\n"
         "leak:libharfbuzz.so\n"
         "leak:libatk\n"
         "leak:libgio-2.0.so\n";
}
