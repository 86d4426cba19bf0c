// The sanitizer builds' built-in options, so every sanitized program (the game, the tests, the
// tools) behaves the same however it is started; ASAN_OPTIONS still adds to them.
//
// intercept_tls_get_addr=0: the leak checker of our compiler's sanitizer runtime watches every
// dynamic thread-local block a shared library (Mesa's GL driver, for one) asks for, and takes
// any block that happens to start 16 bytes past a page boundary for one with the header old C
// libraries put in front; it then reads two unrelated words there as an address and a length,
// and its tracer dies scanning that range at exit ("Tracer caught signal 11"). Where a block
// lands depends on the heap's history, so it struck GL tests at random, most often on a loaded
// machine. Without the interception those blocks are still found the ordinary way, as heap
// blocks the thread's own data points to.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Leaks of system libraries that no call of ours can free: gettext 0.21's PO reader keeps a copy
// of the name of each file it has read (po-lex.c, lex_start); the library has no frame pointers,
// so the leak's stack ends in its allocator.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgettextpo.so\n";
}
#endif
