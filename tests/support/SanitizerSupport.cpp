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
