// fontconfig, which cairo asks for fonts, keeps its configuration for the
// life of the process; the leak checker would count it as lost.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
