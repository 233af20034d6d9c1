/*
 * Loads JSON templates by path, caching the compiled definitions, and tracks the instances made
 * from them by serial number. Once a frame Poll runs the deferred jobs that are due, advances the
 * queued builds within a work budget and then drops dead bookkeeping entries. An asynchronous
 * build is tied to a Pending entry in `instances`, and erasing that entry is what tells the build
 * loop to abandon it. Jobs and callbacks may call back into the store, so work is moved out of the
 * shared lists before it runs.
 */
#include "engine/template/TemplateStore.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/FileRead.h"
#include "engine/template/TemplateBuild.h"
#include "engine/template/TemplateCompiler.h"
#include "engine/time/Time.h"

namespace Engine {

TemplateStore& TemplateStore::Get() { return SubsystemSlot<TemplateStore>::Get(); }

SubsystemEntry TemplateStore::Subsystem() { return SubsystemSlot<TemplateStore>::Entry("templates"); }

TemplateStore::TemplateStore() : rootFolder("content/Templates") {}

// An unfinished build's objects belong to the world, which frees them itself.
TemplateStore::~TemplateStore() = default;

void TemplateStore::SetRoot(std::filesystem::path folder) {
    rootFolder = std::move(folder);
    // Cache keys are relative to the folder, so old entries would answer for files of the new one.
    // Builds under way hold their own share of their definition.
    cache.clear();
}

std::shared_ptr<const TemplateDef> TemplateStore::Load(std::string_view path) {
    std::string error;
    auto def = Load(path, error);
    if (!def) Log::Error(error);
    return def;
}

std::shared_ptr<const TemplateDef> TemplateStore::Load(std::string_view path, std::string& error) {
    // Only a successful compile is cached, so a path that failed is read again on the next call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string key(path);
    const std::filesystem::path file = rootFolder / (key + ".json");
    auto fail = [&](std::string message) -> std::shared_ptr<const TemplateDef> {
        error = std::move(message);
        lastErrorText = error;
        return nullptr;
    };
    if (key.empty()) return fail("template path is empty");
    // A template enters the cache only after it compiles, so a cycle has to be caught here: if A
    // nests B and B nests A, the inner load of A misses the cache but finds A in `loading`.
    if (loading.count(key)) return fail(file.string() + ": template '" + key + "' contains itself");
    std::string text;
    if (const FileRead::Result read = FileRead::Text(file, FileRead::DATA_LIMIT, text); !read.Ok()) {
        if (read.status == FileRead::Status::Missing)
            return fail("template '" + key + "' not found (no " + file.string() + ")");
        return fail(read.error);
    }

    loading.insert(key);
    auto def = TemplateCompiler::Compile(
        std::move(text), key, file.string(),
        [this](const std::string& nested, std::string& nestedError) { return Load(nested, nestedError); }, error);
    // Erased before the result is checked; otherwise a failed template would be reported as
    // containing itself on its next load.
    loading.erase(key);
    if (!def) return fail(error);
    cache[key] = def;
    return def;
}

void TemplateStore::Defer(std::function<void()> job) { jobs.push_back({Time::frameCount(), std::move(job)}); }

void TemplateStore::Poll() {
    TemplateStore& store = Get();
    // Jobs go before builds, so a build started by a due job can get its first pieces in this same
    // Poll. Pruning last keeps a Failed entry readable by the failure callback.
    store.RunDueJobs();
    store.RunBuilds();
    store.Prune();
}

void TemplateStore::StartBuild(InstanceHandle handle, std::unique_ptr<TemplateBuild> build,
                               std::function<void(GameObject*)> onDone,
                               std::function<void(const std::string& error)> onFailed) {
    builds.push_back({handle, std::move(build), std::move(onDone), std::move(onFailed)});
}

void TemplateStore::RunBuilds() {
    double spent = 0;
    bool stepped = false;
    // The budget is checked between pieces, so the last one may overshoot it. With a budget of 10
    // and pieces that each add 3 to the meter, the cost runs 4, 8, 12 and the loop stops after
    // three. Dropping a released build costs nothing.
    while (!builds.empty() && (!stepped || spent < budget)) {
        TemplateBuild& build = *builds.front().build;
        if (Status(builds.front().handle) != InstanceStatus::Pending) {
            // Released while being built: nothing of it ever woke.
            build.Cancel();
            builds.erase(builds.begin());
            continue;
        }
        const double before = workMeter ? workMeter() : 0;
        const TemplateBuild::State state = build.Step();
        const double after = workMeter ? workMeter() : 0;
        spent += 1 + std::max(0.0, after - before);
        stepped = true;
        if (state == TemplateBuild::State::Building) continue;
        // Taken off the list before its callbacks run, since they may start another build and so
        // change `builds`.
        Building finished = std::move(builds.front());
        builds.erase(builds.begin());
        Finish(std::move(finished));
    }
}

void TemplateStore::Finish(Building finished) {
    TemplateBuild& build = *finished.build;
    if (Status(finished.handle) != InstanceStatus::Pending) {
        // Released by a hook of its own wake.
        build.Cancel();
        return;
    }
    // The root can be null even after Done, if it went away during its own wake; that counts as a
    // failure too.
    GameObject* root = build.state() == TemplateBuild::State::Done ? build.root() : nullptr;
    if (!root) {
        MarkFailed(finished.handle);
        if (finished.onFailed) {
            finished.onFailed(build.error());
            return;
        }
        if (build.broken())
            Log::Error(build.error());
        else
            Log::Warning(build.error());
        return;
    }
    // Resolved before the callback, so `onDone` can already look the instance up by its handle.
    Resolve(finished.handle, root);
    if (!finished.onDone) return;
    try {
        finished.onDone(root);
    } catch (const std::exception& e) {
        Log::Error("completion of template '" + build.path() + "' failed: " + e.what());
    } catch (...) {
        Log::Error("completion of template '" + build.path() + "' failed");
    }
}

void TemplateStore::RunDueJobs() {
    const long long now = Time::frameCount();
    std::vector<Job> due;
    // The stable partition keeps due jobs in the order they were asked for. A job deferred in
    // frame 7 is not due in a Poll of frame 7, only from frame 8 on.
    auto split = std::stable_partition(jobs.begin(), jobs.end(), [now](const Job& j) { return j.frame < now; });
    due.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(split));
    jobs.erase(jobs.begin(), split);
    // Jobs queued by these callbacks carry this frame and wait for the next Poll.
    for (Job& job : due) job.run();
}

void TemplateStore::Prune() {
    std::erase_if(instances, [](const auto& item) {
        const Entry& e = item.second;
        return e.status == InstanceStatus::Failed || (e.status == InstanceStatus::Done && !Object::Find(e.root));
    });
}

InstanceHandle TemplateStore::Track(GameObject* root) {
    const InstanceHandle handle{nextSerial++};
    instances[handle.serial] = {InstanceStatus::Done, root ? root->id() : ObjectId{}};
    return handle;
}

InstanceHandle TemplateStore::NewPending() {
    const InstanceHandle handle{nextSerial++};
    instances[handle.serial] = {InstanceStatus::Pending, {}};
    return handle;
}

void TemplateStore::Resolve(InstanceHandle handle, GameObject* root) {
    auto it = instances.find(handle.serial);
    // A handle forgotten meanwhile stays forgotten; writing through operator[] would bring it
    // back.
    if (it == instances.end()) return;
    it->second = {InstanceStatus::Done, root->id()};
}

void TemplateStore::MarkFailed(InstanceHandle handle) {
    if (auto it = instances.find(handle.serial); it != instances.end()) it->second.status = InstanceStatus::Failed;
}

InstanceStatus TemplateStore::Status(InstanceHandle handle) const {
    auto it = instances.find(handle.serial);
    if (it == instances.end()) return InstanceStatus::None;
    // Between prunes a Done entry can outlive its object, so the object is looked up each time.
    if (it->second.status == InstanceStatus::Done && !Object::Find(it->second.root)) return InstanceStatus::None;
    return it->second.status;
}

GameObject* TemplateStore::Instance(InstanceHandle handle) const {
    auto it = instances.find(handle.serial);
    if (it == instances.end() || it->second.status != InstanceStatus::Done) return nullptr;
    auto* root = dynamic_cast<GameObject*>(Object::Find(it->second.root));
    return root && !root->isDestroying() ? root : nullptr;
}

bool TemplateStore::Forget(InstanceHandle handle, GameObject** instance) {
    *instance = Instance(handle);
    auto it = instances.find(handle.serial);
    if (it == instances.end()) return false;
    // True with a null `*instance` means a pending build was released; a failed entry, or one
    // whose root is gone or being destroyed, gives false.
    const bool live = it->second.status == InstanceStatus::Pending || *instance;
    instances.erase(it);
    // A build under way goes at once; its entry leaves the list in the next Poll, since this may
    // be called from one of its own pieces.
    for (Building& b : builds)
        if (b.handle == handle) b.build->Cancel();
    return live;
}

InstanceHandle TemplateStore::HandleOf(const GameObject* root) const {
    if (!root) return {};
    for (const auto& [serial, entry] : instances)
        if (entry.status == InstanceStatus::Done && entry.root == root->id()) return {serial};
    return {};
}

// `nextSerial` is left running, so a handle kept from before the reset cannot match a later
// instance.
void TemplateStore::Reset() {
    cache.clear();
    loading.clear();
    jobs.clear();
    builds.clear();
    instances.clear();
    lastErrorText.clear();
}

}  // namespace Engine
