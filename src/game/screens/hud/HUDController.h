#pragma once
// The root component of the in-run head-up display, one per run. The run state makes it from the
// HUD template (UICoreRunScreens::CreateHud), makes its set-up calls at once and tears it down
// when the run ends. It owns the HUD's parts (animator, pause button, action panel, swap-bird
// controls, flair banner, pig counter, in-level spell panel), decides every frame which elements
// are on screen for the current room, offers fast forward, and drives the tutorial labels and the
// flair banners.
//
// Everything taken is given back by TearDown and again, for what is left, on destruction: the
// "InGame" layer (popped with the layers above it), the bus handlers, the screen-sleep override,
// the animator's card-panel listener, the swap-bird controller and the spell panel presenter.
//
// Clocks: the HUD's hold timers and the flair delay run on scaled time, so they stand still while
// the game is paused. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/SpellPanel.h"
#include "game/deck/hand/Hand.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/screens/EventHudContracts.h"
#include "game/screens/RunScreenContracts.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/extracards/GUIExtraCardDisplayCoordinator.h"
#include "game/run/hud/PigCounter.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "game/screens/hud/HUDActionComponents.h"
#include "game/screens/hud/HUDAnimator.h"
#include "game/screens/hud/HUDPauseButtonController.h"
#include "game/screens/hud/HUDScoringController.h"
#include "game/screens/hud/PictureInPicture.h"
#include "game/screens/hud/RoomProgressPanels.h"
#include "ui/core/Button.h"
#include "ui/ports/shell/OutInput.h"

namespace Engine {
class Transform;
namespace Widgets {
class Label;
}
}  // namespace Engine
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
class IGameplayPlayerInfoInitializer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Run {
class IRun;
class IRoom;
class IEndlessRunLastBirdReplayController;
class PigCounterView;
class IPigCounter;
class IPigCounterPresenter;
class GUIFlairBanner;
enum class FlairType : int32_t;
struct FlairEventArgs;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::GameStates {
class SwapBirdHUDController;
struct GameRoomEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Cardgame {
class GUIExtraCardDisplayCoordinator;
}
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}

namespace Brask::Tezra::RunScreens {

class CardPanelHolder;
class GUIActionsPanel;
class GUISpellSwapButtonController;
class GUIHuntLevelPanel;
class HUDPauseButtonController;
class HandActionAdapter;

// Sent at the end of every flair routine: whether a banner was shown for the flair.
struct FlairShowEventArgs {
    Run::FlairType Type{};
    bool ShowBanner = false;
};

class HUDController : public KXBehaviour,
                      public Run::IRunHud,
                      public Run::IEventRunHud,
                      public Run::IHandHudController,
                      public StartScreen::IOutInput {
public:
    static inline const std::string LayerName = "InGame";
    // How long fast forward must have been on offer before the gamepad's A takes it.
    static constexpr float kGamepadFastForwardDelay = 0.5f;

    HUDController();
    ~HUDController() override;

    // The flair's localisation key.
    static const char* FlairKey(Run::FlairType type);
    // Whether the flair banner is shown in a run of this type and total level number.
    static bool ShowsFlairBanner(Run::RunType runType, int32_t totalLevelNumber);

    // Run::IRunHud
    Engine::GameObject* HudObject() const override;
    void SetHudScoringState(Run::RunType runType) override;
    Run::Hand* GetHand() override { return m_hand.Get(); }
    bool IsPauseButtonActive() const override;
    void HidePauseButton() override;
    void TearDown() override;
    Engine::Routine PlayExtraCards(std::vector<std::shared_ptr<Cards::Card>> cards,
                                   std::function<void(std::shared_ptr<Cards::Card>)> onCardFinished) override;

    // Run::IEventRunHud
    void DisplayBracketTournamentHud() override;
    void UseBattleEventLayout(int32_t highscore, bool useAlternativeTutorialLabel) override;
    void InitializeAQBRoomRewardHud() override;

    // Run::IHandHudController: the card-panel hide test.
    bool GetShouldHideCardPanel() const override;

    void SetShuffleAndRestartAllowanceState(bool restartAllowed, bool shuffleAllowed) override;
    void HideDestructionMeterAndProgressPanel();
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;
    std::shared_ptr<UI::UIOperation> OnFastForwardButtonPressed();

    // The per-frame visibility rules, the first step of every frame.
    void UpdateHudVisibility(float deltaTime);
    // The show and hide steps: each calls the animator only on a change.
    void EnsureCardPanelVisibility(bool visible);
    void EnsureCardSwapVisibility(bool visible);
    void EnsureSpellPanelVisibility(bool visible);
    void EnsureProgressPanelVisibility(bool visible);
    void EnsureAQBRoomRewardVisibility(bool visible);
    void EnsurePigCounterVisibility(bool visible);
    void EnsurePauseButtonVisibility(bool visible);
    void EnsureScorePanelVisibility(bool visible);
    void EnsureBracketOpponentVisibility(bool visible);
    void EnsureActionsPanelVisibility(bool visible);
    void EnsurePVPScoreMeterVisibility(bool visible);
    void EnsureOpponentCardDeckVisibility(bool visible);
    void EnsureRoomGridVisibility(bool visible);

    HUDAnimator& Animator() noexcept { return *m_hudAnimator; }
    HUDScoringController& ScoringController() noexcept { return *m_hudScoringController; }
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }
    GUIActionsPanel* ActionsPanel() const { return m_actionsPanel.Get(); }
    bool CanFastForward() const noexcept { return canFast; }
    bool HasPigCounter() const { return m_pigCounterView.Get() != nullptr; }
    // Null when the run has no spell panel.
    Gameplay::UI::SpellPanelPresenter* SpellPanel() const noexcept { return m_spellPanelPresenter.get(); }
    Gameplay::UI::SpellPanelView* SpellPanelViewObject() const { return m_spellPanelView.Get(); }
    int32_t AQBRoomsCleared() const noexcept { return m_aqbRoomsCleared; }

    struct Visibility {
        bool CardPanel = true;
        bool CardSwap = true;
        bool SpellPanel = true;
        bool PauseButton = true;
        bool ScorePanel = true;
        bool ProgressPanel = true;
        bool PVPScoreMeter = true;
        bool OpponentCardDeck = true;
        bool RoomGrid = true;
        bool Actions = true;
        bool BracketOpponent = true;
        bool AqbRoomReward = true;
        bool PigCounter = false;
    };
    // The states last handed to the animator.
    const Visibility& Shown() const noexcept { return m_visible; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_huntLevelPanel", s.m_huntLevelPanel);
        v("m_cardPanelHolder", s.m_cardPanelHolder);
        v("m_pauseButtonController", s.m_pauseButtonController);
        v("m_spellSwapButtonController", s.m_spellSwapButtonController);
        v("m_actionsPanelBottomMiddle", s.m_actionsPanelBottomMiddle);
        v("m_actionsPanelTopLeft", s.m_actionsPanelTopLeft);
        v("m_fastForwardButton", s.m_fastForwardButton);
        v("m_flairBanner", s.m_flairBanner);
        v("m_pictureInPicture", s.m_pictureInPicture);
        // The animator's anchors are the HUD's own fields.
        HUDAnimator::SceneFields(v, *s.m_hudAnimator);
        v("m_hudScoringController", s.m_hudScoringController->m_configuration);
        v("m_tutorialLabel", s.m_tutorialLabel);
        v("m_alternativeTutorialLabel", s.m_alternativeTutorialLabel);
        v("m_tutorialLabelOverrideColor", s.m_tutorialLabelOverrideColor);
        v("m_extraCardCordinator", s.m_extraCardCordinator);
        v("m_pigCounterView", s.m_pigCounterView);
        v("m_alternativeTutorialLabelLocation", s.m_alternativeTutorialLabelLocation);
        v("m_showFullHudDelayAfterFiringSlingshot", s.m_showFullHudDelayAfterFiringSlingshot);
        v("m_showFullHudDelayAfterAbortingAiming", s.m_showFullHudDelayAfterAbortingAiming);
        v("m_gettingExtraCardTime", s.m_gettingExtraCardTime);
        v("m_spellPanelTemplate", s.m_spellPanelTemplate);
        v("m_spellPanelEntryTime", s.m_spellPanelEntryTime);
    }

    // Configuration (the HUD template's).
    Engine::Ref<GUIHuntLevelPanel> m_huntLevelPanel;
    Engine::Ref<CardPanelHolder> m_cardPanelHolder;
    Engine::Ref<HUDPauseButtonController> m_pauseButtonController;
    Engine::Ref<GUISpellSwapButtonController> m_spellSwapButtonController;
    Engine::Ref<GUIActionsPanel> m_actionsPanelBottomMiddle;
    Engine::Ref<GUIActionsPanel> m_actionsPanelTopLeft;
    Engine::Ref<UI::GUI::Button> m_fastForwardButton;
    Engine::Ref<Run::GUIFlairBanner> m_flairBanner;
    Engine::Ref<GUIPictureInPicture> m_pictureInPicture;
    Engine::Ref<Engine::Widgets::Label> m_tutorialLabel;
    Engine::Ref<Engine::Widgets::Label> m_alternativeTutorialLabel;
    Engine::Color m_tutorialLabelOverrideColor = Engine::Color::White();
    Engine::Ref<Cardgame::GUIExtraCardDisplayCoordinator> m_extraCardCordinator;
    Engine::Ref<Run::PigCounterView> m_pigCounterView;
    Engine::Ref<Engine::Transform> m_alternativeTutorialLabelLocation;
    // Seconds of game time.
    float m_showFullHudDelayAfterFiringSlingshot = 1.6f;
    float m_showFullHudDelayAfterAbortingAiming = 0.3f;
    float m_gettingExtraCardTime = 3.2f;
    // Copied under the animator's spell panel anchor when the run offers spells in the level.
    Engine::Ref<Gameplay::UI::SpellPanelView> m_spellPanelTemplate;
    // Seconds of game time the spell panel waits, once the run is set up, before it may appear.
    float m_spellPanelEntryTime = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegisterHandlers();
    void SetUpActionPanelPlacement();
    void SetUpTutorialLabelPlacement();
    void SetUpPigCounter();
    void SetUpSpellPanel();
    bool SpellsAllowedInLevel() const;
    void UpdateSpellPanel(float deltaTime);
    void FirstFrame();

    Run::IRoom* CurrentRoom() const;
    bool IsAiming() const;
    bool IsPrimaryObjectiveComplete() const;
    bool HandOutOfCards() const;
    bool IsLastBirdReplayActive() const;

    void OfferFastForward();
    void WithdrawFastForward();
    void ShowShuffleAndReloadButtons(bool show);
    void RefreshActionButtons();

    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    Engine::Routine Flair(Run::FlairEventArgs args);
    void OnTutorialLabelChange(bool showLabel, bool deactivateLoca);
    void OnTutorialLabelOverride(const std::string& text, bool useOverrideColor);
    void ApplyHighlight();
    void DestroyPigCounter();
    // Gives back what the HUD took; safe to run more than once.
    void Release();

    std::shared_ptr<HUDAnimator> m_hudAnimator;
    std::unique_ptr<HUDScoringController> m_hudScoringController;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<Run::Hand> m_hand;
    Run::IRun* m_currentRun = nullptr;
    std::shared_ptr<Run::StartRunInfo> m_startRunInfo;
    Run::RunType m_levelType = Run::RunType::Normal;
    std::shared_ptr<UI::IGameplayPlayerInfoInitializer> m_playerInfoInitializer;
    Profile::IGUIPlayerInfo* m_playerInfo = nullptr;
    std::unique_ptr<Run::IEndlessRunLastBirdReplayController> m_lastBirdReplayController;
    std::unique_ptr<GameStates::SwapBirdHUDController> m_swapBirdController;
    std::unique_ptr<HandActionAdapter> m_actionHand;
    Engine::Ref<GUIActionsPanel> m_actionsPanel;
    std::shared_ptr<Run::IPigCounter> m_pigCounter;
    std::shared_ptr<Run::IPigCounterPresenter> m_pigCounterPresenter;
    Run::BusSubscriptions m_subscriptions;

    float m_showFullHudTimer = 0.0f;
    float m_gettingExtraCardTimer = 0.0f;
    float m_spellPanelEntryTimer = 0.0f;
    Engine::Ref<Gameplay::UI::SpellPanelView> m_spellPanelView;
    std::unique_ptr<Gameplay::UI::SpellPanelPresenter> m_spellPanelPresenter;
    Visibility m_visible;
    bool m_isSlingshotVisible = true;
    bool m_isRestartAllowed = false;
    bool m_isShuffleAllowed = false;
    bool m_tutorialLabelIsOverriden = false;
    bool m_usingAlternativeTutorialLabel = false;
    bool m_runSetupComplete = false;
    bool m_pauseButtonHidden = false;
    bool m_firstFrameDone = false;
    bool m_released = false;
    StartScreen::TutorialHighlightType m_currentHighlight = StartScreen::TutorialHighlightType::None;
    bool canFast = false;
    float clickTime = 0.0f;
    int32_t m_aqbRoomsCleared = 0;
    // Cleared on destruction, so a pending flair routine or callback does nothing afterwards.
    std::shared_ptr<HUDController*> m_self;
};

}  // namespace Brask::Tezra::RunScreens
