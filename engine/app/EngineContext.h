#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/base/Subsystem.h"

namespace Engine {

// The one owner of the engine's subsystems: it creates them in dependency order and destroys them in
// reverse, so each may use those created before it while it lives and while it is torn down. The
// order is written once, in EngineContext.cpp: the clock and the pointer first, then the layer the
// application brings (drawing, interface, physics, content), then tasks, tweens and the object world,
// whose objects use everything below them. Adding a subsystem is one line in one of those lists.
//
// The application owns one context for its life. Tests of the core own none: ResetEngineState
// gives them a blank core between cases.
class EngineContext {
public:
    explicit EngineContext(std::span<const SubsystemEntry> applicationLayer = {});
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The names of the subsystems in the order they are created.
    std::vector<std::string> Order() const;

private:
    std::vector<SubsystemEntry> subsystems;
};

// Returns the engine core to a blank state: destroys the object world, tweens, tasks, input and time in
// that order and creates them again.
void ResetEngineState();

}  // namespace Engine
