/*
 * Ties tasks to a behaviour's active state and lifetime: they start under its object id, and
 * disabling or destroying it stops those under that id.
 */
#include "engine/object/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace Engine {

Behaviour::Behaviour() { World::Get().Register(this); }

// Runs before the Object base gives up the slot, so id() still names this behaviour's tasks.
Behaviour::~Behaviour() {
    StopAllTasks();
    World::Get().Unregister(this);
}

TaskHandle Behaviour::StartTask(Task task) {
    // Like a hidden screen, an inactive behaviour starts nothing.
    if (!isActiveAndEnabled()) {
        Log::Warning("task not started: " + name() + " is inactive");
        return {};
    }
    return TaskScheduler::Get().Start(std::move(task), id());
}

void Behaviour::StopTask(TaskHandle handle) { TaskScheduler::Get().Stop(handle); }

void Behaviour::StopAllTasks() { TaskScheduler::Get().StopAll(id()); }

void Behaviour::AfterDisable() { StopAllTasks(); }

}  // namespace Engine
