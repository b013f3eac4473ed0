// Leak-checker suppressions for the sanitizer builds of the program and its tests.
//
// Two system libraries keep memory for the life of the process behind pointers the leak checker
// cannot follow, and would be reported as lost at every exit: fontconfig (the caption's font) and
// D-Bus (opened on X11 by the window system layer's input-method support and never shut down).
// Both are freed, if at all, by the libraries' own teardown; none of it is ours to release.
// This lives in the program's object library so that every sanitizer binary links it; the viewer
// and the form compiler, which link no part of the program, take this file of their own.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
