#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Scenes by build index. A scene is a template whose root names the scene and whose children
// become the scene's root objects. Loading one replaces every object of the active scene; objects
// moved to the persistent scene (World::DontDestroyOnLoad) stay.
class SceneLoader {
public:
    // Index -> template path. The settings give it; the default is {"Scenes/Loading", "Scenes/Game"}.
    static void SetBuildList(std::vector<std::string> templatePaths);
    static const std::vector<std::string>& buildList();

    // Loads the scene over later frames (TemplateStore::Poll: built a piece at a time beside the
    // current one, which is replaced in the frame it is whole) and then calls `onLoaded`. An index
    // outside the build list returns false at once; a broken scene template keeps the current scene,
    // never calls `onLoaded` and hands its one-line error (naming the file) to `onFailed`, or logs
    // it when there is no `onFailed`.
    static bool LoadSceneAsync(int buildIndex, std::function<void()> onLoaded = {},
                               std::function<void(const std::string&)> onFailed = {});
    // Loads it now: for the application's first scene. Never call it from a behaviour of the
    // active scene, which it destroys. Errors are logged, or handed back in `error`.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(int buildIndex, std::string& error);
    // Loads requested and not yet done.
    static int pendingLoads();
};

}  // namespace Engine
