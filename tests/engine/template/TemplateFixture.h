/*
 * Supplies the components, the font loader and the fixture that the template tests share. SetUp
 * registers the components and points the template store at a temporary folder; a test then puts
 * JSON there with Write and instantiates it by the same relative path. The registrations mix
 * setters, plain members, object references and loaded resources, so JSON values reach a component
 * by several routes. World, template store and time outlive a single test, which is why they are
 * reset around it.
 */
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateStore.h"
#include "engine/time/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace EngineTest {

enum class Align { Left, Center, Right };

// Stand-ins for the widgets other modules register: every kind of field, set every way.
class Label : public Engine::Component {
public:
    void SetText(const std::string& value) { text = value; }
    void SetVisible(bool value) { visible = value; }
    std::string text;
    int size = 0;
    float spacing = 0;
    Engine::Vec2 offset;
    Engine::Color tint;
    Align align = Align::Left;
    bool visible = true;
    std::string font;  // a resource: "loaded:<path>"
};

class Panel : public Engine::Behaviour {
public:
    Label* title = nullptr;
    Engine::GameObject* closeButton = nullptr;
    std::vector<Label*> items;
    Engine::Ref<Engine::Transform> anchor;
    std::vector<std::string> icons;
    // What Awake saw: the references must already be wired.
    bool awakeSawTitle = false;
    std::string titleTextAtAwake;

protected:
    // Takes a copy of what it sees, because a test that looked at title afterwards could not tell
    // whether it was wired before or after Awake. With a null title the text stays empty.
    void Awake() override {
        awakeSawTitle = title != nullptr;
        if (title) titleTextAtAwake = title->text;
    }
};

// Registered below as "RectTransform"; it keeps the anchored position so a test can compare it
// with the template's value.
class TestRect : public Engine::Transform {
public:
    bool IsRectTransform() const override { return true; }
    void SetAnchoredPosition(Engine::Vec2 value) { anchored = value; }
    Engine::Vec2 anchored;
};

// Searching backwards from position 0 makes this a prefix test: "missing/b" gives no value, while
// "Icons/a" gives "loaded:Icons/a".
inline std::optional<std::string> LoadFont(const std::string& path) {
    if (path.rfind("missing", 0) == 0) return std::nullopt;
    return "loaded:" + path;
}

// Runs before each test, so the same names are registered repeatedly within one process.
inline void RegisterTestComponents() {
    using Engine::ComponentRegistry;
    // These are the names a template may write for an Align value; the error for an unknown one
    // lists them in this order.
    ComponentRegistry::RegisterEnum<Align>("Align",
                                           {{"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    ComponentRegistry::Register<Label>("Label")
        .Field("text", &Label::SetText)
        .Field("visible", &Label::SetVisible)
        .Field("size", &Label::size)
        .Field("spacing", &Label::spacing)
        .Field("offset", &Label::offset)
        .Field("tint", &Label::tint)
        .Field("align", &Label::align)
        .Resource("font", &Label::font, LoadFont);
    ComponentRegistry::Register<Panel>("Panel")
        .Field("title", &Panel::title)
        .Field("closeButton", &Panel::closeButton)
        .Field("items", &Panel::items)
        .Field("anchor", &Panel::anchor)
        .Resource("icons", &Panel::icons, LoadFont);
    // Inheriting lets a "rectTransform" block use the plain transform's fields too: the popup
    // template sets "localScale" beside "anchoredPosition".
    ComponentRegistry::RegisterTransform<TestRect>("RectTransform")
        .Inherit("Transform")
        .Field("anchoredPosition", &TestRect::SetAnchoredPosition);
}

// The template tests read the log through the shared capture.
using Testing::LogCapture;

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Engine::Time::Reset();
        Engine::TemplateStore::Get().Reset();
        // Comes after the Reset, so the folder holds whatever the Reset clears.
        Engine::TemplateStore::Get().SetRoot(folder.path);
    }
    void TearDown() override {
        Engine::World::Get().Reset();
        Engine::TemplateStore::Get().Reset();
        Engine::Time::Reset();
    }

    // Writes <root>/<path>.json and returns the file's name.
    std::string Write(const std::string& path, const std::string& json) {
        return folder.Write(path + ".json", json).string();
    }

    // One frame as far as templates care: the new frame begins, due work arrives, the frame ends.
    static void NextFrame() {
        Engine::Time::BeginFrame(1.0f / 60.0f);
        Engine::TemplateStore::Poll();
        Engine::World::Get().FlushDestroys();
    }

    static std::size_t SceneRootCount() { return Engine::World::Get().activeScene().roots().size(); }

    // As a member it exists before SetUp runs and is destroyed after TearDown, so the path is
    // valid in both.
    Testing::TempFolder folder{"templates"};
};

}  // namespace EngineTest
