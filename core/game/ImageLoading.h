#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
class UIImage;
}  // namespace Engine

// The tasks behind GameController's image loaders. A picture that cannot be had leaves its target
// as it was and its call-back uncalled, with one log line naming the path; a failure while showing
// the picture or inside the call-back is swallowed, so one broken screen cannot stop the frame.
class ImageLoading final {
public:
    using CallBack = std::function<void()>;

    ImageLoading() = delete;

    // Reads `relativePath` from the streaming-assets folder (arrives in a later frame), decodes it
    // and shows the whole picture, pivot centred, 100 pixels per unit; then runs the call-back.
    static Engine::Task StreamingAssetsCorou(Engine::Ref<Engine::UIImage> target, std::string relativePath,
                                             CallBack callBack);
    static Engine::Task StreamingAssetsCorou(Engine::Ref<Engine::SpriteRenderer> target, std::string relativePath,
                                             CallBack callBack);
    // The same picture handed back rather than shown (null when it cannot be had, logged), for a
    // caller that must see whether it still wants it before it touches what is on screen.
    static Engine::TaskOf<std::shared_ptr<Engine::Sprite>> StreamingSpriteCorou(std::string relativePath);
    // Loads the picture `resourcePath` (no extension) of the resource store in a later frame, shows
    // it when the target is still there, then runs the call-back.
    static Engine::Task ResourcesCorou(Engine::Ref<Engine::UIImage> target, std::string resourcePath,
                                       CallBack callBack);
    static Engine::Task ResourcesCorou(Engine::Ref<Engine::SpriteRenderer> target, std::string resourcePath,
                                       CallBack callBack);

    // The whole picture in the PNG or JPEG file at `absolutePath`, pivot centred; null (logged) when
    // it cannot be read. Not cached: screenshots are rewritten under the same name.
    static std::shared_ptr<Engine::Sprite> SpriteFromFile(const std::string& absolutePath);
    // As above, without the log line: `error` says why there is no picture.
    static std::shared_ptr<Engine::Sprite> SpriteFromFile(const std::string& absolutePath, std::string& error);
};
