/*
 * Drives values over time: Create stores a TweenCore in TweenWorld and returns a handle holding
 * its serial, which the handle's methods look up again when called. Update steps the tweens once a
 * frame: the delay runs out, begin reads the start values, apply receives the eased progress, and
 * the end callbacks follow. An ended tween is only marked finished; Compact frees it once no loop
 * is walking the list, because callbacks can make or kill tweens meanwhile.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

struct TweenCore {
    std::uint64_t serial = 0;
    ObjectId target;        // the object animated (a component, usually)
    ObjectId targetObject;  // the game object that target belongs to
    float duration = 0;
    float delay = 0;
    float elapsed = 0;  // time into the current loop
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    bool unscaled = false;
    bool begun = false;
    bool finished = false;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::vector<std::function<void(bool)>> onEnd;
};

}  // namespace

// Every running tween; the engine context owns it.
struct TweenWorld {
    std::vector<std::unique_ptr<TweenCore>> tweens;
    std::unordered_map<std::uint64_t, TweenCore*> bySerial;
    // Starts at 1, so the serial 0 of a default handle matches no tween.
    std::uint64_t nextSerial = 1;
    Ease defaultEase = Ease::OutQuad;
    // Depth of the loops walking tweens, a count because Tween::Kill can run inside Update; above
    // 0 nothing is taken out of the list.
    int updating = 0;
};

SubsystemEntry Tween::Subsystem() { return SubsystemSlot<TweenWorld>::Entry("tweens"); }

namespace {

TweenWorld& World() { return SubsystemSlot<TweenWorld>::Get(); }

TweenCore* Lookup(std::uint64_t serial) {
    auto& w = World();
    auto it = w.bySerial.find(serial);
    return it == w.bySerial.end() || it->second->finished ? nullptr : it->second;
}

bool TargetGone(const TweenCore& t) { return !t.target.IsNone() && Object::Find(t.target) == nullptr; }

void ApplyProgress(TweenCore& t, float loopProgress, bool backwards) {
    if (!t.apply) return;
    // Flipped before easing, so the way back retraces the way out: at 0.25 of the return leg the
    // ease is read at 0.75.
    const float p = backwards ? 1.0f - loopProgress : loopProgress;
    t.apply(EvaluateEase(t.ease, p));
}

void Begin(TweenCore& t) {
    if (t.begun) return;
    t.begun = true;
    if (t.begin) t.begin();
}

// Where a finished tween rests: the end, or for an even number of yo-yo legs, the start.
void ApplyEnd(TweenCore& t) {
    // Two yo-yo legs go out and back, so loops 2 rests at progress 0 and loops 3 at 1; an endless
    // one (-1) rests at the end.
    const bool backwards = t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0;
    ApplyProgress(t, 1.0f, backwards);
}

// Whoever waits for the end hears it once, whether the tween completed, was killed or lost its target.
void Ended(TweenCore& t, bool completed) {
    // Taken out first, so a second Ended, such as Remove after Complete, finds nothing left to
    // call.
    auto callbacks = std::move(t.onEnd);
    t.onEnd.clear();
    for (auto& callback : callbacks)
        if (callback) callback(completed);
}

void Complete(TweenCore& t) {
    // Marked before the callbacks, so inside them the handle is already inactive and its calls do
    // nothing.
    t.finished = true;
    if (t.onComplete) {
        auto callback = std::move(t.onComplete);
        callback();
    }
    Ended(t, true);
}

// Steps one tween; the time a finished loop does not use runs on into the next one.
void Step(TweenCore& t, float dt) {
    if (t.delay > 0) {
        t.delay -= dt;
        if (t.delay > 0) return;
        // The part of the frame left after the delay counts: delay 0.1 with dt 0.25 gives -0.15,
        // so the tween moves on by 0.15.
        dt = -t.delay;
        t.delay = 0;
    }
    Begin(t);
    // The begin function may have killed the tween.
    if (t.finished) return;
    // No length means done at the first step, whatever loops says; with duration 0 and endless
    // loops the while below would never use up the time.
    if (t.duration <= 0) {
        ApplyEnd(t);
        if (t.onUpdate) t.onUpdate();
        Complete(t);
        return;
    }
    t.elapsed += dt;
    // One long frame can finish several loops. Duration 0.5 and elapsed 0.7 count one loop and
    // leave 0.2, progress 0.4, which a yo-yo turns into 0.6.
    while (t.elapsed >= t.duration) {
        ++t.completedLoops;
        if (t.loops >= 0 && t.completedLoops >= t.loops) {
            ApplyEnd(t);
            if (t.onUpdate) t.onUpdate();
            Complete(t);
            return;
        }
        t.elapsed -= t.duration;
    }
    const bool backwards = t.loopType == LoopType::Yoyo && (t.completedLoops % 2 == 1);
    ApplyProgress(t, t.elapsed / t.duration, backwards);
    if (t.onUpdate) t.onUpdate();
}

// Drops the serial at once but leaves the core in the list for Compact. OnEnd hears false unless
// Complete has already used up the callbacks.
void Remove(TweenCore& t) {
    t.finished = true;
    World().bySerial.erase(t.serial);
    Ended(t, false);
}

// Does nothing while a loop walks the list by index: erasing would shift the entries and destroy
// the core being stepped.
void Compact() {
    auto& w = World();
    if (w.updating > 0) return;
    std::erase_if(w.tweens, [&w](const std::unique_ptr<TweenCore>& t) {
        if (!t->finished) return false;
        w.bySerial.erase(t->serial);
        return true;
    });
}

// Moves the end to the turn nearest the start: from 350 to 10 the difference of -340 wraps to 20,
// so the tween runs to 370.
float NormaliseRotation(float start, float end) { return start + WrapAngle(end - start); }

Vec3 FastRotationEnd(Vec3 start, Vec3 end) {
    return {NormaliseRotation(start.x, end.x), NormaliseRotation(start.y, end.y), NormaliseRotation(start.z, end.z)};
}

}  // namespace

namespace {
void AssignTarget(TweenCore& t, Object* target);
}

// Nothing runs here; begin and apply wait for Update. The default ease is copied now, so changing
// it later leaves this tween alone.
TweenHandle Tween::Create(float seconds, Object* target, std::function<void()> begin,
                          std::function<void(float)> apply) {
    auto& w = World();
    auto core = std::make_unique<TweenCore>();
    core->serial = w.nextSerial++;
    core->duration = seconds;
    core->ease = w.defaultEase;
    core->begin = std::move(begin);
    core->apply = std::move(apply);
    TweenHandle handle(core->serial);
    if (target) AssignTarget(*core, target);
    w.bySerial[core->serial] = core.get();
    w.tweens.push_back(std::move(core));
    return handle;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenCore* t = Lookup(serial)) t->ease = ease == Ease::Default ? World().defaultEase : ease;
    return *this;
}

// Step looks at the delay first, so setting one on a tween under way pauses it; begin does not run
// again.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenCore* t = Lookup(serial)) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenCore* t = Lookup(serial)) {
        // A negative count means endless, and 0 becomes 1.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenCore* t = Lookup(serial)) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenCore* t = Lookup(serial)) t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnEnd(std::function<void(bool completed)> callback) {
    if (TweenCore* t = Lookup(serial)) t->onEnd.push_back(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenCore* t = Lookup(serial)) t->unscaled = unscaled;
    return *this;
}

namespace {
// Rewrites both ids, so null unties the tween. A component's game object is noted too, for
// Tween::Kill on that object.
void AssignTarget(TweenCore& t, Object* target) {
    t.target = target ? target->id() : ObjectId{};
    t.targetObject = {};
    if (auto* c = dynamic_cast<Component*>(target); c && c->gameObject()) t.targetObject = c->gameObject()->id();
    if (auto* go = dynamic_cast<GameObject*>(target)) t.targetObject = go->id();
}

}  // namespace

TweenHandle& TweenHandle::SetTarget(Object* target) {
    if (TweenCore* t = Lookup(serial)) AssignTarget(*t, target);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    TweenCore* t = Lookup(serial);
    if (!t) return;
    if (complete) {
        // A tween killed during its delay has not read its start yet, and an even yo-yo comes to
        // rest there.
        Begin(*t);
        ApplyEnd(*t);
        Complete(*t);
    }
    Remove(*t);
    Compact();
}

bool TweenHandle::IsActive() const { return Lookup(serial) != nullptr; }

TweenHandle Tween::Float(float from, float to, float seconds, std::function<void(float)> onValue) {
    return Create(seconds, nullptr, nullptr, [from, to, onValue = std::move(onValue)](float e) {
        if (onValue) onValue(Lerp(from, to, e));
    });
}

// The wait is the tween's duration. Zero seconds still waits for an Update to call back; a plain
// Kill drops the call, Kill(true) makes it early.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback) {
    return Create(seconds, nullptr, nullptr, nullptr).SetEase(Ease::Linear).OnComplete(std::move(callback));
}

namespace {
// The start is read after the delay, from wherever the transform is then, and shared with apply.
// Ref is asked at each use, since SetTarget can tie the tween to another object and the transform
// may go first.
template <class Get, class Set>
TweenHandle TransformTween(Transform* target, float seconds, Get get, Set set, Vec3 end, bool fastRotation = false) {
    auto start = std::make_shared<Vec3>();
    auto finish = std::make_shared<Vec3>(end);
    Ref<Transform> ref(target);
    return Tween::Create(
        seconds, target,
        [ref, start, finish, get, fastRotation] {
            if (Transform* t = ref.Get()) {
                *start = get(*t);
                if (fastRotation) *finish = FastRotationEnd(*start, *finish);
            }
        },
        [ref, start, finish, set](float e) {
            if (Transform* t = ref.Get()) set(*t, Lerp(*start, *finish, e));
        });
}
}  // namespace

TweenHandle Tween::LocalMove(Transform* target, Vec3 end, float seconds) {
    return TransformTween(
        target, seconds, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }, end);
}

TweenHandle Tween::LocalMoveX(Transform* target, float end, float seconds) {
    auto start = std::make_shared<float>();
    Ref<Transform> ref(target);
    return Create(
        seconds, target,
        [ref, start] {
            if (Transform* t = ref.Get()) *start = t->localPosition().x;
        },
        [ref, start, end](float e) {
            if (Transform* t = ref.Get()) {
                // Reads the position afresh and changes x alone, so a LocalMoveY or other code can
                // move the rest at the same time.
                Vec3 p = t->localPosition();
                p.x = Lerp(*start, end, e);
                t->SetLocalPosition(p);
            }
        });
}

TweenHandle Tween::LocalMoveY(Transform* target, float end, float seconds) {
    auto start = std::make_shared<float>();
    Ref<Transform> ref(target);
    return Create(
        seconds, target,
        [ref, start] {
            if (Transform* t = ref.Get()) *start = t->localPosition().y;
        },
        [ref, start, end](float e) {
            if (Transform* t = ref.Get()) {
                Vec3 p = t->localPosition();
                p.y = Lerp(*start, end, e);
                t->SetLocalPosition(p);
            }
        });
}

TweenHandle Tween::Move(Transform* target, Vec3 end, float seconds) {
    return TransformTween(
        target, seconds, [](Transform& t) { return t.position(); }, [](Transform& t, Vec3 v) { t.SetPosition(v); },
        end);
}

TweenHandle Tween::Scale(Transform* target, Vec3 end, float seconds) {
    return TransformTween(
        target, seconds, [](Transform& t) { return t.localScale(); }, [](Transform& t, Vec3 v) { t.SetLocalScale(v); },
        end);
}

TweenHandle Tween::Scale(Transform* target, float end, float seconds) {
    return Scale(target, Vec3{end, end, end}, seconds);
}

// Fast shifts the end close to the start; FastBeyond360 keeps it, so 0 to 720 makes two turns.
TweenHandle Tween::LocalRotate(Transform* target, Vec3 end, float seconds, RotateMode mode) {
    return TransformTween(
        target, seconds, [](Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }, end, mode == RotateMode::Fast);
}

TweenHandle Tween::Rotate(Transform* target, Vec3 end, float seconds, RotateMode mode) {
    return TransformTween(
        target, seconds, [](Transform& t) { return t.eulerAngles(); },
        [](Transform& t, Vec3 v) { t.SetEulerAngles(v); }, end, mode == RotateMode::Fast);
}

int Tween::Kill(Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->id();
    const bool isGameObject = dynamic_cast<GameObject*>(target) != nullptr;
    auto& w = World();
    int killed = 0;
    ++w.updating;
    // The size is read anew each round, so tweens that callbacks make for the same target are
    // killed as well.
    for (std::size_t i = 0; i < w.tweens.size(); ++i) {
        TweenCore& t = *w.tweens[i];
        if (t.finished) continue;
        if (t.target == id || (isGameObject && t.targetObject == id)) {
            if (complete) {
                Begin(t);
                ApplyEnd(t);
                Complete(t);
            }
            Remove(t);
            ++killed;
        }
    }
    --w.updating;
    Compact();
    return killed;
}

void Tween::SetDefaultEase(Ease ease) { World().defaultEase = ease == Ease::Default ? Ease::OutQuad : ease; }
Ease Tween::DefaultEase() { return World().defaultEase; }

void Tween::Update() {
    auto& w = World();
    ++w.updating;
    const std::size_t count = w.tweens.size();  // tweens made by callbacks start next frame
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& t = *w.tweens[i];
        if (t.finished) continue;
        if (TargetGone(t)) {
            Remove(t);
            continue;
        }
        Step(t, t.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    --w.updating;
    Compact();
}

// Ends every tween without running callbacks. Inside Update or Kill it only marks them, and the
// Compact after that loop frees them.
void Tween::Clear() {
    auto& w = World();
    for (auto& t : w.tweens) t->finished = true;
    if (w.updating == 0) {
        w.tweens.clear();
        w.bySerial.clear();
    }
}

std::size_t Tween::ActiveCount() {
    const auto& w = World();
    return static_cast<std::size_t>(
        std::count_if(w.tweens.begin(), w.tweens.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace Engine
