/*
 * Reads the process's memory figures from /proc on Linux and the thread's CPU time from the system
 * clock, and sets how glibc's heap keeps or returns memory. Each part is compiled only where the
 * platform offers it; elsewhere the memory figures are -1 and the heap calls do nothing.
 */
#include "engine/platform/ProcessInfo.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::int64_t StatusKilobytes([[maybe_unused]] const char* name) {
#if defined(__linux__)
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    std::int64_t bytes = -1;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, file)) {
        // The colon must follow at once, so a longer field name that merely begins with `name`
        // does not match.
        if (std::strncmp(line, name, length) != 0 || line[length] != ':') continue;
        long long kilobytes = 0;
        // "VmRSS:   1234 kB" gives 1234 * 1024 = 1263616 bytes; a line without a number leaves -1.
        if (std::sscanf(line + length + 1, "%lld", &kilobytes) == 1) bytes = kilobytes * 1024;
        break;
    }
    std::fclose(file);
    return bytes;
#else
    return -1;
#endif
}

}  // namespace

std::int64_t ProcessInfo::PeakResidentBytes() { return StatusKilobytes("VmHWM"); }
std::int64_t ProcessInfo::ResidentBytes() { return StatusKilobytes("VmRSS"); }

double ProcessInfo::ThreadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0) return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
#endif
    // Without a per-thread clock the process clock is the nearest figure.
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void ProcessInfo::TuneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void ProcessInfo::ReturnFreedMemory() {
#if defined(__GLIBC__)
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
#endif
}

}  // namespace Engine
