// Linked into every test program of a sanitizer build.
//
// The offscreen video driver loads EGL and Mesa's GL driver when a window opens and unloads them when
// it closes. Mesa keeps a few allocations for the life of the process, which LeakSanitizer would
// report against an unloaded library, where no suppression can name it. Keeping every library loaded
// for the life of the test process lets the suppressions below name the GL stack; our own code stays
// leak-checked.
#include <dlfcn.h>

extern "C" int dlclose(void*) { return 0; }

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL\nleak:libGLX\nleak:libGL.so\nleak:libgallium\nleak:libLLVM\nleak:_dri.so\nleak:libglapi\n"
           "leak:libdrm\nleak:libgbm\nleak:libwayland\nleak:libX11\nleak:libxcb\nleak:libfontconfig\nleak:libdbus\n";
}

// LeakSanitizer scans each thread's dynamic TLS blocks, which it learns by intercepting
// __tls_get_addr. With this glibc, the main thread's list can hold an entry past the blocks Mesa's
// driver made, and the leak check's tracer then faults reading it ("Tracer caught signal 11", DTLS
// at 0x1160), failing a test that passed. Our own thread-local state is static TLS of the program,
// which is still scanned; only the GL stack's dynamic blocks go unscanned, and its allocations are
// suppressed above anyway.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
