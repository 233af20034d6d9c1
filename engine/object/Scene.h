#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// The roots of one loaded scene. The world keeps the active scene and a second, persistent one for
// objects that survive scene loads.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return rootList; }
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    std::string sceneName;
    int index;
    std::vector<std::unique_ptr<GameObject>> rootList;
};

}  // namespace Engine
