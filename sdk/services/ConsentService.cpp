/*
 * Works out whether advertisements may be requested, from the region, a remembered answer or a tap
 * on the form. Update comes first: its delayed answer sets the status, and the form goes up only
 * when that is Required. Answer then closes the form, stores the choice and posts the waiting
 * callback. The methods share one State, whose generation number tells a delayed Update or
 * automatic answer that Reset has run since.
 */
#include "sdk/services/ConsentService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK::Services {
namespace {

using Status = ConsentService::Status;

struct State {
    Status status = Status::Unknown;
    bool canRequestAds = false;
    ConsentFormView form;
    bool formShown = false;
    ConsentService::Done formDone;
    // Grows by one with each Reset. An Update posted at 0 finds 1 after a Reset and returns
    // without calling its callback.
    int generation = 0;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path AnswerFile() { return Engine::DataFolder::Path() / "consent.json"; }

// The remembered answer: true accepted, false declined, nothing when never answered (or unreadable).
std::optional<bool> RememberedAnswer() {
    std::string text;
    const Engine::FileRead::Result read = Engine::FileRead::Text(AnswerFile(), Engine::FileRead::SETTINGS_LIMIT, text);
    // No file is the normal first run, so it brings no warning.
    if (read.status == Engine::FileRead::Status::Missing) return std::nullopt;
    if (!read.Ok()) {
        Engine::Log::Warning(read.error + "; consent is asked again");
        return std::nullopt;
    }
    // Parsing without exceptions yields a discarded value for bad text. The checks go from object
    // to key to type in that order, because reading an absent key of a const object is undefined.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("answer") || !j["answer"].is_string()) {
        Engine::Log::Warning("file " + AnswerFile().string() + ": key 'answer' unreadable; consent is asked again");
        return std::nullopt;
    }
    const std::string answer = j["answer"].get<std::string>();
    if (answer == "accept") return true;
    if (answer == "decline") return false;
    return std::nullopt;
}

void Remember(bool accepted) {
    std::ofstream out(AnswerFile(), std::ios::trunc);
    out << nlohmann::json{{"answer", accepted ? "accept" : "decline"}}.dump() << '\n';
    // A failed open leaves the stream failed too, so one test covers both steps. The answer still
    // holds for this run, as Answer has already put it in the state.
    if (!out)
        Engine::Log::Error("file " + AnswerFile().string() + ": cannot be written; the consent answer is not kept");
}

}  // namespace

void ConsentService::Update(const RequestParameters& parameters, Done done) {
    const SdkSettings::Consent& c = SdkSettings::Current().consent;
    const bool inRegion = c.inRegion || parameters.debugGeographyEea;
    const int generation = S().generation;
    MainThreadQueue::Post(c.latencySeconds, [inRegion, generation, done = std::move(done)] {
        State& s = S();
        if (s.generation != generation) return;
        const SdkSettings::Consent& cs = SdkSettings::Current().consent;
        // A failed request leaves status and permission untouched, so what an earlier Update
        // granted stays in force.
        if (cs.requestFails) {
            if (done) done(FormError{1, "Consent information could not be requested."});
            return;
        }
        if (!inRegion) {
            s.status = Status::NotRequired;
            s.canRequestAds = true;
        } else if (auto remembered = cs.remember ? RememberedAnswer() : std::nullopt) {
            s.status = Status::Obtained;
            // Obtained means answered, not agreed: a remembered "decline" gives Obtained with no
            // permission to request.
            s.canRequestAds = *remembered;
        } else {
            s.status = Status::Required;
            s.canRequestAds = false;
        }
        if (done) done(std::nullopt);
    });
}

void ConsentService::LoadAndShowConsentFormIfRequired(Done done) {
    State& s = S();
    // Success here says only that no new form was needed. A second call while the form is up also
    // lands here and hears back before the player has answered.
    if (s.status != Status::Required || s.formShown) {
        MainThreadQueue::Post(0, [done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    s.formShown = true;
    s.formDone = std::move(done);
    s.form.Build([] { Answer(true); }, [] { Answer(false); });
    const SdkSettings::Consent& c = SdkSettings::Current().consent;
    // The form is built even when the settings answer it, so an automatic run takes the same path
    // as a tap. If the player taps first, the automatic Answer finds no form shown and returns.
    if (c.answer != SdkSettings::ConsentAnswer::Ask) {
        const bool accept = c.answer == SdkSettings::ConsentAnswer::Accept;
        const int generation = s.generation;
        MainThreadQueue::Post(c.latencySeconds, [accept, generation] {
            if (S().generation == generation) Answer(accept);
        });
    }
}

void ConsentService::Answer(bool accept) {
    State& s = S();
    if (!s.formShown) return;
    s.formShown = false;
    s.form.Destroy();
    s.status = Status::Obtained;
    s.canRequestAds = accept;
    if (SdkSettings::Current().consent.remember) Remember(accept);
    // A moved-from std::function has no specified content, hence the explicit null. Posting lets
    // the callback run after the button press has finished.
    Done done = std::move(s.formDone);
    s.formDone = nullptr;
    MainThreadQueue::Post(0, [done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

bool ConsentService::CanRequestAds() { return S().canRequestAds; }

ConsentService::Status ConsentService::status() { return S().status; }

ConsentFormView* ConsentService::ShownForm() { return S().formShown ? &S().form : nullptr; }

void ConsentService::Reset() {
    State& s = S();
    // Saved because State{} would set the number back to 0 and let old actions match again. The
    // form goes first, since the assignment drops its handle and the canvas would stay up. A
    // callback still waiting on the form is discarded uncalled; consent.json is kept.
    const int generation = s.generation + 1;
    s.form.Destroy();
    s = State{};
    s.generation = generation;
}

}  // namespace HalcyraSDK::Services
