/*
 * Plays the services that start-up actions call, with plain public fields that tests set to steer
 * the answers and read to see what was asked. Actions reach these fakes through the real
 * interfaces, and nothing here moves on by itself: a popup stays open until Close raises its exit
 * signals, and a tower launch stays unfinished until the test completes the recorded operation.
 * Records are appended and not cleared, so counts grow over a whole test.
 */
#pragma once
// Fakes the tests of the event and pet start-up actions share: the live events as a list, an event
// popup opener that puts real popup components into the scene and records their contexts, the
// Tower of Fortune, an advisor and a flag store.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/persistence/IRepository.h"
#include "engine/scene/GameObject.h"
#include "events/content/popups/EventPopupOpener.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/startup/EventPopupActions.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ShellTests {

namespace Models = GameServer::Common::Models::Events;

// Adds nothing to its base; it gives the tests a concrete component to attach to a game object.
class FakeEventPopup final : public UI::GUIFullscreenPopup {};

// Every event gets a new id, so two events of the same type still count as different ones. Without
// data the field stays empty, which suits types whose action reads none.
inline StartScreen::EventPtr MakeEvent(Models::EventType type, std::optional<std::string> data = std::nullopt) {
    auto event = std::make_shared<Models::Event>();
    event->SetId(Runtime::Guid::NewGuid());
    event->Type = type;
    event->Data = std::move(data);
    return event;
}

class FakeEventQueries final : public StartScreen::IEventActionQueries {
public:
    StartScreen::EventPtr FirstRunningEventWithPopup(Models::EventType type) override {
        // List order decides between several events of one type: the first match wins, and no
        // match gives null.
        for (const auto& event : running)
            if (event->Type == type) return event;
        return nullptr;
    }
    std::vector<StartScreen::EventPtr> RunningEvents() override { return running; }
    std::optional<std::string> PopupContent(const Models::Event&) override { return std::string("Content"); }
    bool HasRunningFeatherMeterEvent(const std::string& bird) override {
        featherMeterAsked.push_back(bird);
        // Being in the map is what counts, not the stored value, so a bird is made idle by leaving
        // it out.
        return featherMeterBirds.contains(bird);
    }

    std::vector<StartScreen::EventPtr> running;
    std::unordered_map<std::string, bool> featherMeterBirds;
    std::vector<std::string> featherMeterAsked;
};

class FakeEventPopupOpener final : public Events::IEventPopupOpener {
public:
    UI::GUIFullscreenPopup* ShowEventPopup(std::shared_ptr<Events::GUIEventPopupInitContext> context) override {
        contexts.push_back(context);
        popups.emplace_back(Engine::GameObject::Create("EventPopup")->AddComponent<FakeEventPopup>());
        return popups.back().Get();
    }
    // The player leaves the last popup, through its go-to button or not.
    void Close(bool goTo) {
        // The go-to choice is reported before the exit signals, so it is already known when the
        // action wakes up from its wait. A popup must have been opened first, as back() on an
        // empty list is undefined.
        if (goTo) contexts.back()->OnGoToPressed(contexts.back()->Event->Type);
        FakeEventPopup* popup = popups.back().Get();
        popup->ExitStarted.Raise();
        popup->Exited.Raise();
    }

    std::vector<std::shared_ptr<Events::GUIEventPopupInitContext>> contexts;
    std::vector<Engine::Ref<FakeEventPopup>> popups;
};

class FakeTowerOfFortune final : public RezidEdUrereru::IRezidEdUrereruController,
                                 public RezidEdUrereru::IRezidEdUrereruLauncher {
public:
    bool IsFeaturePlayable(std::string& reason) override {
        // The reason is written on refusal alone; when the tower is playable the caller's text is
        // left as it was.
        if (!playable) reason = "NotPlayable-Reason";
        return playable;
    }
    bool HasFreeEntryAvailable() override { return freeEntry; }
    bool IsFeaturePlayable() override {
        std::string reason;
        return IsFeaturePlayable(reason);
    }
    bool IsFeatureAvailable(std::string& reason) override { return IsFeaturePlayable(reason); }
    ::Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    Runtime::Task<void> LaunchAsync(std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform*) override {
        ++launches;
        // Thrown from the call itself and not through a returned task, since this function is no
        // coroutine. The attempt is already counted by then, and lastOperation keeps its earlier
        // value.
        if (failLaunch) throw Runtime::InvalidOperationException("the entry view is missing");
        lastOperation = operation;
        return Runtime::CompletedTask();
    }

    bool playable = true;
    bool freeEntry = false;
    bool failLaunch = false;
    int launches = 0;
    std::shared_ptr<UI::AsyncOperation> lastOperation;
};

class RecordingAdvisor final : public StartScreen::IAdvisoryBirdPresenter,
                               public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string&,
              std::optional<Engine::Vector3>) override {
        lines.push_back(key);
        lastSeconds = seconds;
        lastSide = side;
    }
    void ShowLocalized(const std::string& text, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {
        lines.push_back(text);
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override {
        // Shares a pointer to this object without owning it, so releasing the presenter deletes
        // nothing. The recorder must therefore outlive every presenter it hands out.
        return std::shared_ptr<StartScreen::IAdvisoryBirdPresenter>(std::shared_ptr<void>(), this);
    }

    std::vector<std::string> lines;
    float lastSeconds = 0.0f;
    StartScreen::AdvisorSide lastSide = StartScreen::AdvisorSide::Right;
};

class FlagStore final : public Commons::Repositories::IRepository<bool> {
public:
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Checking for the key first makes an unknown flag read as false without adding an entry to
    // the map.
    bool GetValue(const std::string& key) override { return values.contains(key) && values[key]; }
    std::unordered_map<std::string, bool> values;
};

}  // namespace Brask::Tezra::ShellTests
