/*
 * Runs the HUD during a run: Awake gathers the run, the hand, the info bar and the panels, the
 * first frame connects the buttons, and Update decides which elements are on screen. Bus handlers
 * change timers, locks and flags or move an element at once; the next Update reads that state
 * together with the current room. The Ensure methods compare a wish with m_visible and act on a
 * change, so the rules can repeat themselves each frame without restarting a move. Release undoes
 * the registrations once, whether it is reached through TearDown or OnDestroy.
 */
#include "game/screens/hud/HUDController.h"

#include <optional>

#include "bootstrap/ports/engine/ScreenSleep.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Localize.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/deck/extracards/GUIExtraCardDisplayCoordinator.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/Objective.h"
#include "game/level/Slingshot.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/BirdTutorialHelpers.h"
#include "game/orchestration/runs/CountdownLabel.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/Metadata.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "game/ports/events/BootcampRoomRewardHud.h"
#include "game/birds/spells/SpellPanel.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/ports/ui/GameplayPlayerInfo.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/ScoreEvents.h"
#include "game/run/hud/OutOfBirdsHelpers.h"
#include "game/run/hud/PigCounter.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "game/screens/hud/HUDActionComponents.h"
#include "game/screens/hud/HUDPauseButtonController.h"
#include "game/screens/hud/RoomProgressPanels.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "rewards/spells/Spells.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::RunScreens {

namespace {

using Run::RunType;
using HighlightType = StartScreen::TutorialHighlightType;

// Null when there is no data provider. Each caller picks its own fallback: the action panel goes
// to the top, the pig counter stays off.
std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    return gameData ? gameData->TweakData() : nullptr;
}

void SetLabelActive(Engine::Widgets::Label* label, bool active) {
    if (label != nullptr) label->GameObject()->SetActive(active);
}

}  // namespace

// m_self is a shared cell holding this object's address. Long-lived callbacks copy the cell rather
// than `this`, and test its content before use. The animator takes the event manager here, so that
// service has to be registered before the HUD is constructed for the animator's events to be
// announced.
HUDController::HUDController()
    : m_hudAnimator(std::make_shared<HUDAnimator>(::ServiceLocator<GameStates::IEventManager>::Service())),
      m_hudScoringController(std::make_unique<HUDScoringController>()),
      m_layer(std::make_shared<UI::UIInteractionLayer>(LayerName)),
      m_self(std::make_shared<HUDController*>(this)) {}

// The cell is cleared before the presenter is disposed, so a callback that runs during or after
// the disposal finds no HUD and does nothing.
HUDController::~HUDController() {
    *m_self = nullptr;
    if (m_spellPanelPresenter) m_spellPanelPresenter->Dispose();
}

// There is deliberate room for a compiler warning here: without a default case, a flair type added
// to the enum can be reported as unhandled.
const char* HUDController::FlairKey(Run::FlairType type) {
    switch (type) {
        case Run::FlairType::HeadPop:
            return "Ingame-Message-Bird-Pig-Direct-Collision";
        case Run::FlairType::Strike:
            return "Ingame-Message-Room-Complete-With-One-Bird";
        case Run::FlairType::Birdie:
            return "Ingame-Message-Room-Complete-With-Two-Birds";
        case Run::FlairType::GotBirdBack:
            return "Ingame-Message-Got-Bird-Back";
    }
    return "";
}

// The listed run types show the banner at any level; the others need a total level of at least 2.
// A HuntLevel run at total level 1 gives false, at 2 true. Flair passes 0 when there is no run
// description, so an unlisted type then shows no banner.
bool HUDController::ShowsFlairBanner(RunType runType, int32_t totalLevelNumber) {
    switch (runType) {
        case RunType::Arena:
        case RunType::BonusLevel:
        case RunType::Daily:
        case RunType::DailyBoss:
        case RunType::Event:
            return true;
        default:
            return totalLevelNumber >= 2;
    }
}

// The order matters. The run comes first because the run description, the replay controller and
// the scoring controller are built from it; the hand must exist before the spell panel, which
// receives it; and m_levelType must be set before the hunt panel, the label placement and the pig
// counter, which branch on it.
void HUDController::Awake() {
    // 1. The run.
    if (auto runInfo = ::ServiceLocator<Run::RunInfo>::Service()) m_currentRun = runInfo->CurrentRun();
    // 2. The in-run info bar.
    m_playerInfoInitializer = ::ServiceLocator<UI::IGameplayPlayerInfoInitializer>::Service();
    // The initializer is kept as a member because Release calls Destroy on it, not on the info bar
    // it returned.
    if (m_playerInfoInitializer) m_playerInfo = m_playerInfoInitializer->Initialize(m_layer);
    // 3. The card panel and its hand.
    if (CardPanelHolder* holder = m_cardPanelHolder.Get()) {
        holder->Init(m_layer);
        // Without a holder m_hand stays null. HandOutOfCards then answers false, so the handlers
        // that wait for an empty hand make no fast-forward offer; a completed primary objective
        // still can.
        m_hand = holder->Hand();
    } else {
        Engine::Debug::LogError("[HUDController] The HUD has no card panel holder; the run has no hand.");
    }
    // 4. The run's description.
    if (m_currentRun != nullptr) m_startRunInfo = m_currentRun->StartRunInfo();
    // Without a level definition m_levelType keeps the value it already had, and the set-up steps
    // below work with that.
    if (m_startRunInfo && m_startRunInfo->LevelDefinition) m_levelType = m_startRunInfo->LevelDefinition->m_runType;
    // 5.
    RegisterHandlers();
    // 6.
    m_lastBirdReplayController = std::make_unique<Run::EndlessRunLastBirdReplayController>(
        ::ServiceLocator<Player::IGameDataProvider>::Service(), m_currentRun);
    // 7.
    SetLabelActive(m_tutorialLabel.Get(), false);
    SetLabelActive(m_alternativeTutorialLabel.Get(), false);
    // 8.
    m_hudAnimator->Init();
    // The scoring controller is handed the animator, so it comes after the animator's own Init,
    // which puts the template's elements in their starting places.
    m_hudScoringController->Init(*m_hudAnimator, m_currentRun);
    if (auto* extraCards = m_extraCardCordinator.Get()) extraCards->Init();
    // 9.
    if (m_levelType == RunType::HuntLevel && m_huntLevelPanel && m_startRunInfo && m_startRunInfo->LevelDefinition) {
        m_huntLevelPanel->Init(m_startRunInfo->LevelDefinition->m_huntObjectTarget);
    }
    // 10.
    SetUpActionPanelPlacement();
    SetUpTutorialLabelPlacement();
    SetUpPigCounter();
    // Last of the set-up steps that need the hand: SetUpSpellPanel passes m_hand on to the
    // presenter, so it cannot move above the card panel step.
    SetUpSpellPanel();
    // 11.
    m_isSlingshotVisible = true;
    // A popup that opened on the way into the run stays above the HUD and keeps the input until the
    // player closes it.
    if (auto coordinator = ::ServiceLocator<UI::UICoordinator>::Service()) {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
        // Pushed at the end of Awake, when the parts that were given m_layer already have it. A
        // missing UI core or popup stack counts as no open popups and gives an empty list. Release
        // pops this same layer.
        coordinator->PushLayerBeneath(m_layer,
                                      stack ? stack->PopupLayers() : std::vector<const UI::UIInteractionLayer*>{});
    }
}

// These lambdas capture a bare `this`, unlike the callbacks handed to other objects, which go
// through m_self. They rely on Release clearing m_subscriptions before the HUD goes away, so a
// handler should be added through m_subscriptions and not directly on the bus.
void HUDController::RegisterHandlers() {
    using namespace GameStates;
    // Aiming locks the spell-replace button in place. Firing, or the player's own cancelling,
    // takes the lock off again.
    m_subscriptions.Add<Run::ActivateSlingshotEventArgs>([this](const Run::ActivateSlingshotEventArgs& args) {
        m_hudAnimator->LockAnimation(IHUDAnimator::Lock::SpellReplace);
        if (auto* inset = m_pictureInPicture.Get()) inset->SlideIn(args.Shootable);
    });
    m_subscriptions.Add<Run::FireSlingshotEventArgs>([this](const Run::FireSlingshotEventArgs& args) {
        // Starts the hold that UpdateHudVisibility reads: while this timer is above zero, hidden
        // elements are not brought back, though hiding still works.
        m_showFullHudTimer = m_showFullHudDelayAfterFiringSlingshot;
        if (auto* inset = m_pictureInPicture.Get()) inset->SlideOut();
        m_hudAnimator->UnlockAnimation(IHUDAnimator::Lock::SpellReplace);
        // A spell fired as the last card brings the offer at once. For a bird the offer waits for
        // one of the later events: the ability, the first damaging impact or the death.
        if (args.Shootable != nullptr && args.Shootable->IsSpell && HandOutOfCards()) OfferFastForward();
    });
    m_subscriptions.Add<Run::DeactivateSlingshotEventArgs>([this](const Run::DeactivateSlingshotEventArgs& args) {
        // A deactivation the player did not ask for is ignored, so it neither starts the hold nor
        // lifts the lock. The firing handler does that work for a shot.
        if (!args.PlayerManuallyDeactivated) return;
        m_showFullHudTimer = m_showFullHudDelayAfterAbortingAiming;
        m_hudAnimator->UnlockAnimation(IHUDAnimator::Lock::SpellReplace);
        if (auto* inset = m_pictureInPicture.Get()) inset->SlideOut();
    });
    m_subscriptions.Add<Run::SlingshotOnScreenEventArgs>(
        [this](const Run::SlingshotOnScreenEventArgs& args) { m_isSlingshotVisible = args.IsOnScreen; });
    m_subscriptions.Add<Run::FlairEventArgs>([this](const Run::FlairEventArgs& args) {
        // A flair that arrives while the HUD is inactive is dropped altogether, including the
        // FlairShowEventArgs that the routine would have sent at its end.
        if (GameObject()->ActiveInHierarchy()) StartCoroutine(Flair(args));
    });
    m_subscriptions.Add<Run::GotBirdBackEventArgs>([this](const Run::GotBirdBackEventArgs&) {
        // While this timer runs, the card panel is kept on screen even where the rules would hide
        // it, and the hand draws nothing for the same length of time.
        m_gettingExtraCardTimer = m_gettingExtraCardTime;
        if (Run::Hand* hand = m_hand.Get()) hand->PauseCardDrawingForSeconds(m_gettingExtraCardTime);
        // The lock has to go or the animator would ignore the swap panel's next move.
        m_hudAnimator->UnlockAnimation(IHUDAnimator::Lock::SwapBirdPanel);
        // The player has a card again, so the offer is taken back, unless the primary objective is
        // done: then fast forward no longer depends on the hand.
        if (!IsPrimaryObjectiveComplete()) WithdrawFastForward();
    });
    m_subscriptions.Add<Cardgame::RedrawCardsEventArgs>([this](const Cardgame::RedrawCardsEventArgs&) {
        if (!IsPrimaryObjectiveComplete()) WithdrawFastForward();
    });
    m_subscriptions.Add<Run::ShootableAbilityTriggeredEventArgs>(
        [this](const Run::ShootableAbilityTriggeredEventArgs&) {
            if (HandOutOfCards()) OfferFastForward();
        });
    m_subscriptions.Add<Run::ShootableImpactEventArgs>([this](const Run::ShootableImpactEventArgs& args) {
        // Later impacts of the same shootable are ignored, and so are impacts that hit no damage
        // collider.
        if (args.IsFirstImpactWithDamageCollider && HandOutOfCards()) OfferFastForward();
    });
    m_subscriptions.Add<Run::ShootableDiedEventArgs>([this](const Run::ShootableDiedEventArgs&) {
        if (HandOutOfCards()) OfferFastForward();
    });
    m_subscriptions.Add<GameRoomEventArgs>([this](const GameRoomEventArgs& args) { OnRoomEvent(args); });
    m_subscriptions.Add<Run::ObjectiveCompleteEventArgs>([this](const Run::ObjectiveCompleteEventArgs& args) {
        Run::IRoom* room = CurrentRoom();
        // In a boss room a completed objective makes no offer, and elsewhere a secondary objective
        // makes none either. A missing room also ends here.
        if (room != nullptr && !room->IsBossRoom() && args.Objective != nullptr && args.Objective->IsPrimary()) {
            OfferFastForward();
        }
    });
    m_subscriptions.Add<Run::TutorialHighlightEventArgs>([this](const Run::TutorialHighlightEventArgs& args) {
        // An event with Hide unset stores None, which ends the highlight: from the next Update the
        // normal visibility rules apply again.
        m_currentHighlight = args.Hide ? args.HideAllExcept : HighlightType::None;
    });
    m_subscriptions.Add<TutorialLabelChangeEventArgs>([this](const TutorialLabelChangeEventArgs& args) {
        OnTutorialLabelChange(args.ShowLabel, args.DeactivateLoca);
    });
    m_subscriptions.Add<TutorialLabelOverrideTextEventArgs>([this](const TutorialLabelOverrideTextEventArgs& args) {
        OnTutorialLabelOverride(args.Text, args.UseOverrideColor);
    });
    m_subscriptions.Add<Run::BossHealthBarCreatedEventArgs>([this](const Run::BossHealthBarCreatedEventArgs& args) {
        UI::AnimatedAnchor* anchor = m_hudAnimator->BossHealthBarAnchor();
        if (args.BossHealthBar == nullptr || anchor == nullptr) return;
        Engine::Transform* bar = args.BossHealthBar->Transform();
        // The bar is parented without keeping its world position and then set to the local origin,
        // so it sits exactly on the anchor and slides with it. Without an anchor the bar stays
        // where it was created.
        bar->SetParent(anchor->Transform(), false);
        bar->SetLocalPosition({0.0f, 0.0f, 0.0f});
    });
    m_subscriptions.Add<RunSetupCompleteEventArgs>(
        [this](const RunSetupCompleteEventArgs&) { m_runSetupComplete = true; });
    m_subscriptions.Add<OutOfBirdsGotMoreCardsEventArgs>(
        [this](const OutOfBirdsGotMoreCardsEventArgs&) { ShowShuffleAndReloadButtons(true); });
    m_subscriptions.Add<ReloadRoomRequestedEventArgs>(
        [this](const ReloadRoomRequestedEventArgs&) { WithdrawFastForward(); });
    m_subscriptions.Add<LeaveRunEventArgs>(
        [this](const LeaveRunEventArgs&) { m_hudAnimator->SetSwapBirdPanelHidden(true, true); });
    m_subscriptions.Add<StartScreen::OnOutInputEvent>(
        [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
}

// Picks one of the two panels and stores it in m_actionsPanel. Later code, FirstFrame's Init
// included, works on that one alone. Without tweak data the top left panel is used.
void HUDController::SetUpActionPanelPlacement() {
    auto tweak = TweakData();
    const bool onTop = tweak ? tweak->ActionButtonRunAnchorOnTopEnabled : true;
    m_actionsPanel = onTop ? m_actionsPanelTopLeft : m_actionsPanelBottomMiddle;
    if (GUIActionsPanel* panel = m_actionsPanel.Get()) {
        panel->GameObject()->SetActive(true);
        panel->AlignActionPanel();
    }
}

// Moves the tutorial labels when the pig counter is on and the level is not a ScoreLevel, or when
// the run is a NewArena event. With the counter on, a HuntLevel run moves them; a ScoreLevel run
// leaves them unless it is also a NewArena event.
void HUDController::SetUpTutorialLabelPlacement() {
    auto tweak = TweakData();
    const bool showPigCounter = tweak && tweak->ShowRunPigCounter;
    bool alternative = showPigCounter && m_levelType != RunType::ScoreLevel;
    if (auto eventInfo = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(m_startRunInfo)) {
        alternative = alternative || eventInfo->EventType == GameStates::EventRunType::NewArena;
    }
    Engine::Transform* location = m_alternativeTutorialLabelLocation.Get();
    if (!alternative || location == nullptr) return;
    // Both labels get the same place, so switching between them later does not shift the text.
    for (Engine::Widgets::Label* label : {m_tutorialLabel.Get(), m_alternativeTutorialLabel.Get()}) {
        if (label != nullptr) label->Transform()->SetLocalPosition(location->LocalPosition());
    }
}

// The counter listens to the bus, the presenter wraps the counter, and the view is given the
// presenter; Release takes them down from the presenter inwards. When the counter is not wanted,
// the view object is destroyed and neither of the other two is created.
void HUDController::SetUpPigCounter() {
    auto tweak = TweakData();
    Run::PigCounterView* view = m_pigCounterView.Get();
    if (view == nullptr) return;
    if (!Run::ShouldShowPigCounter(tweak && tweak->ShowRunPigCounter, m_levelType)) {
        DestroyPigCounter();
        return;
    }
    m_pigCounter = std::make_shared<Run::PigCounter>(::ServiceLocator<GameStates::IEventManager>::Service(),
                                                     &Run::PigCounter::IsGrubling);
    m_pigCounterPresenter = std::make_shared<Run::PigCounterPresenter>(m_pigCounter);
    view->Initialize(m_pigCounterPresenter, m_levelType);
    view->GameObject()->SetActive(true);
}

void HUDController::DestroyPigCounter() {
    if (Run::PigCounterView* view = m_pigCounterView.Get()) Engine::Object::Destroy(view->GameObject());
    // Cleared in the same call, so EnsurePigCounterVisibility and OnRoomEvent treat the view as
    // gone from here on, without depending on when the engine removes the object.
    m_pigCounterView = nullptr;
}

// True only when each step agrees: the configuration switch is on, the run has a description, and
// the current state's evaluator accepts it. A missing service, a missing configuration or a
// missing evaluator counts as a refusal.
bool HUDController::SpellsAllowedInLevel() const {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto master = gameData ? gameData->GameMasterData() : nullptr;
    if (!master || !master->RunConfiguration || !master->RunConfiguration->EnableInLevelSpellSelection) return false;
    if (!m_startRunInfo) return false;
    // The rule is the current run state's: the state machine's current state decides.
    auto machine = std::dynamic_pointer_cast<GameStates::GameStateMachine>(
        ::ServiceLocator<GameStates::IGameStateMachine>::Service());
    // The cast gives null both for a missing state and for a state that does not supply spell
    // rules, so either one leads to no evaluator and no spells.
    const auto* source =
        machine ? dynamic_cast<const GameStates::ISpellUseEvaluatorSource*>(machine->CurrentStateImpl()) : nullptr;
    std::shared_ptr<GameStates::ISpellUseEvaluator> evaluator = source ? source->CurrentSpellUseEvaluator() : nullptr;
    return evaluator && evaluator->CanUseSpells(*m_startRunInfo);
}

// Spells that are not allowed end the set-up silently; allowed spells without the needed parts are
// logged. In both cases m_spellPanelPresenter stays null, which turns UpdateSpellPanel and
// EnsureSpellPanelVisibility into no-ops.
void HUDController::SetUpSpellPanel() {
    if (!SpellsAllowedInLevel()) return;
    UI::AnimatedAnchor* anchor = m_hudAnimator->SpellPanelAnchor();
    Gameplay::UI::SpellPanelView* panelTemplate = m_spellPanelTemplate.Get();
    auto playerSpells = ::ServiceLocator<Player::IPlayerSpells>::Service();
    if (anchor == nullptr || panelTemplate == nullptr || !playerSpells) {
        Engine::Debug::LogError(
            "[HUDController] The run offers spells in the level, but the HUD has no spell panel template or anchor, "
            "or there is no player spell inventory; the run has no spell panel.");
        return;
    }
    // The copy is made a child of the anchor, so the animator moves the panel by moving the anchor
    // and needs no reference to the copy.
    Engine::GameObject* copy = Engine::Object::Instantiate(panelTemplate->GameObject(), anchor->Transform(), false);
    copy->SetActive(true);
    auto* view = copy->GetComponent<Gameplay::UI::SpellPanelView>();
    m_spellPanelView = view;
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    const int32_t spellLevel = player ? player->GetLevelOfLowestFinalScoreMultiplierBird() : 0;
    const int32_t maxCardLevel = player ? player->GetMaxCardLevel() : 0;
    m_spellPanelPresenter = std::make_unique<Gameplay::UI::SpellPanelPresenter>(
        view, m_layer, ::ServiceLocator<Spells::UI::SpellIconFactory>::Service(),
        gameData ? gameData->CardProvider() : nullptr, std::move(playerSpells), m_hand.Get(), spellLevel, maxCardLevel,
        [self = m_self] {
            // The presenter calls this back later, so the HUD is looked up through the cell and
            // may be gone. As with a returned bird, the offer is withdrawn only while the primary
            // objective is open.
            HUDController* hud = *self;
            if (hud != nullptr && !hud->IsPrimaryObjectiveComplete()) hud->WithdrawFastForward();
        });
    m_spellPanelPresenter->Initialize();
    // Holds back the panel's first appearance. UpdateSpellPanel counts it down, and only under its
    // own conditions, not from this moment.
    m_spellPanelEntryTimer = m_spellPanelEntryTime;
}

void HUDController::Start() { FirstFrame(); }

// Guarded so that the steps run once, however often it is called. The restart and shuffle
// allowances are read here, so SetShuffleAndRestartAllowanceState has to be called before this
// point to have an effect on the actions panel.
void HUDController::FirstFrame() {
    if (m_firstFrameDone) return;
    m_firstFrameDone = true;
    ActionButtonServices services = ActionButtonServices::FromServiceLocator();
    // The run found in Awake stands in when the service lookup gave none.
    if (!services.CurrentRun) services.CurrentRun = m_currentRun;
    // Made before steps 2 and 3, which receive a raw pointer to it. The HUD owns the adapter, so
    // those controllers must not use it after the HUD is destroyed.
    m_actionHand = std::make_unique<HandActionAdapter>(m_hand.Get());
    // 1.
    if (UI::GUI::Button* button = m_fastForwardButton.Get()) {
        // A press after the HUD is gone still returns a finished operation, so the button's caller
        // always has an operation to work with.
        button->SetClickDelegate(m_layer, [self = m_self] {
            return *self != nullptr ? (*self)->OnFastForwardButtonPressed() : std::make_shared<UI::FinishedOperation>();
        });
    }
    // 2.
    if (auto* swap = m_spellSwapButtonController.Get()) swap->Init(m_layer, m_actionHand.get(), services);
    // 3.
    if (auto* panel = m_actionsPanel.Get()) {
        panel->Init(m_layer, m_actionHand.get(), m_hudAnimator.get(), m_isRestartAllowed, m_isShuffleAllowed, services);
    }
    // 4. The callback reads the actions at each press, so an opener removed later is not called.
    if (auto* pause = m_pauseButtonController.Get()) {
        pause->Init(m_layer, [self = m_self] {
            if (*self != nullptr) (*self)->ShowPauseMenu.Invoke();
        });
    }
    // 5.
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) {
        // The swap controller's test captures this copy of the hand reference rather than the HUD.
        // A hand that is missing counts as not out of cards.
        Engine::Ref<Run::Hand> handRef = m_hand;
        m_swapBirdController = std::make_unique<GameStates::SwapBirdHUDController>(
            events, m_playerInfo, m_currentRun != nullptr ? m_currentRun->CardDealer() : nullptr,
            [handRef] { return handRef.Get() != nullptr && handRef->IsOutOfCards(); }, m_hudAnimator, m_startRunInfo);
        // Handlers are registered only for runs that want the swap, but the controller is kept
        // either way, and Release ends it either way.
        if (m_swapBirdController->ShouldInitialize()) m_swapBirdController->RegisterHandlers();
    }
}

// clickTime measures how long fast forward has been on offer: with canFast set, four frames of
// 0.05 s give 0.2 s. The first frame without an offer puts it back to zero, so a new offer starts
// its wait afresh. OnInputEvent compares it with the gamepad delay.
void HUDController::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    UpdateHudVisibility(deltaTime);
    if (canFast) {
        clickTime += deltaTime;
    } else {
        clickTime = 0.0f;
    }
}

void HUDController::OnEnable() {
    // A HUD that was torn down no longer holds the screen awake.
    if (!m_released) Engine::ScreenSleep::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
}

void HUDController::OnDisable() { Engine::ScreenSleep::SetSleepTimeout(Engine::SleepTimeout::SystemSetting); }

void HUDController::OnDestroy() {
    Release();
    // Set again here because Release returns at once when TearDown has already run, and OnEnable
    // or another caller may have changed the setting in between.
    Engine::ScreenSleep::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
}

Engine::GameObject* HUDController::HudObject() const { return GameObject(); }

void HUDController::SetHudScoringState(RunType runType) { m_hudScoringController->SetHudScoringState(runType); }

// Only stores the two values; FirstFrame passes them to the actions panel once, and nothing here
// sends a later change on.
void HUDController::SetShuffleAndRestartAllowanceState(bool restartAllowed, bool shuffleAllowed) {
    m_isRestartAllowed = restartAllowed;
    m_isShuffleAllowed = shuffleAllowed;
}

bool HUDController::IsPauseButtonActive() const {
    if (m_pauseButtonHidden) return false;
    const HUDPauseButtonController* pause = m_pauseButtonController.Get();
    return pause != nullptr && pause->IsPauseEnabled();
}

// Hides the button for good: nothing in this class clears m_pauseButtonHidden, and
// EnsurePauseButtonVisibility turns every later wish to show it into hidden. The move is not
// animated, and m_visible is set to match so that the frame rules have nothing left to do.
void HUDController::HidePauseButton() {
    m_pauseButtonHidden = true;
    m_hudAnimator->SetPauseButtonHidden(true, false);
    m_visible.PauseButton = false;
}

void HUDController::HideDestructionMeterAndProgressPanel() {
    EnsureScorePanelVisibility(false);
    EnsureProgressPanelVisibility(false);
    // Locked after the hide, because the animator ignores moves of a locked element and the panel
    // would otherwise stay on screen. From then on the frame rules cannot slide it back in.
    m_hudAnimator->LockAnimation(IHUDAnimator::Lock::ProgressPanel);
}

// The label choice takes effect with the next tutorial label event; a label already on screen is
// not swapped here.
void HUDController::UseBattleEventLayout(int32_t highscore, bool useAlternativeTutorialLabel) {
    m_usingAlternativeTutorialLabel = useAlternativeTutorialLabel;
    EnsureRoomGridVisibility(false);
    m_hudScoringController->ShowHighScore(highscore);
}

void HUDController::InitializeAQBRoomRewardHud() {
    auto eventInfo = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(m_startRunInfo);
    if (!eventInfo) {
        Engine::Debug::LogError("[HUDController] The room reward HUD needs an event run.");
        return;
    }
    if (const auto* cleared = GameStates::TryGetMetadata<int32_t>(eventInfo->Metadata, "RoomsCleared")) {
        m_aqbRoomsCleared = *cleared;
    } else {
        // Missing metadata is logged and replaced by zero, so the reward display is still set up.
        m_aqbRoomsCleared = 0;
        Engine::Debug::LogError(
            "[HUDController] The event run has no \"RoomsCleared\"; 0 rooms are counted as cleared.");
    }
    // Room rewards of another kind count as none.
    const auto* roomRewards = GameStates::TryGetMetadata<std::vector<int32_t>>(eventInfo->Metadata, "RoomRewards");
    // Stays empty when the run names no multiplier, so the helper can tell an absent value from
    // any number.
    std::optional<int32_t> coinRushMultiplier;
    if (const auto* multiplier = GameStates::TryGetMetadata<int32_t>(eventInfo->Metadata, "CoinRushMultiplier")) {
        coinRushMultiplier = *multiplier;
    }
    m_hudScoringController->InitializeAQBRoomRewardHud(
        m_aqbRoomsCleared, roomRewards,
        Events::CoinRushMultiplierEvaluationHelper::IsCoinRushActive(coinRushMultiplier));
}

void HUDController::DisplayBracketTournamentHud() {
    // This layout is applied before the run is checked, so it stands even when the run turns out
    // not to be a bracket tournament and no opponent is shown.
    m_usingAlternativeTutorialLabel = true;
    EnsureRoomGridVisibility(false);
    m_hudScoringController->ForceSetRoomProgressVisibility(true);
    auto eventInfo = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(m_startRunInfo);
    auto logic = eventInfo ? std::dynamic_pointer_cast<GameStates::BracketTournamentEventRunLogic>(eventInfo->RunLogic)
                           : nullptr;
    if (!logic) {
        Engine::Debug::LogError(
            "[HUDController] The bracket HUD needs a bracket tournament run; no opponent is shown.");
        return;
    }
    m_hudScoringController->DisplayBracketTournamentHud(logic->OpponentProfile, logic->OpponentScore);
}

// The cards and the callback are taken by value because a coroutine outlives the call that starts
// it, and references to the caller's objects could dangle after the first wait.
Engine::Routine HUDController::PlayExtraCards(std::vector<std::shared_ptr<Cards::Card>> cards,
                                              std::function<void(std::shared_ptr<Cards::Card>)> onCardFinished) {
    Cardgame::GUIExtraCardDisplayCoordinator* display = m_extraCardCordinator.Get();
    if (display == nullptr) {
        // Without the display each card arrives at once, so the run never waits on nothing.
        for (auto& card : cards) {
            if (onCardFinished) onCardFinished(std::move(card));
        }
        co_return;
    }
    Run::IRoom* room = CurrentRoom();
    // Kept as a Ref and tested again after the animation, since the room or its slingshot may be
    // gone by then.
    Engine::Ref<Run::Slingshot> slingshot = room != nullptr ? room->Slingshot() : nullptr;
    if (slingshot) slingshot->ReadyForSlingshotInteraction = false;
    Engine::Routine animation = display->PlayExtraCardsAnimation(std::move(cards), std::move(onCardFinished));
    // The slingshot stays unready for as long as this inner routine runs; the flag is put back
    // only when control returns here.
    co_yield std::move(animation);
    if (slingshot) slingshot->ReadyForSlingshotInteraction = true;
}

void HUDController::TearDown() { Release(); }

void HUDController::Release() {
    if (m_released) return;
    // Set before any of the work, so a second call, even one made from inside this one, returns at
    // once. OnEnable reads the same flag and leaves the sleep setting alone afterwards.
    m_released = true;
    if (m_playerInfoInitializer) m_playerInfoInitializer->Destroy();
    m_playerInfo = nullptr;
    if (auto coordinator = ::ServiceLocator<UI::UICoordinator>::Service()) coordinator->PopLayer(m_layer.get());
    // Subscriptions go before the animator and the controllers are ended, so no bus event can
    // reach a handler that would use a part already shut down.
    m_subscriptions.Clear();
    m_hudAnimator->End();
    m_hudScoringController->End();
    if (auto* extraCards = m_extraCardCordinator.Get()) extraCards->End();
    if (auto* inset = m_pictureInPicture.Get()) inset->Release();
    if (auto* pause = m_pauseButtonController.Get()) pause->CancelPendingSteps();
    Engine::ScreenSleep::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
    if (m_swapBirdController) {
        m_swapBirdController->RemoveHandlers();
        m_swapBirdController->End();
        m_swapBirdController.reset();
    }
    if (m_spellPanelPresenter) m_spellPanelPresenter->Dispose();
    // The presenter is cleaned up before the counter it was built on is disposed.
    if (m_pigCounterPresenter) m_pigCounterPresenter->CleanUp();
    if (m_pigCounter) m_pigCounter->Dispose();
    m_pigCounterPresenter.reset();
    m_pigCounter.reset();
}

// --- Room tests and fast forward ---------------------------------------------------------------

Run::IRoom* HUDController::CurrentRoom() const {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    return runInfo ? runInfo->CurrentRoom() : nullptr;
}

bool HUDController::IsAiming() const {
    Run::IRoom* room = CurrentRoom();
    Run::Slingshot* slingshot = room != nullptr ? room->Slingshot() : nullptr;
    return slingshot != nullptr && slingshot->IsActivated;
}

bool HUDController::IsPrimaryObjectiveComplete() const {
    Run::IRoom* room = CurrentRoom();
    return room != nullptr && room->IsPrimaryObjectiveComplete();
}

bool HUDController::HandOutOfCards() const {
    const Run::Hand* hand = m_hand.Get();
    return hand != nullptr && hand->IsOutOfCards();
}

bool HUDController::IsLastBirdReplayActive() const {
    return m_lastBirdReplayController && m_lastBirdReplayController->IsActive();
}

// Shared by the card panel and the spell panel. In a Running room with the slingshot on screen, no
// aiming and the objective open, the answer is false; any one of these changing makes it true. A
// missing room also hides the panels, and it is tested before its state is read.
bool HUDController::GetShouldHideCardPanel() const {
    Run::IRoom* room = CurrentRoom();
    return !m_isSlingshotVisible || IsAiming() || IsPrimaryObjectiveComplete() || room == nullptr ||
           room->RoomState() != Run::RoomState::Running;
}

void HUDController::RefreshActionButtons() {
    if (auto* panel = m_actionsPanel.Get()) panel->UpdateVisibility();
}

void HUDController::ShowShuffleAndReloadButtons(bool show) {
    m_hudAnimator->SetActionsHidden(!show, true);
    RefreshActionButtons();
}

// Does nothing once the run is already fast-forwarding. Otherwise canFast opens the gamepad route
// and starts clickTime, and the button slides in. Repeated offers are harmless to the wait, since
// clickTime keeps counting while canFast stays true.
void HUDController::OfferFastForward() {
    if (m_currentRun != nullptr && m_currentRun->IsFastForwardActive()) return;
    canFast = true;
    m_hudAnimator->SetFastForwardButtonVisible(true, true);
    RefreshActionButtons();
    // The action buttons make way for the fast-forward button, except during the last-bird replay,
    // when both are shown.
    ShowShuffleAndReloadButtons(IsLastBirdReplayActive());
}

void HUDController::WithdrawFastForward() {
    canFast = false;
    m_hudAnimator->SetFastForwardButtonVisible(false, true);
    RefreshActionButtons();
}

// Serves both the on-screen button and the gamepad. It goes by the animator's record of the
// button, so a press that arrives after the offer was withdrawn starts nothing.
std::shared_ptr<UI::UIOperation> HUDController::OnFastForwardButtonPressed() {
    if (!m_hudAnimator->IsFastForwardButtonHidden()) {
        if (m_currentRun != nullptr) m_currentRun->ActivateFastForward();
        WithdrawFastForward();
        ShowShuffleAndReloadButtons(false);
    }
    return std::make_shared<UI::FinishedOperation>();
}

void HUDController::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    if (StartScreen::OutInput::GetHasOpenedPanel()) return;
    if (input.inputType != StartScreen::OutInputType::InputShortPressA || !canFast) return;
    // The comparison is strict: a press at exactly the delay is still too early. The wait keeps
    // the press that fired the last bird from also triggering fast forward.
    if (clickTime > kGamepadFastForwardDelay) OnFastForwardButtonPressed();
}

// --- Room events, flairs and tutorial labels ---------------------------------------------------

void HUDController::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    // Runs for each kind of room event, ahead of the switch. The counter is removed on entering
    // the last room of a level with a boss: with 3 rooms, index 2 gives 2 + 1 == 3 and removes it,
    // index 1 does not.
    if (m_pigCounterView.Get() != nullptr && args.Room != nullptr && m_startRunInfo &&
        m_startRunInfo->LevelDefinition) {
        const auto& level = *m_startRunInfo->LevelDefinition;
        if (args.Room->RoomIndex() + 1 == level.NumRooms() && level.m_bossType != Level::BossType::None) {
            DestroyPigCounter();
            m_visible.PigCounter = false;
        }
    }
    switch (args.EventType) {
        case GameStates::GameRoomEventType::RoomCompleted:
            WithdrawFastForward();
            ShowShuffleAndReloadButtons(false);
            // A text set by an override stays on screen past the end of the room; the flag is not
            // reset here.
            if (!m_tutorialLabelIsOverriden) {
                SetLabelActive(m_tutorialLabel.Get(), false);
                SetLabelActive(m_alternativeTutorialLabel.Get(), false);
            }
            break;
        case GameStates::GameRoomEventType::RoomActivated:
            ShowShuffleAndReloadButtons(true);
            if (args.Room != nullptr && args.Room->IsBossRoom()) {
                // The bar was hidden by Init and may be locked, so it is unlocked, shown and
                // locked again in that order. The final lock keeps the bar in place through the
                // boss fight and also stops the progress panel from sliding back.
                m_hudAnimator->UnlockAnimation(IHUDAnimator::Lock::BossHealthBar);
                m_hudAnimator->SetBossHealthBarHidden(false, true);
                m_hudAnimator->LockAnimation(IHUDAnimator::Lock::BossHealthBar | IHUDAnimator::Lock::ProgressPanel);
            }
            break;
        default:
            break;
    }
}

// The event is copied into the parameter because the routine may resume after the sender's object
// is gone.
Engine::Routine HUDController::Flair(Run::FlairEventArgs args) {
    if (args.Delay > 0.0f) {
        const Engine::WaitForSeconds wait(args.Delay);
        co_yield wait;
    }
    const int32_t totalLevel = m_startRunInfo ? m_startRunInfo->TotalLevelNumber : 0;
    const bool showBanner = ShowsFlairBanner(m_levelType, totalLevel);
    if (showBanner) {
        if (Run::GUIFlairBanner* banner = m_flairBanner.Get()) {
            banner->Show(Engine::Widgets::Localization::Get(FlairKey(args.Type)));
        }
    }
    // Sent whether or not the banner rule allows a banner, and after the delay, so listeners learn
    // of each flair that reaches this point and can read the rule's answer from the second value.
    Run::BusSubscriptions::Send(FlairShowEventArgs{args.Type, showBanner});
}

// At most one of the two labels is active afterwards: the one not in use is switched off even when
// showLabel is true.
void HUDController::OnTutorialLabelChange(bool showLabel, bool deactivateLoca) {
    Engine::Widgets::Label* normal = m_tutorialLabel.Get();
    Engine::Widgets::Label* alternative = m_alternativeTutorialLabel.Get();
    if (m_usingAlternativeTutorialLabel) {
        SetLabelActive(alternative, showLabel);
        SetLabelActive(normal, false);
    } else {
        SetLabelActive(alternative, false);
        SetLabelActive(normal, showLabel);
    }
    if (!deactivateLoca) return;
    for (Engine::Widgets::Label* label : {normal, alternative}) {
        if (label == nullptr) continue;
        // Applied to both labels, and nothing in this class enables the component again.
        if (auto* localize = label->GameObject()->GetComponent<Engine::Widgets::Localize>())
            localize->SetEnabled(false);
    }
}

void HUDController::OnTutorialLabelOverride(const std::string& text, bool useOverrideColor) {
    Engine::Widgets::Label* target =
        m_usingAlternativeTutorialLabel ? m_alternativeTutorialLabel.Get() : m_tutorialLabel.Get();
    // Only the alternative label is switched on here; the normal label's active state is left to
    // OnTutorialLabelChange.
    if (m_usingAlternativeTutorialLabel && target != nullptr && !target->GameObject()->ActiveSelf()) {
        target->GameObject()->SetActive(true);
        SetLabelActive(m_tutorialLabel.Get(), false);
    }
    if (target != nullptr) {
        target->SetText(text);
        if (useOverrideColor) target->SetColor(m_tutorialLabelOverrideColor);
    }
    // Set even when no label was found. From now on a completed room leaves the labels as they
    // are.
    m_tutorialLabelIsOverriden = true;
}

// --- Visibility rules --------------------------------------------------------------------------

void HUDController::UpdateHudVisibility(float deltaTime) {
    // Counted before the highlight check, so the hold after a shot also runs out during a tutorial
    // highlight.
    if (m_showFullHudTimer > 0.0f) m_showFullHudTimer -= deltaTime;
    // A highlight replaces all the rules below. Returning here also pauses the extra-card timer
    // and the spell panel's entry delay until the highlight ends.
    if (m_currentHighlight != HighlightType::None) {
        ApplyHighlight();
        return;
    }
    Run::IRoom* room = CurrentRoom();
    const bool aiming = IsAiming();
    const bool holding = m_showFullHudTimer > 0.0f;
    // A missing room reads as room 0 not yet started, the same case as before the run's first
    // room: the progress and score panels and the pause button are hidden.
    const Run::RoomState roomState = room != nullptr ? room->RoomState() : Run::RoomState::NotStarted;
    const bool bossRoom = room != nullptr && room->IsBossRoom();
    const int32_t roomIndex = room != nullptr ? room->RoomIndex() : 0;
    const bool hideCards = GetShouldHideCardPanel();

    // Card panel.
    if (m_gettingExtraCardTimer > 0.0f) m_gettingExtraCardTimer -= deltaTime;
    if (m_visible.CardPanel) {
        // EnsureCardSwapVisibility records CardSwap as shown even if the lock made the animator
        // ignore the move. Repeating the call once the lock is off brings the panel to the
        // recorded state.
        if (m_visible.CardSwap && !m_hudAnimator->IsAnimationLocked(IHUDAnimator::Lock::SwapBirdPanel)) {
            m_hudAnimator->SetSwapBirdPanelHidden(false, false);
        }
        // The extra-card timer wins over hiding, but the hold after a shot does not: it only
        // delays showing, in the branch below. With hideCards false and 0.5 s of hold left, a
        // hidden panel waits; with hideCards true, a shown one goes at once.
        if (hideCards && !(m_gettingExtraCardTimer > 0.0f)) {
            EnsureCardPanelVisibility(false);
            EnsureCardSwapVisibility(false);
        }
    } else if ((m_gettingExtraCardTimer > 0.0f || !hideCards) && !holding) {
        EnsureCardPanelVisibility(true);
        EnsureCardSwapVisibility(true);
    }

    UpdateSpellPanel(deltaTime);

    // Progress panel, with the room reward and the pig counter.
    if (aiming || bossRoom || (roomIndex == 0 && roomState == Run::RoomState::NotStarted)) {
        EnsureProgressPanelVisibility(false);
        EnsureAQBRoomRewardVisibility(false);
        // In an Arena run the counter stays up while aiming and in boss rooms; the score rules
        // below hide it only before the first room starts.
        if (m_levelType != RunType::Arena) EnsurePigCounterVisibility(false);
    } else if (!holding) {
        EnsureProgressPanelVisibility(true);
        EnsurePigCounterVisibility(true);
        EnsureAQBRoomRewardVisibility(true);
    }

    // Score panel and pause button.
    if (aiming || roomState == Run::RoomState::NotStarted) {
        EnsurePauseButtonVisibility(false);
        if (auto* pause = m_pauseButtonController.Get()) pause->SetEnabled(false);
        // Before the first room the score side is hidden as well. Before a later room, say index 1
        // and NotStarted, only the pause button goes and the score stays on screen.
        if (roomState == Run::RoomState::NotStarted && roomIndex == 0) {
            m_visible.PVPScoreMeter = false;
            m_visible.OpponentCardDeck = false;
            EnsureScorePanelVisibility(false);
            EnsureBracketOpponentVisibility(false);
            if (m_levelType == RunType::Arena) EnsurePigCounterVisibility(false);
        }
    } else if (!holding) {
        EnsureScorePanelVisibility(true);
        EnsureBracketOpponentVisibility(true);
        m_visible.PVPScoreMeter = true;
        m_visible.OpponentCardDeck = true;
        auto* pause = m_pauseButtonController.Get();
        if (m_levelType == RunType::Event) {
            const bool outOfCards = m_currentRun != nullptr && m_currentRun->IsOutOfCards();
            // In an event run the pause button waits until fast forward is not on offer and cards
            // remain, or the last-bird replay is active. This branch only ever shows it; the
            // separate enabled state below follows the cards.
            if (IsLastBirdReplayActive() || (m_hudAnimator->IsFastForwardButtonHidden() && !outOfCards)) {
                EnsurePauseButtonVisibility(true);
            }
            if (pause != nullptr) pause->SetEnabled(!outOfCards);
        } else if (m_runSetupComplete) {
            if (pause != nullptr) pause->SetEnabled(true);
            EnsurePauseButtonVisibility(true);
        }
    }

    // Actions panel.
    RefreshActionButtons();
    // A completed room matches neither branch, so the frame rules leave the actions panel as the
    // room event set it.
    if (aiming || bossRoom || roomState == Run::RoomState::NotStarted) {
        EnsureActionsPanelVisibility(false);
    } else if ((m_hudAnimator->IsFastForwardButtonHidden() || IsLastBirdReplayActive()) && !holding &&
               m_runSetupComplete && roomState == Run::RoomState::Running) {
        EnsureActionsPanelVisibility(true);
    }
}

void HUDController::UpdateSpellPanel(float deltaTime) {
    if (!m_spellPanelPresenter) return;
    // The delay runs only while the hand is full or there is nothing left to draw, so the panel
    // enters after the opening deal. With 1 s of delay and frames of 0.25 s, it takes four such
    // frames; frames in which cards are still being dealt do not count. No dealer counts as
    // nothing to draw.
    if (m_spellPanelEntryTimer > 0.0f && m_runSetupComplete) {
        const Run::Hand* hand = m_hand.Get();
        const Cardgame::ICardDealer* dealer = m_currentRun != nullptr ? m_currentRun->CardDealer() : nullptr;
        const bool handFull = hand != nullptr && hand->IsHandFull();
        const bool nothingToDraw = dealer == nullptr || !dealer->HasCardsToDraw();
        if (handFull || nothingToDraw) m_spellPanelEntryTimer -= deltaTime;
    }
    const bool fastForward = m_currentRun != nullptr && m_currentRun->IsFastForwardActive();
    const bool hide = GetShouldHideCardPanel() || m_spellPanelEntryTimer > 0.0f || fastForward;
    if (!m_visible.SpellPanel) {
        // The hold after a shot delays showing only; hiding below takes effect at once.
        if (!hide && !(m_showFullHudTimer > 0.0f)) EnsureSpellPanelVisibility(true);
    } else if (hide) {
        EnsureSpellPanelVisibility(false);
    }
}

// Shows what the highlight names and hides the rest of the elements listed here; the PVP highlight
// brings the room reward along. The actions, the swap panel and the bracket opponent are not
// listed and keep their state.
void HUDController::ApplyHighlight() {
    const HighlightType highlight = m_currentHighlight;
    const bool pvp = highlight == HighlightType::PVPScoreMeter;
    EnsurePVPScoreMeterVisibility(pvp);
    EnsureOpponentCardDeckVisibility(pvp);
    EnsureAQBRoomRewardVisibility(pvp);
    EnsureScorePanelVisibility(highlight == HighlightType::DestructoMeter);
    EnsureProgressPanelVisibility(highlight == HighlightType::MultipleRooms);
    EnsureCardPanelVisibility(highlight == HighlightType::BirdPower);
    EnsureSpellPanelVisibility(false);
    EnsurePauseButtonVisibility(false);
    EnsurePigCounterVisibility(false);
}

// m_visible records the last wish, not the anchor's position. When a lock made the animator ignore
// the move, the flag still changes and the same wish is not sent again.
void HUDController::EnsureCardPanelVisibility(bool visible) {
    if (m_visible.CardPanel == visible) return;
    m_hudAnimator->SetCardPanelHidden(!visible, true);
    m_visible.CardPanel = visible;
}

void HUDController::EnsureCardSwapVisibility(bool visible) {
    if (m_visible.CardSwap == visible) return;
    m_hudAnimator->SetSwapBirdPanelHidden(!visible, true);
    m_visible.CardSwap = visible;
}

void HUDController::EnsureSpellPanelVisibility(bool visible) {
    // Without a spell panel presenter there is no spell panel to move.
    if (!m_spellPanelPresenter) return;
    if (m_visible.SpellPanel == visible) return;
    m_hudAnimator->SetSpellPanelHidden(!visible, true);
    // The presenter is switched together with the slide, so its enabled state always matches the
    // recorded visibility.
    m_spellPanelPresenter->SetEnabled(visible);
    m_visible.SpellPanel = visible;
}

void HUDController::EnsureProgressPanelVisibility(bool visible) {
    if (m_visible.ProgressPanel == visible) return;
    m_hudAnimator->SetProgressPanelHidden(!visible, true);
    m_visible.ProgressPanel = visible;
}

void HUDController::EnsureAQBRoomRewardVisibility(bool visible) {
    if (m_visible.AqbRoomReward == visible) return;
    m_hudAnimator->SetAQBRoomRewardHidden(!visible, true);
    m_visible.AqbRoomReward = visible;
}

void HUDController::EnsurePigCounterVisibility(bool visible) {
    // Without a view the flag is left alone as well, so nothing is recorded for a counter that
    // does not exist.
    if (m_pigCounterView.Get() == nullptr) return;
    if (m_visible.PigCounter == visible) return;
    m_hudAnimator->SetPigPopCounterHidden(!visible, true);
    m_visible.PigCounter = visible;
}

void HUDController::EnsurePauseButtonVisibility(bool visible) {
    // After HidePauseButton, a wish to show becomes false here, equals the recorded false and ends
    // at the next line.
    const bool shown = visible && !m_pauseButtonHidden;
    if (m_visible.PauseButton == shown) return;
    m_hudAnimator->SetPauseButtonHidden(!shown, true);
    m_visible.PauseButton = shown;
}

void HUDController::EnsureScorePanelVisibility(bool visible) {
    if (m_visible.ScorePanel == visible) return;
    m_hudAnimator->SetScorePanelHidden(!visible, true);
    m_visible.ScorePanel = visible;
}

void HUDController::EnsureBracketOpponentVisibility(bool visible) {
    if (m_visible.BracketOpponent == visible) return;
    m_hudAnimator->SetBracketOpponentHidden(!visible, true);
    m_visible.BracketOpponent = visible;
}

void HUDController::EnsureActionsPanelVisibility(bool visible) {
    if (m_visible.Actions == visible) return;
    m_hudAnimator->SetActionsHidden(!visible, true);
    m_visible.Actions = visible;
}

// There is no anchor to move for this element or the next one, so the flag is all that changes.
void HUDController::EnsurePVPScoreMeterVisibility(bool visible) { m_visible.PVPScoreMeter = visible; }

void HUDController::EnsureOpponentCardDeckVisibility(bool visible) { m_visible.OpponentCardDeck = visible; }

void HUDController::EnsureRoomGridVisibility(bool visible) {
    // Only the step from shown to hidden reaches the scoring controller; a repeated hide does
    // nothing more.
    if (m_visible.RoomGrid && !visible) m_hudScoringController->ForceSetRoomProgressVisibility(true);
    m_visible.RoomGrid = visible;
}

}  // namespace Brask::Tezra::RunScreens
