#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Subsystem.h"
#include "engine/base/Math.h"
#include "engine/object/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Transform;
class Component;

enum class LoopType { Restart, Yoyo };
// Fast: the shortest way round; FastBeyond360: exactly to the values given, whole turns included.
enum class RotateMode { Fast, FastBeyond360 };

// A started tween, addressed by value. Every call on a finished or killed tween does nothing, so a
// handle can be kept and used long after its tween is gone.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t s) : serial(s) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // loops = -1: for ever. A yo-yo loop counts each way as one loop.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    // true: runs on real time, through pauses of the game.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Ties the tween's life to an object: it dies silently with it and Tween::Kill(object) stops it.
    TweenHandle& SetTarget(Object* target);

    // Called once when the tween ends for whatever reason: completed (true, after OnComplete), or
    // killed or dropped because its target is gone (false). Several may be added; awaiting a tween
    // (Wait::Finished) builds on this.
    TweenHandle& OnEnd(std::function<void(bool completed)> callback);

    // Stops it where it is, or, with complete, jumps to the end and calls its completion.
    void Kill(bool complete = false);
    bool IsActive() const;
    std::uint64_t id() const { return serial; }

private:
    std::uint64_t serial = 0;
};

// Tweens on game time (or real time on request), stepped once a frame after the tasks.
class Tween {
public:
    template <class T>
    static TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds);
    // Calls onValue with a value going from `from` to `to`.
    static TweenHandle Float(float from, float to, float seconds, std::function<void(float)> onValue);
    // Calls back after a delay (a tween with nothing to animate).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    static TweenHandle LocalMove(Transform* target, Vec3 end, float seconds);
    static TweenHandle LocalMoveX(Transform* target, float end, float seconds);
    static TweenHandle LocalMoveY(Transform* target, float end, float seconds);
    static TweenHandle Move(Transform* target, Vec3 end, float seconds);
    static TweenHandle Scale(Transform* target, Vec3 end, float seconds);
    static TweenHandle Scale(Transform* target, float end, float seconds);
    static TweenHandle LocalRotate(Transform* target, Vec3 end, float seconds, RotateMode mode = RotateMode::Fast);
    static TweenHandle Rotate(Transform* target, Vec3 end, float seconds, RotateMode mode = RotateMode::Fast);

    // Interface and sprite helpers: any component with anchoredPosition()/SetAnchoredPosition(),
    // color()/SetColor(), alpha()/SetAlpha() or value()/SetValue().
    template <class R>
    static TweenHandle AnchorPos(R* target, Vec2 end, float seconds);
    template <class G>
    static TweenHandle ColorTo(G* target, Color end, float seconds);
    template <class G>
    static TweenHandle Fade(G* target, float endAlpha, float seconds);
    template <class S>
    static TweenHandle Value(S* target, float end, float seconds);

    // Stops every tween whose target is `target` or, for a game object, any of its components.
    // Returns how many were stopped.
    static int Kill(Object* target, bool complete = false);
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    // Frame phase.
    static void Update();

    static SubsystemEntry Subsystem();
    static void Clear();
    static std::size_t ActiveCount();

    // The common core the typed helpers build on: `begin` runs when the delay is over (it reads
    // start values), `apply` receives the eased progress.
    static TweenHandle Create(float seconds, Object* target, std::function<void()> begin,
                              std::function<void(float)> apply);
};

template <class T>
TweenHandle Tween::To(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds) {
    auto start = std::make_shared<T>();
    return Create(
        seconds, nullptr, [getter, start] { *start = getter(); },
        [setter, start, end](float e) { setter(*start + (end - *start) * e); });
}

template <class R>
TweenHandle Tween::AnchorPos(R* target, Vec2 end, float seconds) {
    auto start = std::make_shared<Vec2>();
    Ref<R> ref(target);
    return Create(
        seconds, target,
        [ref, start] {
            if (R* t = ref.Get()) *start = t->anchoredPosition();
        },
        [ref, start, end](float e) {
            if (R* t = ref.Get()) t->SetAnchoredPosition(Lerp(*start, end, e));
        });
}

template <class G>
TweenHandle Tween::ColorTo(G* target, Color end, float seconds) {
    auto start = std::make_shared<Color>();
    Ref<G> ref(target);
    return Create(
        seconds, target,
        [ref, start] {
            if (G* t = ref.Get()) *start = t->color();
        },
        [ref, start, end](float e) {
            if (G* t = ref.Get()) t->SetColor(Lerp(*start, end, e));
        });
}

template <class G>
TweenHandle Tween::Fade(G* target, float endAlpha, float seconds) {
    auto start = std::make_shared<float>();
    Ref<G> ref(target);
    if constexpr (requires(G g) { g.color(); }) {
        return Create(
            seconds, target,
            [ref, start] {
                if (G* t = ref.Get()) *start = t->color().a;
            },
            [ref, start, endAlpha](float e) {
                if (G* t = ref.Get()) {
                    Color c = t->color();
                    c.a = Lerp(*start, endAlpha, e);
                    t->SetColor(c);
                }
            });
    } else {
        return Create(
            seconds, target,
            [ref, start] {
                if (G* t = ref.Get()) *start = t->alpha();
            },
            [ref, start, endAlpha](float e) {
                if (G* t = ref.Get()) t->SetAlpha(Lerp(*start, endAlpha, e));
            });
    }
}

template <class S>
TweenHandle Tween::Value(S* target, float end, float seconds) {
    auto start = std::make_shared<float>();
    Ref<S> ref(target);
    return Create(
        seconds, target,
        [ref, start] {
            if (S* t = ref.Get()) *start = t->value();
        },
        [ref, start, end](float e) {
            if (S* t = ref.Get()) t->SetValue(Lerp(*start, end, e));
        });
}

}  // namespace Engine
