#pragma once
#include "engine/object/Component.h"
#include "engine/task/TaskScheduler.h"

namespace Engine {

class Collider2D;

// A component with per-frame hooks and tasks. Its tasks run only while it is active and enabled:
// disabling the behaviour or deactivating its object stops them, and they never outlive it.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();

    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}

private:
    friend class World;
    void AfterDisable() override;
    bool started = false;
};

}  // namespace Engine
