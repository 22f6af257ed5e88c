// The tower screen's set-up, back key and closing.
#include <exception>
#include <string>
#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "engine/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/tower_of_fortune/PersistentToFData.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/TutorialCardDealer.h"
#include "tower_of_fortune/ports/competitive/PlayPayButton.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/DoorPanel.h"
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"
#include "ui/core/Button.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Tower = Brask::Tezra::RezidEdUrereru;
namespace TezraUI = Brask::Tezra::UI;

EntryView::EntryView() = default;
EntryView::~EntryView() = default;

// Must run before Init to have an effect there. The flag, not the content, is what Init checks, so
// even an empty record keeps it from asking the service locator.
void EntryView::SetServices(Services services) {
    m_services = std::move(services);
    m_servicesSet = true;
}

// Hands the layout's objects to the screen. Init hides and wires many of these members, so they
// have to be in place before it runs. The lists are moved out of the by-value argument, the single
// references are copied.
void EntryView::SetParts(Parts parts) {
    m_collectButton = parts.CollectButton;
    m_animatedPig = parts.AnimatedPig;
    m_jackpotTextLabel = parts.JackpotTextLabel;
    m_jackpotNumberLabel = parts.JackpotNumberLabel;
    m_elevatorFloorIndicator = parts.ElevatorFloorIndicator;
    m_gameContainer = parts.GameContainer;
    m_introPopup = parts.IntroPopup;
    m_infoAnimator = parts.InfoAnimator;
    m_introAnimator = parts.IntroAnimator;
    m_introButtonAnimator = parts.IntroButtonAnimator;
    m_outIntroTime = parts.OutIntroTime;
    m_hatEventContent = std::move(parts.HatEventContent);
    m_introMannequins = std::move(parts.IntroMannequins);
    m_featherObjectsParent = parts.FeatherObjectsParent;
    m_rainbowFeatherObjectsParent = parts.RainbowFeatherObjectsParent;
    m_ftueObjects = std::move(parts.FtueObjects);
    m_jackpotEggObjects = std::move(parts.JackpotEggObjects);
    m_jackpotEggRewardsLayoutWidget = parts.JackpotEggRewardsLayoutWidget;
    m_jackpotFloorInfoText = parts.JackpotFloorInfoText;
    m_jackpotFloorInfoNumber = parts.JackpotFloorInfoNumber;
    m_introFloorDecoration = parts.IntroFloorDecoration;
    m_duplicateHatEventInfoButton = parts.DuplicateHatEventInfoButton;
    m_playButton = parts.PlayButton;
    m_freeEntryLabel = parts.FreeEntryLabel;
    m_expressButton = parts.ExpressButton;
    m_playNotificationBadge = parts.PlayNotificationBadge;
    m_lootTableInfoParent = parts.LootTableInfoParent;
    m_pigDetectorUiContainer = parts.PigDetectorUiContainer;
    m_practiceBanner = parts.PracticeBanner;
    m_autoPlayButton = parts.AutoPlayButton;
    m_rewardExitButton = parts.RewardExitButton;
    m_pigDetectorChargesLabel = parts.PigDetectorChargesLabel;
    m_pigDisappearEffect = parts.PigDisappearEffect;
    m_rewardExitBanner = parts.RewardExitBanner;
    m_infoTopMessage = parts.InfoTopMessage;
    m_infoEventFloorInfoLabels = std::move(parts.InfoEventFloorInfoLabels);
    m_infoEventFloorLabelSeparators = std::move(parts.InfoEventFloorLabelSeparators);
    m_infoEventAdventureLabelColor = parts.InfoEventAdventureLabelColor;
    m_infoEventFloorBirdInfoLabels = std::move(parts.InfoEventFloorBirdInfoLabels);
    m_infoEventHatPowerLabelsHolder = std::move(parts.InfoEventHatPowerLabelsHolder);
    m_infoEventHatPowerLabels = std::move(parts.InfoEventHatPowerLabels);
    m_hatDropGuaranteedLabels = std::move(parts.HatDropGuaranteedLabels);
    m_infoEventOwnedArts = std::move(parts.InfoEventOwnedArts);
    m_cardTweenTargetLoot = parts.CardTweenTargetLoot;
    m_loweredCardTransforms = std::move(parts.LoweredCardTransforms);
    m_cardTweenTargetMiddle = parts.CardTweenTargetMiddle;
    m_cardTweenTargetElevator = parts.CardTweenTargetElevator;
    m_normalCardTransforms = std::move(parts.NormalCardTransforms);
}

std::shared_ptr<Tower::IRezidEdUrereruGameModel> EntryView::GameModel() const { return m_gameModel; }

// Without a tutorial controller the run counts as a regular one. Init and CreateDeckBuilder both
// branch on this answer.
bool EntryView::IsTutorialActive() const {
    return m_services.TutorialController && m_services.TutorialController->IsTutorialActive();
}

void EntryView::SendAudio(const std::string& name, bool entering, float delay) {
    if (m_services.Events) m_services.Events->Send(Tower::RezidEdUrereruAudioActionsEventArgs{name, entering, delay});
}

namespace {

void HideObject(const Engine::Ref<Engine::GameObject>& object) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(false);
}

template <class C>
void HideObjectOf(const Engine::Ref<C>& component) {
    if (C* c = component.Get()) c->GameObject()->SetActive(false);
}

}  // namespace

// Sets the screen up in dependent steps: services, configuration, floor rewards, dealer, game
// model, then the widgets and analytics that use the model. Each stage reads members written by
// the one before, so moving a step usually means checking what it reads.
void EntryView::Init(std::shared_ptr<InitContextBase> context, TezraUI::FullScreenPopupStack& popupStack,
                     std::shared_ptr<TezraUI::UICoordinator> coordinator) {
    if (!m_servicesSet) {
        // The callback may be kept longer than the screen lives, so it holds an engine reference
        // and looks the screen up at each call instead of capturing this.
        Engine::Ref<EntryView> self(this);
        SetServices(Services::FromServiceLocator(
            [self]() -> GameModelPtr {
                const EntryView* screen = self.Get();
                return screen ? screen->Model() : nullptr;
            },
            GameObject()));
    }
    MigrateTutorialSaveStateToPlayerState();
    m_tweakDataConfiguration =
        m_services.ReadTweakData ? m_services.ReadTweakData() : Brask::Tezra::Configuration::TweakDataConfiguration{};
    if (m_services.JackpotEggController) m_services.JackpotEggController->RefreshRandomDailyJackpotRewardIndex();

    GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));

    // These pieces start hidden whatever state the layout left them in. Missing references are
    // skipped by the helpers.
    for (const Engine::Ref<Engine::GameObject>& content : m_hatEventContent) HideObject(content);
    HideObject(m_introPopup);
    HideObjectOf(m_jackpotTextLabel);
    HideObjectOf(m_jackpotNumberLabel);
    HideObject(m_practiceBanner);

    m_runningCostumeEvent = m_services.RunningCostumeEvent ? m_services.RunningCostumeEvent() : nullptr;
    m_config = m_services.ReadConfiguration ? m_services.ReadConfiguration() : Tower::RezidEdUrereruConfiguration{};
    if (m_services.ReadPigDetectorConfiguration) m_pigDetectorConfiguration = m_services.ReadPigDetectorConfiguration();
    if (m_services.ReadFloorConfiguration) m_floorConfig = m_services.ReadFloorConfiguration();

    if (m_services.CreateJackpotFloorHelper) {
        // The floor rewards come from this helper alone. Without it no rewards are generated here,
        // and the later steps work on the list as it stands.
        m_jackpotFloorHelper = m_services.CreateJackpotFloorHelper(m_config, m_floorConfig);
        if (m_jackpotFloorHelper)
            m_floorRewards = m_jackpotFloorHelper->GenerateJackpotFloorRewardInfoFromConfig(m_config.FloorRewardsData);
    }

    // Read once for the choices in this method: a tutorial run gets no Divav Evidi facade from the
    // services, no live-event initialisation, no event hats and no auto-play.
    const bool tutorial = IsTutorialActive();
    if (!tutorial && m_services.CreateTowerManiaFacade) m_towerManiaFacade = m_services.CreateTowerManiaFacade();
    // The disabled facade stands in for a missing one, so the pointer is never null from here on.
    // The reward swap below calls it without a check.
    if (!m_towerManiaFacade)
        m_towerManiaFacade = std::make_shared<Brask::Tezra::Events::TowerMania::DisabledTowerManiaFacade>();
    if (!tutorial && m_services.LiveEventRunner) {
        m_services.LiveEventRunner->Initialize();
        if (Engine::GameObject* intro = m_introPopup.Get())
            m_services.LiveEventRunner->ShowIntroContent(*intro, GetInteractionLayer());
    }
    // From here several steps change m_floorRewards in place, each seeing the result of the one
    // before. All of them must finish before CreateDeckBuilder, which passes the list to the
    // dealer.
    m_towerManiaFacade->SwapLowestTierReward(m_floorRewards);
    if (m_services.LiveEventRunner) m_services.LiveEventRunner->ModifyLootTable(m_floorRewards);
    CreateTowerManiaPresenter();
    if (!tutorial && m_services.InjectEventHats) m_services.InjectEventHats(m_floorRewards);
    // Checked after the event changes, so the validation judges the final list. The tests run left
    // to right: without a helper, or with ratcheting switched off in the configuration, nothing is
    // validated.
    if (m_jackpotFloorHelper && m_floorConfig.AllowJackpotEggRatcheting &&
        m_jackpotFloorHelper->ValidateFloorConfiguration(m_floorRewards))
        m_jackpotFloorHelper->InitializeJackpotEggRatcheting(m_floorRewards);

    // The model: seeded with the low 32 bits of the server clock's ticks.
    Tower::RezidEdUrereruGameModel::Services model;
    // The model gets its own shared copy, so a later change to m_config would not reach it.
    auto config = std::make_shared<Tower::RezidEdUrereruConfiguration>(m_config);
    model.Config = config;
    model.PigDetectorConfiguration = m_pigDetectorConfiguration;
    model.Time = m_services.ServerTime;
    model.TowerManiaFacade = m_towerManiaFacade;
    model.TutorialController = m_services.TutorialController;
    model.LiveEventRunner = m_services.LiveEventRunner;
    model.SaveStateHandler = m_services.SaveStateHandler;
    // The casts go through unsigned types, which keeps exactly the low 32 bits. A tick count of
    // 4294967301 (2^32 + 5) gives seed 5, and 4294967295 gives -1. Without a server clock the seed
    // keeps the default of the services record.
    if (m_services.ServerTime)
        model.Seed =
            static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(m_services.ServerTime->Now().Ticks())));
    // Runs after the fields above are filled, so it can also replace them. The dealer is assigned
    // afterwards, so a dealer set by this callback would be overwritten.
    if (m_services.CompleteModelServices) m_services.CompleteModelServices(model);
    // Throws when no dealer can be made, which ends the set-up before a game model exists.
    model.RewardGenerator = CreateDeckBuilder();
    m_gameModel = std::make_shared<Tower::RezidEdUrereruGameModel>(std::move(model));

    // The button and the back key both go through CollectPressed, so leaving with the loot takes
    // the same path either way.
    if (TezraUI::GUI::AnimatedButton* collect = m_collectButton.Get())
        collect->SetClickDelegate(
            GetInteractionLayer(), [this] { return CollectPressed(); }, GetUICoordinator());
    CreateCards();
    FindRewardList();
    m_door = Engine::Ref<Tower::DoorPanel>(GetComponentInChildren<Tower::DoorPanel>(false));
    if (m_services.IntroLineUpPositions)
        m_introMannequinInitializer =
            std::make_unique<Tower::TofIntroMannequinInitializer>(m_introMannequins, m_services.IntroLineUpPositions);
    if (Tower::ElevatorFloorIndicator* dial = m_elevatorFloorIndicator.Get()) dial->Init(m_config);
    // Back sends the same event with false, which is the counterpart of this start.
    if (m_services.Events) m_services.Events->Send(Tower::RezidEdUrereruAudioEventArgs{"Loop", true});
    if (Engine::GameObject* pig = m_animatedPig.Get()) {
        // The shadow is a sibling of the pig, found by name under their common parent. A layout
        // that names it differently keeps its shadow as it was.
        pig->SetActive(false);
        if (Engine::Transform* parent = pig->Transform()->Parent())
            if (Engine::Transform* shadow = parent->Find("Shadow")) shadow->GameObject()->SetActive(false);
    }
    if (m_config.UseJackPotDisplay) CreateLootInfoTable();

    // Auto-play needs all three: a regular run, the switch in the tweak data, and a tutorial
    // already played.
    m_canAutoPlay = !tutorial && m_tweakDataConfiguration.AutoPlayToF && HasPlayedToFTutorial();
    m_disableAutoPlayLayer = std::make_shared<TezraUI::UIInteractionLayer>(AUTOPLAY_LAYER_NAME);
    if (TezraUI::GUI::Button* autoPlay = m_autoPlayButton.Get())
        autoPlay->SetClickDelegate(GetInteractionLayer(), [this] { return OnAutoPlayToggle(); });

    // Starts from the service locator's set and then overrides only those members the screen was
    // given, so injected services win. This has to follow the model's creation, because the
    // tracker receives m_gameModel.
    Tower::Analytics::AnalyticsTracker::Services analytics =
        Tower::Analytics::AnalyticsTracker::Services::FromServiceLocator();
    if (m_services.Events) analytics.Events = m_services.Events;
    if (m_services.LiveEventAnalytics) analytics.LiveEventAnalytics = m_services.LiveEventAnalytics;
    if (m_services.RunningEventByType) analytics.GetEventByType = m_services.RunningEventByType;
    m_analyticsTracker = std::make_unique<Tower::Analytics::AnalyticsTracker>(m_gameModel, m_config,
                                                                              m_tweakDataConfiguration, analytics);
    m_analyticsTracker->SendEvent("init", m_runningCostumeEvent);

    CreateBadgePresenter();
    InitButtons();
    if (TezraUI::AnimatedCounterLabel* charges = m_pigDetectorChargesLabel.Get()) charges->AddStringWrapper("x{0}");
    if (Engine::GameObject* detector = m_pigDetectorUiContainer.Get())
        detector->SetActive(m_pigDetectorConfiguration.Enabled);
    // Started only once the model, cards, buttons and tracker are in place.
    StartCoroutine(IntroRoutine());
    DecideFtueEligibility();
}

// Init calls this after the facade has been settled, because the presenter is handed that facade.
// Without a panel m_towerManiaPopupPresenter is not set here, so users of it must allow for null.
void EntryView::CreateTowerManiaPresenter() {
    // The layout's panel; a screen without one shows no Divav Evidi panel (the intro says so).
    if (!m_services.TowerManiaPopupView) return;
    Engine::Ref<EntryView> self(this);
    m_towerManiaPopupPresenter = std::make_shared<Brask::Tezra::Events::TowerMania::TowerManiaPopupPresenter>(
        m_services.TowerManiaPopupView, m_towerManiaFacade, m_services.TowerManiaTexts,
        [self](const std::string& text, float seconds) {
            // Speech requested after the screen has gone is dropped, since the reference then
            // yields null.
            if (EntryView* screen = self.Get()) screen->SayLocalized(text, seconds);
        });
    m_towerManiaPopupPresenter->Hide();
}

// Chooses one of two dealer factories and, in a tutorial run, wraps the result in the tutorial
// dealer. It reads m_floorRewards and m_jackpotFloorHelper, so both must be final before the call.
std::shared_ptr<Tower::Cards::ICardDealer> EntryView::CreateDeckBuilder() {
    auto config = std::make_shared<Tower::RezidEdUrereruConfiguration>(m_config);
    const bool dataDriven = m_services.IsDataDrivenDealerEnabled && m_services.IsDataDrivenDealerEnabled();
    // Binds to the chosen member without copying it. There is no fallback between the two: with
    // the data-driven switch on and no data-driven factory, the next line throws even if a
    // standard one exists.
    const auto& create = dataDriven ? m_services.CreateDataDrivenDealer : m_services.CreateStandardDealer;
    if (!create) throw Runtime::InvalidOperationException("The tower screen has no card dealer.");
    std::shared_ptr<Tower::Cards::ICardDealer> dealer = create(config, m_jackpotFloorHelper, m_floorRewards);
    if (!IsTutorialActive()) return dealer;
    // A regular run may pass a null helper to the factory; only the tutorial dealer insists on
    // one.
    if (!m_jackpotFloorHelper)
        throw Runtime::InvalidOperationException("The tutorial tower needs the helper of the special floors.");
    return std::make_shared<Tower::Cards::TutorialCardDealer>(m_services.TutorialController, config, std::move(dealer),
                                                              m_jackpotFloorHelper);
}

// Settles the question once per player document. The first visit stores the answer and later
// visits return early, so having played since then does not change it. A player who had played
// before gets false; with no HasPlayedToFBefore callback the answer is true.
void EntryView::DecideFtueEligibility() {
    Brask::Tezra::TowerOfFortune::PersistentToFData* data = m_services.ToFData ? m_services.ToFData() : nullptr;
    if (!data || data->IsFtueEligibilityDecided) return;
    data->IsFtueEligibilityDecided = true;
    data->IsEligibleForFtue = !(m_services.HasPlayedToFBefore && m_services.HasPlayedToFBefore());
}

// Before the tower has started the key leaves the screen; afterwards it acts as the collect
// button. It does nothing while the coordinator refuses input on this screen's layer.
void EntryView::OnAndroidBackButtonPressed(const Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs&) {
    std::shared_ptr<TezraUI::UICoordinator> coordinator = GetUICoordinator();
    std::shared_ptr<TezraUI::UIInteractionLayer> layer = GetInteractionLayer();
    if (!coordinator || !layer || !coordinator->IsInteractionAllowed(layer.get())) return;
    if (!m_towerStarted) {
        // Tracking the operation tells the coordinator about the key's action, which did not come
        // through a button.
        coordinator->TrackOperation(*layer, BackAfterTween());
        return;
    }
    TezraUI::GUI::AnimatedButton* collect = m_collectButton.Get();
    // The key must not do more than the button: a missing or disabled collect button makes it do
    // nothing too.
    if (BlockAndroidBackButton() || !collect || !collect->IsEnabled()) return;
    // While the pig holds the game, the key gives no way round its question.
    if (m_gameModel && m_gameModel->IsLockedDownBecauseOfPig()) return;
    coordinator->TrackOperation(*layer, CollectPressed());
}

// Returns the same operation that the pig-detector check receives, so the caller can track the
// collecting while it is still under way.
std::shared_ptr<TezraUI::UIOperation> EntryView::CollectPressed() {
    auto operation = std::make_shared<TezraUI::AsyncOperation>();
    CollectRewardsCheckingForPigDetector(operation);
    return operation;
}

// Only a started tower is marked complete. Leaving from the intro leaves the model unmarked.
std::shared_ptr<TezraUI::UIOperation> EntryView::BackAfterTween() {
    HideObject(m_animatedPig);
    if (m_towerStarted && m_gameModel) m_gameModel->MarkComplete();
    return GUIPopup::BackAfterTween();
}

void EntryView::Back() {
    // The base destroys the scene object; what follows uses only members, which live until the
    // end of the frame.
    GUIPopup::Back();
    SendAudio("JackpotDisco", false, 0.0f);
    if (m_services.Events) m_services.Events->Send(Tower::RezidEdUrereruAudioEventArgs{"Loop", false});
    RemoveDependencies();
}

// Releases the gem bar for both possible holders, the screen and the play button. Each is checked
// first, so a repeated call does no harm. Without player info it returns early and
// m_gemDependencyAdded keeps its value.
void EntryView::RemoveDependencies() {
    Brask::Tezra::Profile::IGUIPlayerInfo* info = m_services.UICore ? m_services.UICore->PlayerInfo() : nullptr;
    if (!info) return;
    if (Brask::Tezra::Profile::IGemsBarView* gems = info->GemsBar()) {
        if (gems->HasDependency(GameObject())) gems->RemoveDependency(GameObject(), true);
        if (Tower::Ports::PlayPayButton* play = m_playButton.Get())
            if (gems->HasDependency(play->GameObject())) gems->RemoveDependency(play->GameObject(), true);
    }
    m_gemDependencyAdded = false;
}

// Adds the screen as a holder at most once. If it already is one, the method returns without
// touching the flag; RemoveDependencies is the counterpart.
void EntryView::AddGemDependency() {
    Brask::Tezra::Profile::IGUIPlayerInfo* info = m_services.UICore ? m_services.UICore->PlayerInfo() : nullptr;
    Brask::Tezra::Profile::IGemsBarView* gems = info ? info->GemsBar() : nullptr;
    if (!gems || gems->HasDependency(GameObject())) return;
    gems->AddDependency(GameObject(), true);
    m_gemDependencyAdded = true;
}

// Starts the way back and returns a completed task at once, so awaiting it does not wait for the
// start screen. Without a UI core it logs an error and the player stays where they are.
Runtime::Task<void> EntryView::GoToStartScreenByExiting() {
    auto operation = std::make_shared<TezraUI::AsyncOperation>();
    if (!m_services.UICore) {
        Engine::Debug::LogError("The tower cannot return to the start screen: no UI core.");
        return Runtime::CompletedTask();
    }
    // Begins before the loading screen is requested, so the measured time includes it.
    if (m_services.PerformanceMonitor) m_services.PerformanceMonitor->StartMeasure("WorldMap");
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> events = m_services.Events;
    // The callback captures the event manager by shared pointer and not this, so it still works if
    // the screen has been destroyed by the time it runs.
    m_services.UICore->ShowLoadingScreen(
        nullptr,
        [operation, events] {
            operation->MarkAsFinished();
            // The state change is sent from the loading screen's callback and not directly, which
            // ties the switch to that screen's progress. Without an event manager no change is
            // sent.
            if (events) events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, nullptr));
        },
        false, true);
    return Runtime::CompletedTask();
}
