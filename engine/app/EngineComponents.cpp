/*
 * Gives ComponentRegistry a name for each component type and enum listed here, together with the
 * way each named field is set on an object. Plain fields are bound to a setter or a public data
 * member, Resource fields add a loader that takes a path, and FieldFn covers what needs a
 * conversion or an extra argument. RegisterEngineComponents is the one entry point; it runs the
 * groups below once, with the shared enums first. The names in quotes are separate from the C++
 * names, so renaming a class or a setter leaves them as they are.
 */
#include "engine/app/EngineComponents.h"

#include "engine/app/SpriteStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/FreeDrawCanvas.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ScratchRevealMask.h"
#include "engine/fx/SkeletonAnimation.h"
#include "engine/fx/SkeletonGraphic.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Engine {
namespace {

// Loader for the AudioSource clip field. It wraps the shared pointer in an optional, so that a
// failed load is reported as an empty optional and not as a value that happens to hold a null
// pointer.
std::optional<std::shared_ptr<AudioClip>> LoadClipForField(const std::string& path) {
    auto clip = SpriteStore::LoadClip(path);
    if (!clip) return std::nullopt;
    return clip;
}

// Pairs the spelled names with the enum values that component fields take. The particle and blend
// enums are not here; RegisterEffects registers them next to the particle system that uses them. A
// new enum value needs its own pair, since the lists are written out by hand.
void RegisterEnums() {
    ComponentRegistry::RegisterEnum<SpriteMaskInteraction>(
        "SpriteMaskInteraction", {{"None", SpriteMaskInteraction::None},
                                  {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                                  {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
    ComponentRegistry::RegisterEnum<SpriteDrawMode>(
        "SpriteDrawMode", {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
    // Used by the bodyType field in RegisterPhysics, so this group has to stay ahead of it.
    ComponentRegistry::RegisterEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                                         {"Kinematic", RigidbodyType2D::Kinematic},
                                                                         {"Static", RigidbodyType2D::Static}});
    ComponentRegistry::RegisterEnum<Canvas::RenderMode>("RenderMode",
                                                        {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                                                         {"WorldSpace", Canvas::RenderMode::WorldSpace}});
    // The registered name is "ImageType" because the C++ name is just Type inside UIImage.
    // TextAnchor, SliderDirection and LayoutAxis below are likewise fuller than their nested C++
    // names.
    ComponentRegistry::RegisterEnum<UIImage::Type>(
        "ImageType",
        {{"Simple", UIImage::Type::Simple}, {"Sliced", UIImage::Type::Sliced}, {"Filled", UIImage::Type::Filled}});
    // Not nested in UIImage, though its use here is the image's fillMethod field.
    ComponentRegistry::RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                               {"Vertical", FillMethod::Vertical},
                                                               {"Radial360", FillMethod::Radial360}});
    // Three rows by three columns, nine pairs in all; a swapped pair would compile and quietly
    // align text to the wrong place.
    ComponentRegistry::RegisterEnum<Text::Anchor>("TextAnchor", {{"UpperLeft", Text::Anchor::UpperLeft},
                                                                 {"UpperCenter", Text::Anchor::UpperCenter},
                                                                 {"UpperRight", Text::Anchor::UpperRight},
                                                                 {"MiddleLeft", Text::Anchor::MiddleLeft},
                                                                 {"MiddleCenter", Text::Anchor::MiddleCenter},
                                                                 {"MiddleRight", Text::Anchor::MiddleRight},
                                                                 {"LowerLeft", Text::Anchor::LowerLeft},
                                                                 {"LowerCenter", Text::Anchor::LowerCenter},
                                                                 {"LowerRight", Text::Anchor::LowerRight}});
    ComponentRegistry::RegisterEnum<Slider::Direction>("SliderDirection",
                                                       {{"LeftToRight", Slider::Direction::LeftToRight},
                                                        {"RightToLeft", Slider::Direction::RightToLeft},
                                                        {"BottomToTop", Slider::Direction::BottomToTop},
                                                        {"TopToBottom", Slider::Direction::TopToBottom}});
    ComponentRegistry::RegisterEnum<ScrollRect::MovementType>("MovementType",
                                                              {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                               {"Elastic", ScrollRect::MovementType::Elastic},
                                                               {"Clamped", ScrollRect::MovementType::Clamped}});
    ComponentRegistry::RegisterEnum<LayoutGroup::Axis>(
        "LayoutAxis", {{"Horizontal", LayoutGroup::Axis::Horizontal}, {"Vertical", LayoutGroup::Axis::Vertical}});
}

// Covers the camera, sprites and sound. Fields here are bound to setters and not to data members,
// so a value from data takes the same way in as one set from code.
void RegisterWorld() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::SetOrthographicSize)
        .Field("minimumHalfWidth", &Camera::SetMinimumHalfWidth)
        .Field("backgroundColor", &Camera::SetBackgroundColor);
    // The sprite field names two functions: SpriteStore::LoadForField turns the path into a
    // sprite, and SetSprite takes the result. The maskInteraction and drawMode fields rely on
    // enums from RegisterEnums.
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Resource("sprite", &SpriteRenderer::SetSprite, &SpriteStore::LoadForField)
        .Field("color", &SpriteRenderer::SetColor)
        .Field("sortingOrder", &SpriteRenderer::SetSortingOrder)
        .Field("sortingLayerID", &SpriteRenderer::SetSortingLayerID)
        .Field("flipX", &SpriteRenderer::SetFlipX)
        .Field("flipY", &SpriteRenderer::SetFlipY)
        .Field("maskInteraction", &SpriteRenderer::SetMaskInteraction)
        .Field("drawMode", &SpriteRenderer::SetDrawMode)
        .Field("size", &SpriteRenderer::SetSize)
        .Field("enabled", &SpriteRenderer::SetEnabled);
    ComponentRegistry::Register<SpriteMask>("SpriteMask")
        .Resource("sprite", &SpriteMask::SetSprite, &SpriteStore::LoadForField)
        .Field("alphaCutoff", &SpriteMask::SetAlphaCutoff)
        .Field("isCustomRangeActive", &SpriteMask::SetCustomRangeActive)
        .Field("frontSortingOrder", &SpriteMask::SetFrontSortingOrder)
        .Field("backSortingOrder", &SpriteMask::SetBackSortingOrder);
    // The clip goes through LoadClipForField above, because SpriteStore::LoadClip reports failure
    // with a null pointer and not with an empty optional.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Resource("clip", &AudioSource::SetClip, &LoadClipForField)
        .Field("loop", &AudioSource::SetLoop)
        .Field("volume", &AudioSource::SetVolume);
}

// The body and its collider shapes are separate components. The three colliders share the offset
// and isTrigger fields and differ in the one that gives the shape: size, radius or points.
void RegisterPhysics() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::SetBodyType)
        .Field("gravityScale", &Rigidbody2D::SetGravityScale)
        .Field("mass", &Rigidbody2D::SetMass)
        .Field("drag", &Rigidbody2D::SetDrag)
        .Field("freezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Field("simulated", &Rigidbody2D::SetSimulated);
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::SetSize)
        .Field("offset", &BoxCollider2D::SetOffset)
        .Field("isTrigger", &BoxCollider2D::SetIsTrigger);
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Field("radius", &CircleCollider2D::SetRadius)
        .Field("offset", &CircleCollider2D::SetOffset)
        .Field("isTrigger", &CircleCollider2D::SetIsTrigger);
    // The outline comes as one list of points through SetPoints, where the other two shapes need
    // just a size or a radius.
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("points", &PolygonCollider2D::SetPoints)
        .Field("offset", &PolygonCollider2D::SetOffset)
        .Field("isTrigger", &PolygonCollider2D::SetIsTrigger);
}

// A [min, max] pair (or one number) for the particle ranges.
MinMaxFloat Range(const std::vector<float>& v) {
    // An empty list gives a default MinMaxFloat, so the field is still assigned and does not keep
    // its earlier value.
    if (v.empty()) return {};
    // [2] makes a range from the single number 2, and [1, 3] one from 1 to 3. Numbers after the
    // second are ignored, and the two are passed on in the order given, without sorting.
    return v.size() == 1 ? MinMaxFloat(v[0]) : MinMaxFloat(v[0], v[1]);
}

// Registers the effect components, along with the enums that the particle system alone needs in
// this code. Those enums come first, ahead of the fields that take them.
void RegisterEffects() {
    ComponentRegistry::RegisterEnum<ParticleShape>("ParticleShape", {{"Point", ParticleShape::Point},
                                                                     {"Circle", ParticleShape::Circle},
                                                                     {"Cone", ParticleShape::Cone},
                                                                     {"Box", ParticleShape::Box}});
    ComponentRegistry::RegisterEnum<ParticleSpace>("ParticleSpace",
                                                   {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    // Taken by the particle system's blend field further down.
    ComponentRegistry::RegisterEnum<BlendMode>("BlendMode",
                                               {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
    using PS = ParticleSystem;
    // Most of these values live in the struct that settings() returns and have no setter of their
    // own, so each field is a small lambda writing into it. FieldFn spells out the value type, as
    // a lambda offers no member pointer to take it from. The sprite and sortingOrder go through
    // the component itself.
    ComponentRegistry::Register<PS>("ParticleSystem")
        .FieldFn<float>("duration", [](PS& p, float v) { p.settings().duration = v; })
        .FieldFn<bool>("loop", [](PS& p, bool v) { p.settings().loop = v; })
        .FieldFn<bool>("playOnAwake", [](PS& p, bool v) { p.settings().playOnAwake = v; })
        .FieldFn<int>("maxParticles", [](PS& p, int v) { p.settings().maxParticles = v; })
        .FieldFn<bool>("useUnscaledTime", [](PS& p, bool v) { p.settings().useUnscaledTime = v; })
        .FieldFn<ParticleSpace>("simulationSpace", [](PS& p, ParticleSpace v) { p.settings().simulationSpace = v; })
        .FieldFn<std::vector<float>>("startLifetime",
                                     [](PS& p, std::vector<float> v) { p.settings().startLifetime = Range(v); })
        .FieldFn<std::vector<float>>("startSpeed",
                                     [](PS& p, std::vector<float> v) { p.settings().startSpeed = Range(v); })
        .FieldFn<std::vector<float>>("startSize",
                                     [](PS& p, std::vector<float> v) { p.settings().startSize = Range(v); })
        .FieldFn<std::vector<float>>("startRotation",
                                     [](PS& p, std::vector<float> v) { p.settings().startRotation = Range(v); })
        .FieldFn<std::vector<float>>("angularVelocity",
                                     [](PS& p, std::vector<float> v) { p.settings().angularVelocity = Range(v); })
        .FieldFn<std::vector<Color>>("startColor",
                                     [](PS& p, std::vector<Color> v) {
                                         // One colour serves as both ends of the range, since
                                         // front and back are then the same element. With three
                                         // colours the middle one is skipped. An empty list must
                                         // be caught here because front() and back() need an
                                         // element; the colour then stays as it was.
                                         if (!v.empty()) p.settings().startColor = MinMaxColor(v.front(), v.back());
                                     })
        .FieldFn<float>("gravityModifier", [](PS& p, float v) { p.settings().gravityModifier = v; })
        .FieldFn<float>("rateOverTime", [](PS& p, float v) { p.settings().rateOverTime = v; })
        .FieldFn<ParticleShape>("shape", [](PS& p, ParticleShape v) { p.settings().shape = v; })
        .FieldFn<float>("radius", [](PS& p, float v) { p.settings().radius = v; })
        .FieldFn<float>("angle", [](PS& p, float v) { p.settings().angle = v; })
        .FieldFn<Vec2>("boxSize", [](PS& p, Vec2 v) { p.settings().boxSize = v; })
        .FieldFn<std::vector<float>>("sizeOverLifetime",
                                     [](PS& p, std::vector<float> v) {
                                         // Takes exactly two numbers, the start and end of a
                                         // straight line: [1, 0] runs from 1 down to 0. A list of
                                         // another length changes nothing and gives no message,
                                         // unlike Range, which accepts one number or more than
                                         // two.
                                         if (v.size() == 2)
                                             p.settings().sizeOverLifetime = FloatCurve::Linear(v[0], v[1]);
                                     })
        .FieldFn<std::vector<Color>>("colorOverLifetime",
                                     [](PS& p, std::vector<Color> v) {
                                         // The same rule for colours: two make a linear gradient
                                         // from the first to the second, and another count leaves
                                         // the setting alone.
                                         if (v.size() == 2)
                                             p.settings().colorOverLifetime = ColorGradient::Linear(v[0], v[1]);
                                     })
        .Resource("sprite", &PS::SetSprite, &SpriteStore::LoadForField)
        .FieldFn<BlendMode>("blend", [](PS& p, BlendMode v) { p.settings().blend = v; })
        .FieldFn<int>("sortingOrder", [](PS& p, int v) { p.SetSortingOrder(v); });
    // The animation field passes on a name and fixes the other two arguments at 0 and true, so
    // data can choose which animation is set but not those. Skeleton, skin and animation are
    // separate fields, each with its own call.
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation")
        .FieldFn<std::string>("skeletonData",
                              [](SkeletonAnimation& s, std::string path) { s.SetSkeletonDataPath(std::move(path)); })
        .FieldFn<std::string>("skin", [](SkeletonAnimation& s, std::string name) { s.SetSkin(name); })
        .FieldFn<std::string>("animation",
                              [](SkeletonAnimation& s, std::string name) { s.SetAnimation(0, name, true); })
        .FieldFn<int>("sortingOrder", [](SkeletonAnimation& s, int v) { s.SetSortingOrder(v); })
        .Field("timeScale", &SkeletonAnimation::SetTimeScale)
        .Field("color", &SkeletonAnimation::SetColor);
    // The brush is a sprite loaded by path like the ones above. The scratchMode field takes a bare
    // int, so data gives a number there and not an enum name.
    ComponentRegistry::Register<ScratchRevealMask>("ScratchRevealMask")
        .Field("scratchEnabled", &ScratchRevealMask::SetScratchEnabled)
        .FieldFn<int>("scratchMode", [](ScratchRevealMask& m, int v) { m.SetScratchMode(v); })
        .Field("brushScale", &ScratchRevealMask::SetBrushScale)
        .Resource("brush", &ScratchRevealMask::SetBrushSprite, &SpriteStore::LoadForField);
    // Takes the same skeletonData, skin, animation and timeScale fields as SkeletonAnimation, but
    // no sortingOrder or color. A change to how one of them handles the animation name probably
    // belongs in both.
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic")
        .FieldFn<std::string>("skeletonData",
                              [](SkeletonGraphic& s, std::string path) { s.SetSkeletonDataPath(std::move(path)); })
        .FieldFn<std::string>("skin", [](SkeletonGraphic& s, std::string name) { s.SetSkin(name); })
        .FieldFn<std::string>("animation", [](SkeletonGraphic& s, std::string name) { s.SetAnimation(0, name, true); })
        .Field("timeScale", &SkeletonGraphic::SetTimeScale);
    // Holds settings only; no drawing can be given through these fields.
    ComponentRegistry::Register<FreeDrawCanvas>("FreeDrawCanvas")
        .Field("drawingEnabled", &FreeDrawCanvas::SetDrawingEnabled)
        .Field("markerColor", &FreeDrawCanvas::SetMarkerColor)
        .Field("markerWidth", &FreeDrawCanvas::SetMarkerWidth)
        .Field("clearColor", &FreeDrawCanvas::SetClearColor);
}

// Covers layout rectangles, canvases and controls. Enum fields here, such as renderMode, alignment
// and direction, use the names from RegisterEnums.
void RegisterInterface() {
    // Uses RegisterTransform where the other types use Register, and Inherit refers to "Transform"
    // by name. That entry is not made by the functions here, so just the five rectangle fields are
    // listed.
    ComponentRegistry::RegisterTransform<RectTransform>("RectTransform")
        .Inherit("Transform")
        .Field("anchorMin", &RectTransform::SetAnchorMin)
        .Field("anchorMax", &RectTransform::SetAnchorMax)
        .Field("pivot", &RectTransform::SetPivot)
        .Field("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Field("sizeDelta", &RectTransform::SetSizeDelta);
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::SetRenderMode)
        .Field("sortingOrder", &Canvas::SetSortingOrder);
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::SetReferenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight);
    // The four fields are independent: alpha can be changed without touching interactable or
    // blocksRaycasts.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);
    // Registered as "Image" though the class is UIImage, so data must use the short name. Its
    // sprite differs from SpriteRenderer's: SourceForField and SetSpriteSource handle a sprite
    // source, not a loaded sprite.
    ComponentRegistry::Register<UIImage>("Image")
        .Resource("sprite", &UIImage::SetSpriteSource, &SpriteStore::SourceForField)
        .Field("color", &UIImage::SetColor)
        .Field("raycastTarget", &UIImage::SetRaycastTarget)
        .Field("type", &UIImage::SetType)
        .Field("preserveAspect", &UIImage::SetPreserveAspect)
        .Field("fillMethod", &UIImage::SetFillMethod)
        .Field("fillOrigin", &UIImage::SetFillOrigin)
        .Field("fillClockwise", &UIImage::SetFillClockwise)
        .Field("fillAmount", &UIImage::SetFillAmount)
        .Field("pixelsPerUnitMultiplier", &UIImage::SetPixelsPerUnitMultiplier)
        .FieldFn<bool>("nativeSize", [](UIImage& image, bool native) {
            // Acts as a command and not as a stored flag: true calls SetNativeSize once, while
            // false does nothing and does not undo an earlier true.
            if (native) image.SetNativeSize();
        });
    ComponentRegistry::Register<Text>("Text")
        .Field("text", &Text::SetText)
        .Field("fontSize", &Text::SetFontSize)
        .Field("font", &Text::SetFont)
        .Field("alignment", &Text::SetAlignment)
        .Field("wrap", &Text::SetWrap)
        .Field("color", &Text::SetColor)
        .Field("raycastTarget", &Text::SetRaycastTarget)
        .FieldFn<std::vector<int>>("bestFit", [](Text& text, std::vector<int> range) {
            // Naming the field at all turns best fit on, even with an empty list. The missing
            // numbers are filled in: [] passes 10 and 0, [12] passes 12 and 0, and [12, 40] passes
            // both as given. Both size tests are needed, since indexing past the end of a vector
            // is undefined.
            text.SetBestFit(true, range.size() > 0 ? range[0] : 10, range.size() > 1 ? range[1] : 0);
        });
    // Mixes both kinds of binding: interactable and targetGraphic go through setters, while the
    // scale and the three colours are written straight into public members. Making one of those
    // members private would break this list.
    ComponentRegistry::Register<Button>("Button")
        .Field("interactable", &Button::SetInteractable)
        .Field("targetGraphic", &Button::SetTargetGraphic)
        .Field("pressedScale", &Button::pressedScale)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
    // The value goes through SetValueWithoutNotify, as a starting value from data is not a move
    // made by the player.
    ComponentRegistry::Register<Slider>("Slider")
        .Field("value", &Slider::SetValueWithoutNotify)
        .Field("direction", &Slider::SetDirection)
        .Field("fillRect", &Slider::SetFillRect)
        .Field("handleRect", &Slider::SetHandleRect)
        .Field("interactable", &Slider::SetInteractable);
    // Content and viewport use setters; the scrolling options are plain members, so writing them
    // runs no code of the class. The movementType field depends on the MovementType enum
    // registered earlier.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::SetContent)
        .Field("viewport", &ScrollRect::SetViewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    // Has no fields, but still needs this line for its name to be known to the registry.
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    // All five fields are public members. The axis field takes the names registered as
    // "LayoutAxis".
    ComponentRegistry::Register<LayoutGroup>("LayoutGroup")
        .Field("axis", &LayoutGroup::axis)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("paddingStart", &LayoutGroup::paddingStart)
        .Field("paddingEnd", &LayoutGroup::paddingEnd)
        .Field("fitContent", &LayoutGroup::fitContent);
}

}  // namespace

// May be called repeatedly; after the first call the static flag makes it return at once, so no
// name is registered twice from here.
void RegisterEngineComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the work begins, so a call made during registration would also return at once.
    registered = true;
    // Stays first because the groups after it bind fields of these enum types. A new group of
    // components needs its call added here, or its names are never registered.
    RegisterEnums();
    RegisterWorld();
    RegisterPhysics();
    RegisterInterface();
    RegisterEffects();
}

}  // namespace Engine
