/*
 * Loads templates from JSON files under a root folder, compiles and shares them, queues work for
 * later frames and records what each instantiation handle stands for. Load goes from cache to file
 * to compiler, and the compiler gets a callback into Load for nested templates. Deferred jobs run
 * from Poll, which then prunes the instance table. A handle starts Pending through NewPending or
 * Done through Track, and Resolve or MarkFailed settles a pending one. Entries hold an object id,
 * so whether an instance still exists is looked up anew at each question.
 */
#include "engine/template/TemplateStore.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/FileRead.h"
#include "engine/template/TemplateCompiler.h"
#include "engine/time/Time.h"

namespace Engine {

TemplateStore& TemplateStore::Get() { return SubsystemSlot<TemplateStore>::Get(); }

SubsystemEntry TemplateStore::Subsystem() { return SubsystemSlot<TemplateStore>::Entry("templates"); }

TemplateStore::TemplateStore() : rootFolder("content/Templates") {}

void TemplateStore::SetRoot(std::filesystem::path folder) {
    rootFolder = std::move(folder);
    // Cache keys are paths relative to the root, so the same key may name another file under the
    // new folder.
    cache.clear();
}

std::shared_ptr<const TemplateDef> TemplateStore::Load(std::string_view path) {
    std::string error;
    // Nested loads use the overload with the error parameter, so a failure deep inside is logged
    // once, here.
    auto def = Load(path, error);
    if (!def) Log::Error(error);
    return def;
}

std::shared_ptr<const TemplateDef> TemplateStore::Load(std::string_view path, std::string& error) {
    // A hit leaves `error` as it was; callers must test the returned pointer, not the text.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string key(path);
    const std::filesystem::path file = rootFolder / (key + ".json");
    auto fail = [&](std::string message) -> std::shared_ptr<const TemplateDef> {
        error = std::move(message);
        lastErrorText = error;
        return nullptr;
    };
    if (key.empty()) return fail("template path is empty");
    if (loading.count(key)) return fail(file.string() + ": template '" + key + "' contains itself");
    std::string text;
    if (const FileRead::Result read = FileRead::Text(file, FileRead::DATA_LIMIT, text); !read.Ok()) {
        if (read.status == FileRead::Status::Missing)
            return fail("template '" + key + "' not found (no " + file.string() + ")");
        return fail(read.error);
    }

    // The key stays in `loading` only while its compile runs. If A contains B and B contains A,
    // the third Load finds A still listed and fails instead of recursing without end.
    loading.insert(key);
    auto def = TemplateCompiler::Compile(
        std::move(text), key, file.string(),
        [this](const std::string& nested, std::string& nestedError) { return Load(nested, nestedError); }, error);
    loading.erase(key);
    // Failures are not cached, so the next Load reads the file again.
    if (!def) return fail(error);
    cache[key] = def;
    return def;
}

void TemplateStore::Defer(std::function<void()> job) { jobs.push_back({Time::frameCount(), std::move(job)}); }

void TemplateStore::Poll() { Get().RunDueJobs(); }

void TemplateStore::RunDueJobs() {
    const long long now = Time::frameCount();
    std::vector<Job> due;
    // A job deferred in frame 10 is due from frame 11 on. The stable partition keeps the order
    // asked, and due jobs leave the queue before any runs because a callback may call Defer and
    // grow `jobs`.
    auto split = std::stable_partition(jobs.begin(), jobs.end(), [now](const Job& j) { return j.frame < now; });
    due.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(split));
    jobs.erase(jobs.begin(), split);
    // Jobs queued by these callbacks carry this frame and wait for the next Poll.
    for (Job& job : due) job.run();
    Prune();
}

void TemplateStore::Prune() {
    // Pending entries stay however long they take. A failed one goes at the next Poll, after which
    // Status answers None rather than Failed.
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
    // A handle forgotten while pending is not brought back. Unlike Track, this needs a non-null
    // root.
    if (it == instances.end()) return;
    it->second = {InstanceStatus::Done, root->id()};
}

void TemplateStore::MarkFailed(InstanceHandle handle) {
    if (auto it = instances.find(handle.serial); it != instances.end()) it->second.status = InstanceStatus::Failed;
}

InstanceStatus TemplateStore::Status(InstanceHandle handle) const {
    auto it = instances.find(handle.serial);
    if (it == instances.end()) return InstanceStatus::None;
    if (it->second.status == InstanceStatus::Done && !Object::Find(it->second.root)) return InstanceStatus::None;
    return it->second.status;
}

GameObject* TemplateStore::Instance(InstanceHandle handle) const {
    auto it = instances.find(handle.serial);
    if (it == instances.end() || it->second.status != InstanceStatus::Done) return nullptr;
    auto* root = dynamic_cast<GameObject*>(Object::Find(it->second.root));
    // A root already being destroyed can still be found by id, but is not handed out.
    return root && !root->isDestroying() ? root : nullptr;
}

bool TemplateStore::Forget(InstanceHandle handle, GameObject** instance) {
    *instance = Instance(handle);
    auto it = instances.find(handle.serial);
    if (it == instances.end()) return false;
    // A pending handle counts as live although `*instance` is null, so the caller can tell a
    // cancelled request from an unknown handle.
    const bool live = it->second.status == InstanceStatus::Pending || *instance;
    instances.erase(it);
    return live;
}

InstanceHandle TemplateStore::HandleOf(const GameObject* root) const {
    if (!root) return {};
    for (const auto& [serial, entry] : instances)
        if (entry.status == InstanceStatus::Done && entry.root == root->id()) return {serial};
    return {};
}

void TemplateStore::Reset() {
    // The root folder and `nextSerial` are kept; because serials go on rising, a handle from
    // before the reset cannot match a later instance.
    cache.clear();
    loading.clear();
    jobs.clear();
    instances.clear();
    lastErrorText.clear();
}

}  // namespace Engine
