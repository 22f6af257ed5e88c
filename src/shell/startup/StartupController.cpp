/*
 * Builds queues of start-up actions from configuration and runs them one at a time before and
 * after the menu is shown. Initialize turns configured ids into actions through the registry and
 * keeps those that pass the level, admission and condition checks; the Execute routines then drain
 * those lists under one interaction layer. A state switch, or an action that asks to leave the
 * flow, stops the queue. Initialize has to come before AddListeners, which subscribes to the
 * params it stored, and before the first run, which works on the lists it filled.
 */
#include "shell/startup/StartupController.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "costumes/hat_shop/announcement/ActionHatShopEquipAnnouncement.h"
#include "events/content/feather_meter/startup/ActionFeatherMeterUnlock.h"
#include "events/content/jetpack_run_event/startup/ActionJetpackRunEventAnnouncement.h"
#include "events/content/jetpack_run_event/startup/ClaimJetpackRunRewardsAction.h"
#include "events/content/power_grind/PowerGrindStartupActions.h"
#include "game/deck/announcement/BirdAnnouncementStartupAction.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/shell/config/StartupConfiguration.h"
#include "saga/quests/SagaAnnouncementStartupAction.h"
#include "events/content/gameplay_event/OpenHatAdventureStartupAction.h"
#include "events/content/golden_pig_event/startup/GoldenPigStartupActions.h"
#include "events/content/grunthar_event/GruntharEventPopupPresenter.h"
#include "shell/start_screen/StartScreenActions.h"
#include "shell/startup/AQBCoinRushEventAction.h"
#include "shell/startup/AnnouncementStartupActions.h"
#include "shell/startup/ComplianceStartupActions.h"
#include "store/billing/DelayedPurchaseDelivery.h"
#include "store/billing/PaymentServiceActConversion.h"
#include "shell/startup/EventPopupActions.h"
#include "shell/startup/FeatureOpenerActions.h"
#include "shell/startup/OfferStartupActions.h"
#include "shell/startup/OwnScreenEventActions.h"
#include "shell/startup/PetAndEndedEventActions.h"
#include "shell/startup/ServerNotificationActions.h"
#include "season_pass/screens/SeasonPassStartup.h"
#include "shell/startup/TutorialStartupActions.h"
#include "shell/startup/LevelRewardStartupAction.h"
#include "shell/startup/RewardClaimStartupActions.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLauncher.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaAnnouncement.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "progression/return_gift/ReturnGiftStartupAction.h"
#include "progression/slingshot_upgrade/ActionClaimSlingshotUpgrades.h"
#include "progression/slingshot_upgrade/EvolutionSlingshotAnnouncement.h"

namespace Brask::Tezra::StartScreen {

namespace {

// The claim of saved unclaimed rewards is admitted too: a reward registered before a quit (a
// purchase closed during its reveal) has nothing else to hand it out. So is the delivery of
// delayed purchases: a purchase the store charged and the ledger recorded, whose hand-out the
// application did not reach, is shown nowhere else.
constexpr const char* kAdmittedActionIds[] = {
    "ActionClaimCoreBirdUnlock", "ActionClaimUnclaimedRewards",
    ::Core::BillingSystem::DelayedPurchase::ActionConsumeDelayedPurchases::Id};

// The array holds C strings, but comparing one with a std::string compares the text, so a
// configured id matches by content. CreateActions applies this gate to forced entries too:
// registering an action is not enough to queue it.
bool IsAdmitted(const std::string& id) {
    return std::find(std::begin(kAdmittedActionIds), std::end(kAdmittedActionIds), id) != std::end(kAdmittedActionIds);
}

}  // namespace

// A second registration under the same name replaces the first, as the map entry is assigned
// rather than inserted.
void StartupActionRegistry::Register(std::string fullName, Factory factory) {
    m_factories[std::move(fullName)] = std::move(factory);
}

// An unknown name gives null, and so does a name registered with an empty factory, which could not
// be called. The factory itself may return null as well; CreateActions treats these cases alike
// and skips the entry.
std::shared_ptr<StartupAction> StartupActionRegistry::Create(const std::string& fullName,
                                                             Runtime::DI::IObjectResolver* resolver) const {
    auto found = m_factories.find(fullName);
    if (found == m_factories.end() || !found->second) return nullptr;
    return found->second(resolver);
}

// Actions are entered under their class's own Id constant, and a configured id has to equal that
// text to be found. The order here has no effect on the order of running, which follows the
// configuration lists.
std::shared_ptr<StartupActionRegistry> StartupActionRegistry::BuiltIn() {
    using PsaConversion = Compliance::PaymentServicesAct::Actions::PaymentServiceActPlayerConversionStartupAction;
    auto registry = std::make_shared<StartupActionRegistry>();
    registry->Register<ActionIsErasureScheduled>(ActionIsErasureScheduled::Id);
    registry->Register<ActionBuildYourDeckAnnouncement>(ActionBuildYourDeckAnnouncement::Id);
    registry->Register<ActionArenaShopAnnouncement>(ActionArenaShopAnnouncement::Id);
    registry->Register<ActionHatEvolutionAnnouncement>(ActionHatEvolutionAnnouncement::Id);
    registry->Register<ActionLyssaDailyChallengeAnnouncement>(ActionLyssaDailyChallengeAnnouncement::Id);
    registry->Register<ActionNewContentPopup>(ActionNewContentPopup::Id);
    registry->Register<ActionGuestBirdUnlockPatchingNotes>(ActionGuestBirdUnlockPatchingNotes::Id);
    registry->Register<ActionShowOfferPopup>(ActionShowOfferPopup::Id);
    registry->Register<ActionOpenShop>(ActionOpenShop::Id);
    registry->Register<HatShop::Announcement::ActionHatShopEquipAnnouncement>(
        HatShop::Announcement::ActionHatShopEquipAnnouncement::Id);
    registry->Register<ActionShowCrossPromo>(ActionShowCrossPromo::Id);
    registry->Register<ActionShowPlayerProfileSetup>(ActionShowPlayerProfileSetup::Id);
    registry->Register<ActionTransmogAnnouncement>(ActionTransmogAnnouncement::Id);
    registry->Register<ActionWheelOfFortune>(ActionWheelOfFortune::Id);
    registry->Register<ActionPersonalizedAdsPopup>(ActionPersonalizedAdsPopup::Id);
    registry->Register<ActionTcfConsentPopup>(ActionTcfConsentPopup::Id);
    registry->Register<ActionSpawnTutorial>(ActionSpawnTutorial::Id);
    registry->Register<ActionReturnedFromBirdTutorial>(ActionReturnedFromBirdTutorial::Id);
    // Actions that gather their services themselves: what is missing makes them not apply.
    auto fromServices = [&registry]<class T>(const char* id) {
        // The stored lambda captures nothing, since T is fixed at compile time, so it stays valid
        // after this function and its reference to registry are gone. T::Resolve runs when the
        // action is created, not here.
        registry->Register(id, [](Runtime::DI::IObjectResolver* resolver) -> std::shared_ptr<StartupAction> {
            return std::make_shared<T>(T::Resolve(resolver));
        });
    };
    fromServices.operator()<ActionBannedPlayers>(ActionBannedPlayers::Id);
    fromServices.operator()<ActionConcentPopup>(ActionConcentPopup::Id);
    // For this and the next two, Resolve hands back a shared_ptr rather than something to build
    // the action from, so a null result passes through the cast as null and CreateActions skips
    // the entry.
    registry->Register(PsaConversion::Id, [](Runtime::DI::IObjectResolver* resolver) {
        return std::static_pointer_cast<StartupAction>(PsaConversion::Resolve(resolver));
    });
    registry->Register(
        ::Core::BillingSystem::DelayedPurchase::ActionConsumeDelayedPurchases::Id,
        [](Runtime::DI::IObjectResolver* resolver) {
            return std::static_pointer_cast<StartupAction>(
                ::Core::BillingSystem::DelayedPurchase::ActionConsumeDelayedPurchases::Resolve(resolver));
        });
    registry->Register(ActionAgeCheckPopup::Id, [](Runtime::DI::IObjectResolver* resolver) {
        return std::static_pointer_cast<StartupAction>(ActionAgeCheckPopup::Resolve(resolver));
    });
    fromServices.operator()<ActionClaimCoreBirdUnlock>(ActionClaimCoreBirdUnlock::Id);
    fromServices.operator()<ActionClaimGuestBirdUnlock>(ActionClaimGuestBirdUnlock::Id);
    fromServices.operator()<ActionClaimLevelRewards>(ActionClaimLevelRewards::Id);
    fromServices.operator()<ActionClaimSagaHats>(ActionClaimSagaHats::Id);
    fromServices.operator()<ActionClaimSeasonReward>(ActionClaimSeasonReward::Id);
    fromServices.operator()<SeasonPass::Screens::ActionDailyReminder>(SeasonPass::Screens::ActionDailyReminder::Id);
    fromServices.operator()<ActionClaimUnclaimedRewards>(ActionClaimUnclaimedRewards::Id);
    fromServices.operator()<ActionClaimDirurEzorRewards>(ActionClaimDirurEzorRewards::Id);
    registry->Register<Cards::BirdsAnnouncements::StartupActions::BirdAnnouncementStartupAction>(
        Cards::BirdsAnnouncements::StartupActions::BirdAnnouncementStartupAction::Id);
    registry->Register<Saga::Announcement::StartupActions::SagaAnnouncementStartupAction>(
        Saga::Announcement::StartupActions::SagaAnnouncementStartupAction::Id);
    registry->Register<Events::GameplayEvent::StartupActions::OpenHatAdventureStartupAction>(
        Events::GameplayEvent::StartupActions::OpenHatAdventureStartupAction::Id);
    registry->Register<ActionFeatherFrenzyEvent>(ActionFeatherFrenzyEvent::Id);
    registry->Register<ActionSuperStreakEvent>(ActionSuperStreakEvent::Id);
    registry->Register<ActionToFCostumeEvent>(ActionToFCostumeEvent::Id);
    registry->Register<ActionToFGameplayCostumeEvent>(ActionToFGameplayCostumeEvent::Id);
    registry->Register<ActionGameplayCostumeEvent>(ActionGameplayCostumeEvent::Id);
    registry->Register<ActionBlackPearlParty>(ActionBlackPearlParty::Id);
    registry->Register<ActionHatchlingFeverEvent>(ActionHatchlingFeverEvent::Id);
    registry->Register<ActionFeatherSwapEvent>(ActionFeatherSwapEvent::Id);
    registry->Register<ActionGameplaySingleBirdEvent>(ActionGameplaySingleBirdEvent::Id);
    registry->Register<ActionToFGameplayEvolutionEvent>(ActionToFGameplayEvolutionEvent::Id);
    registry->Register<ActionGameplayGuestBirdsEvent>(ActionGameplayGuestBirdsEvent::Id);
    registry->Register<ActionBirdFeverEvent>(ActionBirdFeverEvent::Id);
    registry->Register<ActionGameplayFeatherMeterEvent>(ActionGameplayFeatherMeterEvent::Id);
    registry->Register<Events::FeatherMeter::Startup::ActionFeatherMeterUnlock>(
        Events::FeatherMeter::Startup::ActionFeatherMeterUnlock::Id);
    registry->Register<Events::JetpackRunEvent::Startup::ClaimJetpackRunRewardsAction>(
        Events::JetpackRunEvent::Startup::ClaimJetpackRunRewardsAction::Id);
    registry->Register<Events::JetpackRunEvent::Startup::ActionJetpackRunEventAnnouncement>(
        Events::JetpackRunEvent::Startup::ActionJetpackRunEventAnnouncement::Id);
    registry->Register<Events::PowerGrind::Startup::ActionClaimPowerGrindEventRewards>(
        Events::PowerGrind::Startup::ActionClaimPowerGrindEventRewards::Id);
    registry->Register<Events::PowerGrind::Startup::ActionPowerGrindEventAnnouncement>(
        Events::PowerGrind::Startup::ActionPowerGrindEventAnnouncement::Id);
    registry->Register<ActionReturnFromEventRun>(ActionReturnFromEventRun::Id);
    registry->Register<ActionBracketTournament>(ActionBracketTournament::Id);
    registry->Register<ActionReturnFromBracketTournamentEventRun>(ActionReturnFromBracketTournamentEventRun::Id);
    registry->Register<ActionMiniMetaEvent>(ActionMiniMetaEvent::Id);
    registry->Register<ActionBringTheAngerEvent>(ActionBringTheAngerEvent::Id);
    registry->Register<ActionServerNotifications>(ActionServerNotifications::Id);
    registry->Register<ActionAfterTutorialOpenByd>(ActionAfterTutorialOpenByd::Id);
    registry->Register<ActionAutoPopRezidEdUrereru>(ActionAutoPopRezidEdUrereru::Id);
    registry->Register<ActionDailyChallenge>(ActionDailyChallenge::Id);
    registry->Register<ActionDailyGachaTutorial>(ActionDailyGachaTutorial::Id);
    registry->Register<ActionDeeplinkEventPopup>(ActionDeeplinkEventPopup::Id);
    registry->Register<ActionCompletedCurrencyEvent>(ActionCompletedCurrencyEvent::Id);
    registry->Register<ActionCompletedGameplayTOFCostumeEvent>(ActionCompletedGameplayTOFCostumeEvent::Id);
    registry->Register<ActionHatchlingAutopopCrib>(ActionHatchlingAutopopCrib::Id);
    registry->Register<ActionHatchlingSad>(ActionHatchlingSad::Id);
    registry->Register<ActionInterstitialAd>(ActionInterstitialAd::Id);
    registry->Register<ActionDeeplinkFeatureLauncher>(ActionDeeplinkFeatureLauncher::Id);
    registry->Register<ActionClansLeagueAnnouncement>(ActionClansLeagueAnnouncement::Id);
    registry->Register<ActionCompletedJackpotEggShardsEvent>(ActionCompletedJackpotEggShardsEvent::Id);
    registry->Register<RezidEdUrereru::StartupActions::OpenRezidEdUrereruStartupAction>(
        RezidEdUrereru::StartupActions::OpenRezidEdUrereruStartupAction::Id);
    registry->Register<RezidEdUrereru::SaveState::StartupActions::RezidEdUrereruSaveStateAction>(
        RezidEdUrereru::SaveState::StartupActions::RezidEdUrereruSaveStateAction::Id);
    registry->Register<Events::TowerMania::Announcement::ActionTowerManiaAnnouncement>(
        Events::TowerMania::Announcement::ActionTowerManiaAnnouncement::Id);
    registry->Register<ActionEvolutionCostumeMultiplierEvent>(ActionEvolutionCostumeMultiplierEvent::Id);
    registry->Register<ActionShowConnectionError>(ActionShowConnectionError::Id);
    registry->Register<ActionShowUpcomingMaintenancePopup>(ActionShowUpcomingMaintenancePopup::Id);
    registry->Register<Events::GoldenPigEvent::StartupAction::ActionGoldenPigEvent>(
        Events::GoldenPigEvent::StartupAction::ActionGoldenPigEvent::Id);
    registry->Register<Events::GoldenPigEvent::StartupAction::ActionCompletedGoldenPigEvent>(
        Events::GoldenPigEvent::StartupAction::ActionCompletedGoldenPigEvent::Id);
    registry->Register<Events::GruntharEvent::StartupAction::ActionGruntharEvent>(
        Events::GruntharEvent::StartupAction::ActionGruntharEvent::Id);
    registry->Register<ActionAQBCoinRushEvent>(ActionAQBCoinRushEvent::Id);
    registry->Register<ActionArenaCoinRushEvent>(ActionArenaCoinRushEvent::Id);
    registry->Register<Progression::ReturnGift::StartupActions::ReturnGiftStartupAction>(
        Progression::ReturnGift::StartupActions::ReturnGiftStartupAction::Id);
    registry->Register<Progression::ActionClaimSlingshotUpgrades>(Progression::ActionClaimSlingshotUpgrades::Id);
    registry->Register<Progression::ActionEvolutionSlingshotAnnouncement>(
        Progression::ActionEvolutionSlingshotAnnouncement::Id);
    return registry;
}

// Takes the queue's layer off however the run ends: its end, ShouldExitFlow, an action's
// exception, or the routine being dropped unfinished.
struct StartupController::LayerGuard {
    StartupController* owner;
    ~LayerGuard() {
        // OnSwitchState may already have taken the layer off while an action was running; the flag
        // prevents a second pop. The guard holds a bare pointer, so the controller has to outlive
        // the routines it hands out.
        if (owner->m_isInteractionLocked) owner->RemoveLayer();
    }
};

// The configuration, persistence, time, player, event and UI services may be null: the methods
// that use them check first. A null registry is replaced by an empty one, so m_registry needs no
// check; configured ids are then unknown and the lists stay empty. The resolver is a bare pointer
// and has to stay valid as long as actions are created.
StartupController::StartupController(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                     std::shared_ptr<PersistentDataProvider> persistentDataProvider,
                                     std::shared_ptr<Commons::ServerTime::IServerTime> time,
                                     std::shared_ptr<Player::IPlayerDocumentProvider> playerDataProvider,
                                     std::shared_ptr<GameStates::IEventManager> eventManager,
                                     std::shared_ptr<UI::IUICore> uiCore, Runtime::DI::IObjectResolver* objectResolver,
                                     std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineModeChecker,
                                     std::shared_ptr<const StartupActionRegistry> registry)
    : m_time(std::move(time)),
      m_configurationProvider(std::move(configurationProvider)),
      m_persistentDataProvider(std::move(persistentDataProvider)),
      m_playerDataProvider(std::move(playerDataProvider)),
      m_eventManager(std::move(eventManager)),
      m_uiCore(std::move(uiCore)),
      m_objectResolver(objectResolver),
      m_interactionLayer(std::make_shared<UI::UIInteractionLayer>(InteractionLayerName)),
      m_offlineModeChecker(std::move(offlineModeChecker)),
      m_registry(registry ? std::move(registry) : std::make_shared<StartupActionRegistry>()) {}

// The registered callbacks capture this, so they have to be gone before the object is.
StartupController::~StartupController() { RemoveListeners(); }

// Without a provider or progress the level is 0, which lets through just the entries whose
// RequiredSagaLevel is 0 or less.
int32_t StartupController::LastLevelUnlocked() const {
    auto progress = m_playerDataProvider ? m_playerDataProvider->GetProgress() : nullptr;
    return progress ? progress->LastLevelUnlocked() : 0;
}

// Replaces all three lists, dropping whatever the old ones still held. The order matters: the
// flags are cleared first, and the before-menu list is built ahead of the after-menu one because a
// flow break found in it carries over. Example: if the second before-menu entry is queued and
// breaks the flow, that list ends with it, the after-menu list stays empty, and the last list is
// still built because it is forced.
void StartupController::Initialize(std::shared_ptr<StartupParams> startupParams) {
    m_params = std::move(startupParams);
    m_flowBroken = false;
    m_hasSwitchedState = false;
    StartupConfiguration configuration =
        m_configurationProvider ? m_configurationProvider->GetConfiguration() : StartupConfiguration();
    ActionsBeforeMenuShown = {};
    CreateActions(configuration.ActionsBeforeMenuShown, ActionsBeforeMenuShown, false);
    ActionsAfterMenuShown = {};
    CreateActions(configuration.ActionsAfterMenuShown, ActionsAfterMenuShown, false);
    ActionsLast = {};
    CreateActions(configuration.ActionsLast, ActionsLast, true);
}

// m_listening keeps a repeated call from registering the state handler twice. Without params only
// the state handler is set up.
void StartupController::AddListeners() {
    if (m_eventManager && !m_listening) {
        m_stateChangeHandler = m_eventManager->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& args) { OnGameStateChanged(args); });
        m_listening = true;
    }
    if (m_params) m_switchStateConnection = m_params->OnSwitchState.Subscribe([this] { OnSwitchState(); });
}

// Can be called again without harm to the handler's bookkeeping, as m_listening is cleared on
// removal; the destructor may therefore follow an explicit call.
void StartupController::RemoveListeners() {
    if (m_eventManager && m_listening) {
        m_eventManager->RemoveHandler<GameStateChangeEventArgs>(m_stateChangeHandler);
        m_listening = false;
    }
    m_switchStateConnection.Disconnect();
}

Engine::Routine StartupController::ExecuteActionsBeforeMenu() { return ExecuteActions(&ActionsBeforeMenuShown); }

// Rebuilding the lists judges conditions and the player's level at this point rather than at the
// earlier Initialize. Passing null drops the stored params, so actions created now get none, those
// in the last list included. The flags for a broken flow and a state switch are cleared as well.
Engine::Routine StartupController::ExecuteActionsAfterMenu() {
    // On the first step, not when the routine is made: a caller may make it before the earlier
    // lists have run.
    Initialize(nullptr);
    co_yield ExecuteActions(&ActionsAfterMenuShown);
}

// Does not rebuild: it runs the list left by the latest Initialize, such as the one inside
// ExecuteActionsAfterMenu. A state switch noted since then is still in force, and no last action
// starts.
Engine::Routine StartupController::ExecuteActionsLast() { return ExecuteActions(&ActionsLast); }

// The list is passed by pointer and read anew at each step, so it has to live as long as the
// routine. m_hasSwitchedState is looked at only between actions: a switch does not cut the running
// action short, it keeps the next one from starting.
Engine::Routine StartupController::ExecuteActions(std::vector<std::shared_ptr<StartupAction>>* actions) {
    PushLayer();
    LayerGuard guard{this};
    while (!actions->empty() && !m_hasSwitchedState) {
        // A copy of the pointer, as the erase below drops the list's own and the action has to
        // live until its routine has ended.
        std::shared_ptr<StartupAction> action = actions->front();
        // Recorded before it runs, so an action that throws or is dropped midway still counts as
        // executed, and the stored time is its start. A cadence of 0 leaves no record.
        if (action->Config.CadenceInMinutes != 0) RecordRun(*action);
        // Removed before the yield, so a run that fails or is dropped does not leave the action in
        // the list to start again.
        actions->erase(actions->begin());
        auto context = std::make_shared<StartupActionContext>();
        co_yield action->Execute(context);
        // The actions behind this one stay in the list unrun; a later Initialize discards them.
        if (context->ShouldExitFlow) break;
    }
}

// A forced list ignores both an earlier flow break and the size limit. Conditions are judged here,
// while the list is built, and not again before the action runs. Example for an unforced list with
// limit 2 and player level 12: an entry requiring level 15 is skipped (12 < 15), the next two pass
// every check and are added, and at the fourth 2 >= 2 ends the build before that action is
// created.
void StartupController::CreateActions(const std::vector<StartupActionConfig>& configs,
                                      std::vector<std::shared_ptr<StartupAction>>& actions, bool isForced) {
    if (m_flowBroken && !isForced) return;
    for (const StartupActionConfig& config : configs) {
        if (!isForced) {
            // The limit is read anew at each entry, as the record may be replaced meanwhile.
            int32_t limit = m_configurationProvider ? m_configurationProvider->GetConfiguration().MaxActionsTogether
                                                    : StartupConfiguration().MaxActionsTogether;
            // Only queued actions count towards the limit, not skipped entries. The signed cast
            // keeps a negative limit negative; compared directly with the unsigned size it would
            // turn into a huge number and stop nothing. A limit of 0 or less queues nothing.
            if (static_cast<int64_t>(actions.size()) >= limit) return;
        }
        if (LastLevelUnlocked() < config.RequiredSagaLevel) continue;
        if (config.Id.empty() || !m_registry->Contains(config.Id)) continue;
        std::shared_ptr<StartupAction> action = CreateAction(config.Id);
        if (!action) continue;
        // Both are set before ConditionPassed is asked, so the condition can read them.
        action->Config = config;
        action->StartupParams = m_params;
        // RecordRun needs both to note a run; when either is absent nothing is queued, forced or
        // not.
        if (!m_persistentDataProvider || !m_time) continue;
        if (!IsAdmitted(config.Id)) continue;
        if (!action->ConditionPassed()) continue;
        actions.push_back(action);
        // Asked only of an action that was queued, and that action still runs: the break cuts off
        // what would follow it. A forced list ends here too.
        if (action->ShouldBreakFlow()) {
            m_flowBroken = true;
            return;
        }
    }
}

std::shared_ptr<StartupAction> StartupController::CreateAction(const std::string& type) const {
    return m_registry->Create(type, m_objectResolver);
}

// Keeps the latest run per action id: the first run appends an entry, later ones overwrite its
// time, so three runs leave one entry with the third time. The id comes from GetActionId, not from
// Config.Id.
void StartupController::RecordRun(StartupAction& action) {
    std::shared_ptr<Player::StartupData> data = m_persistentDataProvider ? m_persistentDataProvider->Value() : nullptr;
    if (!data || !m_time) return;
    std::string id = action.GetActionId();
    Runtime::DateTime now = m_time->Now();
    auto& records = data->ActionsData;
    auto record = std::find_if(records.begin(), records.end(),
                               [&](const Player::StartupActionData& entry) { return entry.Id == id; });
    if (record != records.end()) {
        record->LastTimeExecuted = now;
    } else {
        records.push_back(Player::StartupActionData{std::move(id), now});
    }
}

// The flag is set even when there is no coordinator to push to; RemoveLayer makes the same checks,
// so the two stay paired.
void StartupController::PushLayer() {
    if (m_uiCore && m_uiCore->Coordinator()) m_uiCore->Coordinator()->PushLayer(m_interactionLayer);
    m_isInteractionLocked = true;
}

// Does not test m_isInteractionLocked itself; LayerGuard and OnSwitchState do so first, and
// clearing it here keeps them from both popping the layer.
void StartupController::RemoveLayer() {
    if (m_uiCore && m_uiCore->Coordinator()) m_uiCore->Coordinator()->PopLayerOnly(m_interactionLayer.get());
    m_isInteractionLocked = false;
}

// Goes by the requested state: a request for the start screen leaves the queue alone, a request
// for another state ends it.
void StartupController::OnGameStateChanged(const GameStateChangeEventArgs& args) {
    if (args.RequestedState() == Code::System::GameState::StartScreen) return;
    OnSwitchState();
}

// Reached from the params' signal and from a state change; a second call finds the layer flag
// cleared and changes nothing. The layer is removed at once rather than when the running action
// ends, so it does not linger while that action finishes.
void StartupController::OnSwitchState() {
    m_hasSwitchedState = true;
    if (m_isInteractionLocked) RemoveLayer();
}

}  // namespace Brask::Tezra::StartScreen
