#pragma once
// The map's tutorial hand: on the first levels of the saga, while the avatar stands on the newest
// unlocked level, a pointer taps on the main menu's start-level button until the player touches the
// screen. Nothing is stored: every showing of the map asks again.
//
// The presenter's two flows run side by side on the same toolkit input: one notes the first input,
// the other waits a second, then shows the hand (unless input came first) until the next input.
// Each flow keeps the presenter alive until it ends; the view is disposed on every path.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Commons::Tick {
class ITimeAwaiter;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::UI::Tutorial {
class TutorialToolkit;
}

namespace Brask::Tezra::Saga {

struct SagaMapConfiguration;
class IWorldMapPoints;

namespace Tutorial {

class ITutorialHandCondition {
public:
    virtual ~ITutorialHandCondition() = default;
    virtual bool ShouldShowHand() = 0;
};

class WorldMapBirdPosition {
public:
    explicit WorldMapBirdPosition(const IWorldMapPoints* worldMap) : m_worldMap(worldMap) {}
    virtual ~WorldMapBirdPosition() = default;
    // The total level number of the map's current level point; 0 when there is none.
    virtual int32_t GetLevelNumber() const;

private:
    const IWorldMapPoints* m_worldMap;
};

class TutorialHandCondition final : public ITutorialHandCondition {
public:
    // A missing configuration counts as the built-in one; a missing progress shows no hand.
    TutorialHandCondition(std::shared_ptr<const SagaMapConfiguration> configuration,
                          std::shared_ptr<const Player::PlayerProgress> progress,
                          std::shared_ptr<const WorldMapBirdPosition> birdPosition);
    // The avatar stands on the newest unlocked level and that level is early enough.
    bool ShouldShowHand() override;

private:
    std::shared_ptr<const SagaMapConfiguration> m_configuration;
    std::shared_ptr<const Player::PlayerProgress> m_progress;
    std::shared_ptr<const WorldMapBirdPosition> m_birdPosition;
};

namespace View {

class ITutorialHandView {
public:
    virtual ~ITutorialHandView() = default;
    virtual void ShowPointer(Engine::Transform* target, float pointerRotation) = 0;
    virtual void HidePointer() = 0;
    // Completes at the player's next input (no time-out); cancelled when the view goes first.
    virtual Runtime::Task<> WaitForInputAsync() = 0;
    virtual void Dispose() = 0;
};

// Over a tutorial toolkit made with the view.
class TutorialHandView final : public ITutorialHandView {
public:
    // Null when no toolkit could be made.
    static std::shared_ptr<TutorialHandView> Create();
    explicit TutorialHandView(UI::Tutorial::TutorialToolkit* toolkit);

    void ShowPointer(Engine::Transform* target, float pointerRotation) override;
    void HidePointer() override;
    Runtime::Task<> WaitForInputAsync() override;
    void Dispose() override;

private:
    Engine::Ref<UI::Tutorial::TutorialToolkit> m_toolkit;
};

}  // namespace View

class TutorialHandPresenter final : public std::enable_shared_from_this<TutorialHandPresenter> {
public:
    static constexpr float DELAY_TO_SHOW_HAND = 1.0f;
    // Passed as the pointer's rotation.
    static constexpr float OFFSET_Y = 120.0f;

    TutorialHandPresenter(Engine::Transform* startLevelButton, std::shared_ptr<View::ITutorialHandView> view,
                          std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter);

    Runtime::Task<> ShowHandAsync();
    Runtime::Task<> MonitorInputAsync();
    bool InputHasHappened() const noexcept { return m_inputHasHappened; }

private:
    Engine::Ref<Engine::Transform> m_startLevelButton;
    std::shared_ptr<View::ITutorialHandView> m_view;
    std::shared_ptr<Commons::Tick::ITimeAwaiter> m_timeAwaiter;
    bool m_inputHasHappened = false;
};

class TutorialHand {
public:
    // Runs the whole flow for the map and the main menu's start-level button: the saga map
    // configuration and the player's progress come from the application's services.
    static void ShowHand(const IWorldMapPoints* worldMap, Engine::Transform* startLevelButton);
    // The same over a condition and a view of the caller's (the flow is started, not awaited).
    static std::shared_ptr<TutorialHandPresenter> ShowHand(ITutorialHandCondition& condition,
                                                           std::shared_ptr<View::ITutorialHandView> view,
                                                           Engine::Transform* startLevelButton,
                                                           std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter);
};

}  // namespace Tutorial
}  // namespace Brask::Tezra::Saga
