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
class TemplateBuild;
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
//
// Asynchronous instances are built a piece at a time within a budget of work per frame, so that a
// large screen costs a few ordinary frames instead of one long one (TemplateBuild).
class TemplateStore {
public:
    static TemplateStore& Get();
    static SubsystemEntry Subsystem();
    ~TemplateStore();
    TemplateStore(const TemplateStore&) = delete;
    TemplateStore& operator=(const TemplateStore&) = delete;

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

    // Goes on with `build` in this and later Polls, oldest build first, until it is done (its
    // instance resolves `handle` and goes to `onDone`), fails, or `handle` is released.
    // A failure goes to `onFailed` when given, else to the log.
    void StartBuild(InstanceHandle handle, std::unique_ptr<TemplateBuild> build,
                    std::function<void(GameObject*)> onDone,
                    std::function<void(const std::string& error)> onFailed = {});
    // How much building one Poll does: each piece costs 1 plus whatever the work meter reads more
    // after it than before. At least one piece is done in every Poll, so every build ends.
    void SetBuildBudget(double perFrame) { budget = perFrame; }
    double buildBudget() const { return budget; }
    // Reads the costly work done so far, in the budget's units (the application counts the
    // pictures made); without one, every piece costs the same. Read before and after each piece,
    // so it must only ever grow by what the piece did.
    void SetWorkMeter(std::function<double()> meter) { workMeter = std::move(meter); }
    std::size_t buildsUnderWay() const { return builds.size(); }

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
    struct Building {
        InstanceHandle handle;
        std::unique_ptr<TemplateBuild> build;
        std::function<void(GameObject*)> onDone;
        std::function<void(const std::string&)> onFailed;
    };
    friend class SubsystemSlot<TemplateStore>;
    TemplateStore();
    void RunDueJobs();
    void RunBuilds();
    void Finish(Building finished);
    void Prune();

    std::filesystem::path rootFolder;
    std::map<std::string, std::shared_ptr<const TemplateDef>, std::less<>> cache;
    std::set<std::string, std::less<>> loading;  // nested loads under way, to catch cycles
    std::string lastErrorText;
    std::vector<Job> jobs;
    std::map<std::uint64_t, Entry> instances;
    std::uint64_t nextSerial = 1;
    std::vector<Building> builds;
    double budget = DEFAULT_BUILD_BUDGET;
    std::function<double()> workMeter;

    // Without a meter: enough for any screen in one frame, as before builds were spread.
    static constexpr double DEFAULT_BUILD_BUDGET = 100000;
};

}  // namespace Engine
