#pragma once
#include <functional>

#include "engine/base/Subsystem.h"

namespace Engine {

class GameObject;

// The back key (Escape on the desktop, the back button on phones) and Enter, given to whatever is on
// top. A popup, an advertisement or a screen raises itself when it is shown; the key goes to the owner
// raised last that is still active in the hierarchy, so closing a popup hands the key back to the
// screen under it without anyone having to lower anything. Nothing raised, nothing happens: a
// station's play never reacts to the key. Main thread only.
class BackKey {
public:
    using Action = std::function<void()>;
    enum class Key { Back, Confirm };

    // Puts `owner` on top; raising it again moves it back on top with the new actions. `onConfirm`
    // (Enter) may be empty: the key then does nothing while this owner is on top.
    static void Raise(GameObject* owner, Action onBack, Action onConfirm = {});
    static void Lower(const GameObject* owner);
    // The owner on top answers; false when there was none.
    static bool Press(Key key);
    // From the window's key events, answered in Process (the interface step, after the pointer's).
    static void Queue(Key key);
    static void Process();

    static SubsystemEntry Subsystem();
    static void Reset();
};

}  // namespace Engine
