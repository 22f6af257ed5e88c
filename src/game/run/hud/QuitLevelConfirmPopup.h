#pragma once
// The confirmation that asks whether to give a level up, opened from the pause
// screen: it lists what the player would lose, shows a subtitle for the kind
// of run (the energy a saga level costs once a bird was fired, the rooms left
// in a golden-pig challenge) and offers stay (back to the pause screen, also
// the popup's back button) and give up. The pause screen does not wait for it:
// the outcome reaches it through the give-up and reopen actions.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/system/GameState.h"
#include "player/sections/game/run/EventRunType.h"
#include "player/sections/game/screens/config/OutOfBirdsConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "engine/ui/widgets/Label.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Saga {
class ISagaEnergyCost;
}
namespace Brask::Tezra::RunScreens {
class IConfirmRewardDisplayPresenter;
class IArenaOutOfBirdsConfirmationContentProvider;
}  // namespace Brask::Tezra::RunScreens
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::GameStates {
class IGameStateMachine;
}

namespace Brask::Tezra::Run {

class IRun;

struct QuitConfirmPopupData {
    // None in a daily run.
    std::optional<Rewards::RewardList> RewardsToLose;

    // The run's rewards to lose.
    static QuitConfirmPopupData For(const IRun* run);
};

class IQuitLevelConfirmPopupView {
public:
    virtual ~IQuitLevelConfirmPopupView() = default;
    virtual void SetLayout(const std::string& layoutName) = 0;
    // The list of rewards to lose of the current layout.
    virtual std::shared_ptr<RunScreens::IConfirmRewardDisplayPresenter> RewardDisplay() = 0;
    // Shows the popup; the back button and stay run `backToPauseMenu`, give up closes the popup
    // and runs `giveUp`.
    virtual void Show(std::function<void()> giveUp, std::function<Runtime::Task<void>()> backToPauseMenu,
                      const std::string& subtitle) = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

// What the subtitle needs besides the run.
struct QuitLevelSubtitleServices {
    std::shared_ptr<Saga::ISagaEnergyCost> Energy;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
};

class QuitLevelConfirmPopupPresenter {
public:
    QuitLevelConfirmPopupPresenter(std::shared_ptr<IQuitLevelConfirmPopupView> view,
                                   std::shared_ptr<RunScreens::IConfirmRewardDisplayPresenter> rewardDisplayPresenter,
                                   RunScreens::OutOfBirdsConfiguration outOfBirdsConfiguration,
                                   QuitConfirmPopupData popupData, IRun* run, ::Code::System::GameState gameState,
                                   std::shared_ptr<RunScreens::IArenaOutOfBirdsConfirmationContentProvider> arena,
                                   QuitLevelSubtitleServices subtitleServices);

    void Show(std::function<void()> giveUp, std::function<void()> openPauseMenu,
              std::function<void()> fadeInPauseVignette);
    std::string Subtitle() const;
    const QuitConfirmPopupData& PopupData() const noexcept { return m_popupData; }

private:
    Runtime::Task<void> BackToMenu();

    std::shared_ptr<IQuitLevelConfirmPopupView> m_view;
    RunScreens::OutOfBirdsConfiguration m_outOfBirdsConfiguration;
    QuitConfirmPopupData m_popupData;
    std::shared_ptr<RunScreens::IConfirmRewardDisplayPresenter> m_rewardDisplayPresenter;
    IRun* m_run;
    std::shared_ptr<RunScreens::IArenaOutOfBirdsConfirmationContentProvider> m_arenaContentProvider;
    ::Code::System::GameState m_gameState;
    std::optional<EventRunType> m_eventRunType;
    QuitLevelSubtitleServices m_subtitleServices;
    std::function<void()> m_openPauseMenu;
    std::function<void()> m_fadeInPauseVignette;
};

// The popup itself, on the full-screen popup stack.
class QuitLevelConfirmPopupView final : public UI::GUIFullscreenPopup, public IQuitLevelConfirmPopupView {
public:
    void SetLayout(const std::string& layoutName) override;
    std::shared_ptr<RunScreens::IConfirmRewardDisplayPresenter> RewardDisplay() override { return m_rewardDisplay; }
    void SetRewardDisplay(std::shared_ptr<RunScreens::IConfirmRewardDisplayPresenter> display) {
        m_rewardDisplay = std::move(display);
    }
    using UI::GUIFullscreenPopup::Show;
    void Show(std::function<void()> giveUp, std::function<Runtime::Task<void>()> backToPauseMenu,
              const std::string& subtitle) override;
    Runtime::Task<void> BackAfterTweenAsync() override { return UI::GUIFullscreenPopup::BackAfterTweenAsync(); }

    // The stay action, started and not awaited (its failure is logged).
    void OnBackPressed();
    // Closes the popup, then gives up.
    void GoBackToMenu();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_subtitleLabel", s.m_subtitleLabel);
        v("m_stayButton", s.m_stayButton);
        v("m_giveUpButton", s.m_giveUpButton);
        v("m_layoutSwitcher", s.m_layoutSwitcher);
    }
    Engine::Ref<Engine::Widgets::Label> m_subtitleLabel;
    Engine::Ref<UI::GUI::Button> m_stayButton;
    Engine::Ref<UI::GUI::Button> m_giveUpButton;
    Engine::Ref<UI::Components::LayoutSwitcher> m_layoutSwitcher;

    // The click actions Show keeps.
    std::function<void()> GiveUp;
    std::function<Runtime::Task<void>()> BackToPauseMenu;

private:
    std::shared_ptr<RunScreens::IConfirmRewardDisplayPresenter> m_rewardDisplay;
};

// Makes the view on the UI core's full-screen popup stack without showing it, in the layout of
// the out-of-birds configuration, and its presenter for the run and the current game state.
class QuitLevelConfirmPopupFactory {
public:
    QuitLevelConfirmPopupFactory(std::shared_ptr<UI::IUICore> uiCore, IRun* run,
                                 RunScreens::OutOfBirdsConfiguration outOfBirdsConfiguration,
                                 std::shared_ptr<GameStates::IGameStateMachine> gameStates,
                                 std::shared_ptr<RunScreens::IArenaOutOfBirdsConfirmationContentProvider> arena,
                                 QuitLevelSubtitleServices subtitleServices);

    // Null when the popup cannot be made.
    std::shared_ptr<QuitLevelConfirmPopupPresenter> Create();

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    IRun* m_run;
    RunScreens::OutOfBirdsConfiguration m_outOfBirdsConfiguration;
    std::shared_ptr<GameStates::IGameStateMachine> m_gameStates;
    std::shared_ptr<RunScreens::IArenaOutOfBirdsConfirmationContentProvider> m_arena;
    QuitLevelSubtitleServices m_subtitleServices;
};

// Builds the popup for the pause screen's run and shows it.
class QuitLevelConfirmPopupLauncher {
public:
    using PresenterFactory = std::function<std::shared_ptr<QuitLevelConfirmPopupPresenter>()>;
    explicit QuitLevelConfirmPopupLauncher(PresenterFactory factory) : m_factory(std::move(factory)) {}

    // Keeps the presenter of the latest opening.
    void Show(std::function<void()> giveUp, std::function<void()> openPauseMenu,
              std::function<void()> fadeInPauseVignette);

private:
    PresenterFactory m_factory;
    std::shared_ptr<QuitLevelConfirmPopupPresenter> m_presenter;
};

}  // namespace Brask::Tezra::Run
