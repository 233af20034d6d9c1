#pragma once
#include <cstdint>

namespace Engine {

// What the running process costs, read from the operating system (frame statistics, benchmarks).
class ProcessInfo {
public:
    // Peak resident memory of the process so far, in bytes; -1 where the system does not say.
    static std::int64_t PeakResidentBytes();
    // Resident memory now, in bytes; -1 where the system does not say.
    static std::int64_t ResidentBytes();
    // CPU time the calling thread has used, in seconds (user and system).
    static double ThreadCpuSeconds();
    // Hands heap memory that has been freed back to the system where the allocator keeps it for
    // reuse (glibc keeps tens of megabytes after a screen's pictures go); elsewhere nothing.
    static void ReturnFreedMemory();
    // Every thread allocates from the one heap (glibc otherwise gives each new thread an arena of its
    // own, which keeps the freed pages of what that thread allocated); elsewhere nothing. Call it
    // before starting threads.
    static void ShareOneHeap();
};

}  // namespace Engine
