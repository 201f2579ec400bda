// Built into sanitized programs only. Fontconfig keeps its parsed configuration
// and Xft its matched fonts until the process ends, and frees neither: no leak
// of ours, but LeakSanitizer would end every run that shows text with one.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
