#pragma once
#include "engine/object/Behaviour.h"

namespace CoreUI {

// What the screen orchestration needs of the loading screen, which is built on top of it (the
// start-up folder's LoadingScreenUI): raise it, ask it to hide, and read whether start-up is still
// under way. UIManager keeps it in its `loading` field.
class LoadingScreenBase : public Engine::Behaviour {
public:
    // True from Show until the hide begins: the game-wide sign that start-up has not finished.
    bool isLoading = false;

    virtual void Show() = 0;
    virtual void HideImmediately(bool waitMinTime) = 0;
};

}  // namespace CoreUI
