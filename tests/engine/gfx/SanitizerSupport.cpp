// The offscreen video driver loads EGL and Mesa's GL driver when the window opens and unloads them
// when it closes. Mesa keeps a few allocations for the life of the process, which LeakSanitizer
// reports against an unloaded ("<unknown module>") library, where no suppression can name it. So the
// tests pin every library that was loaded while graphics was open, and the suppressions of
// tests/support/SanitizerSupport.cpp name the GL stack's own allocations. Our own code is still leak-checked.
#include <dlfcn.h>
#include <link.h>

#include "GfxFixture.h"

namespace GfxTest {

void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace GfxTest
