/*
 * Lets tutorial code run in a test without a saved profile, real texts or a loaded scene. The
 * fakes keep their data in public containers, so a test prepares input and reads back what was
 * asked through the same object. The overlay fixture owns one engine loop, one coordinator and one
 * advisor, and wires every toolkit it makes to them, so the interaction lock can be watched across
 * several overlays. Time moves only when the test steps the loop.
 */
#pragma once
// What the hat-shop tutorial tests share: a flag store, a configuration section a test sets, a
// localisation that records the keys it is asked for, and tutorial overlays made over the fixture's
// own UI coordinator and advisor on an engine loop the test steps.

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/persistence/IRepository.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::HatShop::Ftue::Testing {

// A key that was never written reads as false, yet stays absent from the values map. Tests rely on
// that to tell "not written" from "written as false".
class Flags final : public ::Brask::Tezra::Commons::Repositories::IRepository<bool> {
public:
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    bool GetValue(const std::string& key) override {
        // Counted before the lookup, so reads of missing keys are included.
        ++reads[key];
        // Uses find, because operator[] would insert the key and make a mere read look like a
        // write.
        const auto found = values.find(key);
        return found != values.end() && found->second;
    }
    std::unordered_map<std::string, bool> values;
    std::unordered_map<std::string, int> reads;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class RecordingLocalization final : public ::Brask::Tezra::Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    ::Brask::Tezra::Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(::Brask::Tezra::Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    std::string Get(const std::string& key) override {
        // Each lookup is recorded in call order, repeats included. The returned text carries the
        // key, so "title" gives "text:title" and a label shows which key filled it.
        keys.push_back(key);
        return "text:" + key;
    }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // Goes through Get so that formatted texts are recorded too; the arguments are dropped and
    // leave no trace.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>&) override { return Get(key); }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return true; }
    std::vector<std::string> keys;

private:
    ::Brask::Tezra::Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// The message of the exception that faulted the task ("" when it did not fault).
inline std::string FaultMessage(const Runtime::Task<void>& task) {
    if (!task.IsFaulted()) return {};
    try {
        // The task hands out its fault wrapped in an AggregateException, so it takes two rethrows
        // to reach the real error. The bracketed texts mark a fault of another shape, which keeps
        // it distinct from the empty result of a task that did not fault.
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            std::rethrow_exception(aggregate.InnerException());
        } catch (const Runtime::Exception& error) {
            return error.Message();
        } catch (...) {
            return "(not a runtime exception)";
        }
    } catch (...) {
        return "(not an aggregate)";
    }
}

class OverlayFixture {
public:
    ::Brask::Tezra::UI::Tutorial::TutorialToolkit* MakeToolkit() {
        // Builds the object tree by hand: a highlight group with its window, a darkenator with its
        // darkness, and a pointer, all below the toolkit's object. Every part has to exist before
        // Wire receives it.
        auto* object = Engine::GameObject::Create("TutorialToolkit");
        auto* toolkit = object->AddComponent<::Brask::Tezra::UI::Tutorial::TutorialToolkit>();
        Engine::GameObject* group = Child("HighlightGroup", object);
        auto* window = Child("Window", group)->AddComponent<Engine::Widgets::Sprite>();
        auto* tween = group->AddComponent<Engine::AlphaTween>();
        Engine::GameObject* darkenatorObject = Child("Darkenator", object);
        auto* darkenator = darkenatorObject->AddComponent<Engine::Widgets::Panel>();
        auto* darkness = Child("Darkness", darkenatorObject)->AddComponent<Engine::Widgets::Sprite>();
        auto* madePointer = Child("Pointer", object)->AddComponent<::Brask::Tezra::StartScreen::TutorialPointer>();
        // Replaced with each new toolkit, so PointerRotation reads the pointer of the latest one.
        pointer = Engine::Ref<::Brask::Tezra::StartScreen::TutorialPointer>(madePointer);
        toolkit->SetCoordinator(coordinator);
        toolkit->SetAdvisor(advisor);
        // The list is positional, so its order must match the parameter of Wire. The fifth entry
        // is left null.
        toolkit->Wire({window, madePointer, group, tween, nullptr, darkenator, darkness});
        darkness->SetAlpha(0.0f);
        ++toolkitsMade;
        return toolkit;
    }
    // Frames of 0.1 s.
    void RunFor(double seconds) {
        // Adding 0.1 repeatedly drifts, and the small margin absorbs it. For 1.0 second, ten
        // additions give slightly less than 1.0, and without the margin an eleventh frame would
        // run. A duration between frames rounds up, so 0.25 runs three.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) loop.Step(0.1);
    }
    bool Locked() const { return coordinator->IsInteractionLocked(); }
    // The pointer's turn about the view axis, in degrees.
    float PointerRotation() const { return pointer.Get() ? pointer->Transform()->LocalEulerAngles().z : -1.0f; }
    // Searches for any toolkit at all, so it stays false while even an older overlay is still
    // there.
    bool OverlayLeft() const {
        return Engine::Object::FindObjectOfType<::Brask::Tezra::UI::Tutorial::TutorialToolkit>() == nullptr;
    }

    static Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
        auto* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(parent->Transform(), false);
        return child;
    }

    // Declared first, so the loop exists before the advisor's object is created below and is
    // destroyed after the other members.
    Engine::EngineLoop loop;
    std::shared_ptr<::Brask::Tezra::UI::UICoordinator> coordinator =
        std::make_shared<::Brask::Tezra::UI::UICoordinator>();
    ::Brask::Tezra::UI::GUIAdvisorCharacter* advisor =
        Engine::GameObject::Create("Advisor")->AddComponent<::Brask::Tezra::UI::GUIAdvisorCharacter>();
    Engine::Ref<::Brask::Tezra::StartScreen::TutorialPointer> pointer;
    // Lets a test prove how many overlays its executors asked for.
    int toolkitsMade = 0;
};

}  // namespace Brask::Tezra::HatShop::Ftue::Testing
