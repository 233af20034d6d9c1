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
    // How glibc's heap is used; elsewhere nothing. Call it before starting threads.
    // - Every thread allocates from the one heap (glibc otherwise gives each new thread an arena of
    //   its own, which keeps the freed pages of what that thread allocated).
    // - A buffer of 1 MB or more (a decoded picture, a read-back, the driver's texture storage) is a
    //   mapping of its own, handed back to the system when it is freed. glibc's own rule would move
    //   that line up to the largest buffer ever freed, so a day's pictures came to sit in the heap
    //   and stayed resident between the points that trim it (five seeded days peaked at 300-325 MB,
    //   and at 252-277 MB with the line fixed).
    // - The heap's top is given back only past 64 MB: what is under the line is reused from frame to
    //   frame, and giving it back on every free would fault it in again on the main thread.
    static void TuneHeap();
};

}  // namespace Engine
