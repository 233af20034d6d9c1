#include "engine/template/TemplateBuilder.h"

#include <memory>

#include "engine/template/TemplateBuild.h"

namespace Engine {

bool TemplateBuilder::RootActive(const TemplateDef& def) { return TemplateBuild::RootActive(def); }

GameObject* TemplateBuilder::Build(const TemplateDef& def, Transform* parent, bool activate, std::string& error) {
    // Built in one go: the caller holds the template for the whole call, so no share of it is kept.
    TemplateBuild build(std::shared_ptr<const TemplateDef>(std::shared_ptr<const TemplateDef>{}, &def), parent,
                        activate, false);
    TemplateBuild::State state = TemplateBuild::State::Building;
    while (state == TemplateBuild::State::Building) state = build.Step();
    if (state == TemplateBuild::State::Failed) {
        error = build.error();
        return nullptr;
    }
    return build.root();
}

}  // namespace Engine
