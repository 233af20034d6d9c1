#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Subsystem.h"
#include "engine/object/Object.h"

namespace Engine {

class GameObject;
struct TemplateDef;

// Identifies one instantiation, pending or done, so that it can be released as a whole.
struct InstanceHandle {
    std::uint64_t serial = 0;
    constexpr bool IsNone() const { return serial == 0; }
    constexpr bool operator==(const InstanceHandle&) const = default;
};

enum class InstanceStatus { None, Pending, Done, Failed };

// Where templates come from: "<root>/<path>.json", parsed and checked once and kept. It also runs
// the work that must arrive in a later frame (asynchronous instantiation, scene loads): the
// application calls Poll once per frame, in the Update phase before the behaviours' Update.
class TemplateStore {
public:
    static TemplateStore& Get();
    static SubsystemEntry Subsystem();

    // The templates folder; settings name it, the default is "content/Templates".
    void SetRoot(std::filesystem::path folder);
    const std::filesystem::path& root() const { return rootFolder; }

    // The checked template at `path` (no extension), or null after logging one error that names
    // the file, the key path and the line. Successes are cached.
    std::shared_ptr<const TemplateDef> Load(std::string_view path);
    // The same, with the error handed back rather than logged.
    std::shared_ptr<const TemplateDef> Load(std::string_view path, std::string& error);
    // The message of the last failure, for callers that report it themselves.
    const std::string& lastError() const { return lastErrorText; }
    void ClearCache() { cache.clear(); }

    // Runs `job` in the first Poll of a later frame, in the order asked.
    void Defer(std::function<void()> job);
    static void Poll();

    // Instance bookkeeping for Template.
    InstanceHandle Track(GameObject* root);
    InstanceHandle NewPending();
    void Resolve(InstanceHandle handle, GameObject* root);
    void MarkFailed(InstanceHandle handle);
    InstanceStatus Status(InstanceHandle handle) const;
    GameObject* Instance(InstanceHandle handle) const;
    // Forgets the handle; returns the instance to destroy (null if none or still pending).
    bool Forget(InstanceHandle handle, GameObject** instance);
    InstanceHandle HandleOf(const GameObject* root) const;

    // Drops the cache, every pending job and every handle (tests).
    void Reset();

private:
    struct Job {
        long long frame;
        std::function<void()> run;
    };
    struct Entry {
        InstanceStatus status = InstanceStatus::Pending;
        ObjectId root;
    };
    friend class SubsystemSlot<TemplateStore>;
    TemplateStore();
    void RunDueJobs();
    void Prune();

    std::filesystem::path rootFolder;
    std::map<std::string, std::shared_ptr<const TemplateDef>, std::less<>> cache;
    std::set<std::string, std::less<>> loading;  // nested loads under way, to catch cycles
    std::string lastErrorText;
    std::vector<Job> jobs;
    std::map<std::uint64_t, Entry> instances;
    std::uint64_t nextSerial = 1;
};

}  // namespace Engine
