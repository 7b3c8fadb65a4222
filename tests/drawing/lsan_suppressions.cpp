// fontconfig, which cairo asks for fonts, keeps its configuration for the
// life of the process; the leak checker would count it as lost. Its count
// of suppressed leaks would land on standard error, which the console's
// tests expect empty.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
