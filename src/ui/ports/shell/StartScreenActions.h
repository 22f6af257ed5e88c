#pragma once
// What the UI's start-screen pieces and the features use of the start screen and app shell: the
// advisory bird that speaks a line (the shell's AdvisoryBirdPresenterAdapter implements it), and
// the button action that opens an event's popup (the shell's ActionHandleEventFactory builds it).
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/math/Vector.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::StartScreen {

class StartupActionContext;

enum class AdvisorSide : int32_t { Right = 0, Left = 1 };

class IAdvisoryBirdPresenter {
public:
    virtual ~IAdvisoryBirdPresenter() = default;
    // Localises the key and lets the advisor speak it for the given seconds.
    virtual void Show(const std::string& localisationKey, float displayTimeInSeconds, AdvisorSide characterSide,
                      const std::string& characterName, std::optional<Engine::Vector3> bubbleOffset) = 0;
    // The same with a text that is localised already.
    virtual void ShowLocalized(const std::string& localizedText, float displayTimeInSeconds, AdvisorSide characterSide,
                               const std::string& characterName, std::optional<Engine::Vector3> bubbleOffset) = 0;
    // Ends a line shown until hidden.
    virtual void Hide() = 0;
    // Completes once the advisor neither wants to be on screen nor is on screen or animating.
    virtual Runtime::Task<void> WaitUntilBirdHides() = 0;
};

class IAdvisoryBirdPresenterFactory {
public:
    virtual ~IAdvisoryBirdPresenterFactory() = default;
    virtual std::shared_ptr<IAdvisoryBirdPresenter> Create() = 0;
};

class IEventButtonAction {
public:
    virtual ~IEventButtonAction() = default;
    // Opens the event's popup; completes when that is done. The start screen's buttons pass a new
    // context per click, launches from elsewhere none.
    virtual Runtime::Task<void> OnButtonClickedAsync(StartupActionContext* context = nullptr) = 0;
};

class IActionHandleEventFactory {
public:
    virtual ~IActionHandleEventFactory() = default;
    // Fails with "Couldn't find ActionHandleEvent with type " + type for a type without one.
    virtual std::shared_ptr<IEventButtonAction> GetActionHandleEvent(
        const GameServer::Common::Models::Events::Event& event) = 0;
};

}  // namespace Brask::Tezra::StartScreen
