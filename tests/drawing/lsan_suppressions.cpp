// fontconfig, which cairo asks for fonts, keeps its configuration for the
// life of the process; the leak checker would count it as lost.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
// A suppressed leak is expected: no report of it on standard error.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
