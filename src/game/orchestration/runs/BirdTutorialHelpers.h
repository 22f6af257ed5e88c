#pragma once
// Two small helpers of event runs: the leave handler of the short run that
// introduces a newly unlocked or guest bird (it covers the screen with the
// loading screen and goes to the start screen or the map), and the HUD
// controller of clan-battle runs whose event allows swapping the bird in the
// slingshot, which hides and locks the swap-bird panel.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/runs/RunStrategies.h"

class StateInfo;

namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}
namespace Brask::Tezra::Cardgame {
class ICardDealer;
}
namespace Brask::Tezra::RunScreens {
class IHUDAnimator;
}

namespace Brask::Tezra::GameStates {

class BirdTutorialLeaveHandler final : public IRunLeaveHandler {
public:
    // `stateInfo` goes with a move to the start screen and may be null.
    BirdTutorialLeaveHandler(::Code::System::GameState afterTutorialGameState,
                             std::shared_ptr<IEventManager> eventManager, std::shared_ptr<UI::IUICore> uiCore,
                             std::shared_ptr<const ::StateInfo> stateInfo = nullptr);

    // Waits until the loading screen of the run's chapter covers the screen, then asks for the start
    // screen or the map. A loading-screen error ends the task with that error and no state change.
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    Runtime::Task<void> Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo);

    ::Code::System::GameState m_afterTutorialGameState;
    std::shared_ptr<IEventManager> m_eventManager;
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<const ::StateInfo> m_stateInfo;
};

class SwapBirdHUDController {
public:
    static inline const std::string SWAP_BIRD_ENABLED = "SwapBirdEnabled";
    static constexpr int32_t DECK_SIZE = 3;
    // Whether the run's hand has no cards left.
    using HandOutOfCards = std::function<bool()>;

    SwapBirdHUDController(std::shared_ptr<IEventManager> eventManager, Profile::IGUIPlayerInfo* playerInfo,
                          Cardgame::ICardDealer* cardDealer, HandOutOfCards hand,
                          std::shared_ptr<RunScreens::IHUDAnimator> animator,
                          std::shared_ptr<Run::StartRunInfo> runInfo);
    ~SwapBirdHUDController();
    SwapBirdHUDController(const SwapBirdHUDController&) = delete;
    SwapBirdHUDController& operator=(const SwapBirdHUDController&) = delete;

    // A battle event run whose metadata holds "SwapBirdEnabled" true; a run without the entry
    // has no swap-bird controls.
    bool ShouldInitialize() const;
    void RegisterHandlers();
    void RemoveHandlers();
    void End();
    void OnButtonPressed();
    void ResetLayout();
    void HideAndLockPanelOnSwapPress();
    void InitializePopupPresenter() {}
    void RegisterToPresenter() {}
    void RemoveFromPresenter() {}

    // The card panel starts moving.
    void OnCardPanelStartedTweening();
    // A bird was fired.
    void OnFireSlingshot();

private:
    std::shared_ptr<IEventManager> m_eventManager;
    Profile::IGUIPlayerInfo* m_playerInfo;
    Cardgame::ICardDealer* m_cardDealer;
    HandOutOfCards m_hand;
    std::shared_ptr<RunScreens::IHUDAnimator> m_animator;
    std::shared_ptr<Run::StartRunInfo> m_runInfo;
    EventHandlerKey m_fireKey = 0;
    bool m_listening = false;
};

}  // namespace Brask::Tezra::GameStates
