/*
 * Connects the run state to the rest of the game: container factories build the level run manager,
 * the level progress, the deck set-up and the run's screens, and scene builders assemble the
 * objects of a run when a scene is loaded by name. The factories look up their services when the
 * container makes the object, not at installation. Many of those services are optional: an absent
 * one leaves a null pointer or an unset callback, and the progress methods then answer with a
 * neutral value such as 0, false or null. A few collaborators are read from the service locator at
 * each call instead.
 */
#include "client/RunStateWiring.h"
#include "analytics/core/AnalyticsLifecycle.h"

// The player headers name ::Code::System before the deck set-up brings a namespace Code of its own.
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"

#include <utility>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/cards/CardProvider.h"
#include "engine/PlayerPrefs.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/initialization/RunDeckInitializers.h"
#include "game/level/LevelDefinitions.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "game/run/RunProgress.h"
#include "game/birds/Shootable.h"
#include "game/run/Run.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "engine/EngineLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/UICoreRunScreens.h"
#include "events/content/branded/BrandedRunScreens.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/screens/out_of_birds/OutOfBirdsPopupView.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/ports/saga/GuestBirdUnlocks.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/levels/SagaLevelIndex.h"
#include "shell/app/GamepadInput.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/events/SagaMapEventServices.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/quests/SagaOutOfBirdsRewards.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IRewardFactory.h"
#include "saga/catalogue/SagaMapConfigurationExtensions.h"
#include "saga/screens/WaitOnFailHelper.h"

namespace Brask::Tezra::Wirework {

namespace RunDeckInit = Code::State::DeckInitialization;

namespace {

// Looks up a service that may not be registered. The result of TryResolve is ignored on purpose:
// the pointer starts null and stays so when nothing is filled in, so the pointer itself is what a
// caller has to test.
template <class T>
std::shared_ptr<T> RunStateWiringOptional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The run whose deck is being set up keeps the cards brought into it.
class CurrentRunCardsBroughtIntoRun final : public Run::IRunCardsBroughtIntoRun {
public:
    explicit CurrentRunCardsBroughtIntoRun(std::shared_ptr<Run::ICurrentRunProvider> runs) : m_runs(std::move(runs)) {}
    void SetCardsBroughtIntoRun(const std::vector<std::shared_ptr<Cards::Card>>& spellCards,
                                const std::vector<std::shared_ptr<Cards::Card>>& birdCards) override {
        // The run is asked for at each call and not kept, so the cards go to the run that is
        // current at that moment. With no provider, no run or no progress on the run, the cards
        // are dropped without an error.
        Run::IRun* run = m_runs ? m_runs->GetCurrentRun() : nullptr;
        if (Run::RunProgress* progress = run != nullptr ? run->RunProgress() : nullptr)
            progress->SetCardsBroughtIntoRun(spellCards, birdCards);
    }

private:
    std::shared_ptr<Run::ICurrentRunProvider> m_runs;
};

// Until the flock subsystem brings the bird powers that pick the level of the player's
// weakest bird card: the spells keep the level their cards have.
class SpellLevelsKept final : public GameStates::ISpellLevelAssigner {
public:
    void SetSpellCardLevels(const std::vector<std::shared_ptr<Cards::Card>>&,
                            const std::vector<std::shared_ptr<Cards::Card>>&) override {}
};

// The deck initializer of the game run over the basic one, with the chosen discard pile and
// set-up finalizer; built per run from the services of the container.
class RunDeckInitializerFactory final : public GameStates::IRunDeckInitializerFactory {
public:
    // These services are resolved once, when the singleton factory is made, and shared by every
    // initializer it creates. Each may be null and is handed on as it is.
    explicit RunDeckInitializerFactory(Runtime::DI::IObjectResolver& resolver)
        : m_cardProvider(RunStateWiringOptional<Cards::CardProvider>(resolver)),
          m_cards(RunStateWiringOptional<Cards::ICardProvider>(resolver)),
          m_currentRun(RunStateWiringOptional<Run::ICurrentRunProvider>(resolver)),
          m_sagaMap(
              RunStateWiringOptional<Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>>(
                  resolver)),
          m_pigInflater(RunStateWiringOptional<Level::IPigInflaterBoosterController>(resolver)) {
        // Held weakly, so that the closure, which is copied into the objects built below, does not
        // prolong the provider's life. The resolved pointer is only a temporary here, so something
        // else has to own the provider for lock() to succeed.
        std::weak_ptr<Player::IMaxCardLevelProvider> maxLevel =
            RunStateWiringOptional<Player::IMaxCardLevelProvider>(resolver);
        // The maximum is read at each call, so a change of level reaches initializers that already
        // exist. Without a provider the answer is 1, never 0.
        m_maxCardLevel = [maxLevel] {
            auto provider = maxLevel.lock();
            return provider ? provider->GetMaxCardLevel() : 1;
        };
    }

    // Builds a fresh initializer in layers: a discard pile factory goes into the basic
    // initializer, which is wrapped by the game run's one together with a finalizer. Only the two
    // kinds and the evaluator steer the choice; the rest comes from the fields.
    std::shared_ptr<GameStates::IRunDeckInitializer> Create(std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                                                            GameStates::DiscardPileKind discardPile,
                                                            std::shared_ptr<GameStates::ISpellUseEvaluator> evaluator,
                                                            GameStates::CardGameSetupFinalizerKind finalizer) override {
        std::shared_ptr<RunDeckInit::IDiscardPileFactory> discard;
        // The evaluator is used by this branch alone. For any other kind it is ignored and the
        // default pile is made, so a kind added to the enum later lands there without a compile
        // error.
        if (discardPile == GameStates::DiscardPileKind::PickYourFlock) {
            discard = std::make_shared<RunDeckInit::PickYourFlockDiscardPileFactory>(std::move(evaluator),
                                                                                     m_cardProvider, m_maxCardLevel);
        } else {
            discard = std::make_shared<RunDeckInit::DefaultDiscardPileFactory>();
        }
        // startRunInfo is copied here and not moved, because the GameRun finalizer below still
        // needs it. Moving it would hand that finalizer a null pointer.
        auto basic = std::make_shared<RunDeckInit::BasicDeckInitializer>(
            std::move(discard), std::make_shared<SpellLevelsKept>(), startRunInfo, m_currentRun,
            std::make_shared<CurrentRunCardsBroughtIntoRun>(m_currentRun));
        std::shared_ptr<RunDeckInit::IGameRunCardGameSetupFinalizer> setup;
        // Any kind other than GameRun gets the empty finalizer, so the initializer is given a
        // finalizer object in every case and not a null pointer.
        if (finalizer == GameStates::CardGameSetupFinalizerKind::GameRun) {
            setup = std::make_shared<RunDeckInit::GameRunCardGameSetupFinalizer>(startRunInfo, m_sagaMap, m_currentRun);
        } else {
            setup = std::make_shared<RunDeckInit::EmptyGameRunCardGameSetupFinalizer>();
        }
        // basic and setup are moved, as nothing uses them afterwards. The fields are copied,
        // because the next Create call needs them again.
        return std::make_shared<RunDeckInit::GameRunDeckInitializer>(
            std::move(basic), m_cards, m_maxCardLevel, std::move(setup),
            std::make_shared<RunDeckInit::BrandedSpellFactory>(m_maxCardLevel), m_pigInflater, m_currentRun);
    }

private:
    // Goes to the PickYourFlock discard pile, while m_cards goes to the game run's initializer.
    // The two are resolved separately, so one can be null while the other is there.
    std::shared_ptr<Cards::CardProvider> m_cardProvider;
    std::shared_ptr<Cards::ICardProvider> m_cards;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRun;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>> m_sagaMap;
    std::shared_ptr<Level::IPigInflaterBoosterController> m_pigInflater;
    // A function and not a number, so that the level is looked up when it is needed.
    RunDeckInit::MaxCardLevelSource m_maxCardLevel;
};

// Collects the manager's sources as callbacks, so that the manager depends on plain functions and
// not on these services. Where a service is absent its callback stays unset, which the manager can
// tell apart from a callback that answers 0 or false.
std::shared_ptr<GameStates::GameLevelRunManager> MakeLevelRunManager(Runtime::DI::IObjectResolver& resolver) {
    GameStates::GameLevelRunSources sources;
    // The lambda captures the shared pointer by value, so the seed container lives at least as
    // long as the callback. The clock, guest bird, tuning and level catalogue callbacks below hold
    // their services in the same way.
    if (auto seeds = RunStateWiringOptional<Run::IRunSeedContainer>(resolver)) {
        sources.RandomSeed = [seeds](const std::string& levelId, int32_t retryCount) {
            return seeds->GetRandomSeed(levelId, retryCount);
        };
    }
    if (auto clock = RunStateWiringOptional<Commons::ServerTime::IServerTime>(resolver)) {
        sources.ServerNow = [clock] { return clock->Now(); };
    }
    // A player with a guest bird plays a saga level with one extra room when the tuning asks for it;
    // the room's terrain comes from the theme of the chapter's setting.
    if (auto guestBirds = RunStateWiringOptional<Saga::IGuestBirdCollectionController>(resolver)) {
        sources.UnlockedGuestBirdCount = [guestBirds] { return guestBirds->GetUnlockedGuestBirdCount(); };
    }
    using TweakSection =
        Commons::Configuration::IConfigurationDataProvider<Tezra::Configuration::TweakDataConfiguration>;
    // The configuration is read inside the callback, so the setting is the one in force when a
    // level is prepared and not the one at the time the manager was made.
    if (auto tweaks = RunStateWiringOptional<TweakSection>(resolver)) {
        sources.InjectExtraRoomIfGuestBirdIsUnlocked = [tweaks] {
            return tweaks->GetConfiguration().InjectExtraRoomInSagaLevelsIfGuestBirdIsUnlocked;
        };
    }
    if (auto levels = RunStateWiringOptional<Saga::LevelCatalogue>(resolver)) {
        sources.ThemeOfSetting = [levels](Level::Setting setting) { return levels->TryGetTheme(setting); };
    }
    // Set without a condition: the deck provider comes from a static factory and needs no service
    // of the container.
    sources.RunDeckProvider = [](int32_t totalLevelNumber) {
        return BuildYourDeck::BuildYourDeckFactory::CreateRunDeckProvider(totalLevelNumber);
    };
    sources.RunConfigFactory = RunStateWiringOptional<Run::IRunConfigFromPlayerProgressFactory>(resolver);
    // The monitor is looked up at each call, so one that is registered after the manager was made
    // is still used. StartMeasure has to come before the loop, since the attributes are added to
    // whichever measure is current.
    sources.StartMeasure = [](const std::string& name, const std::map<std::string, std::string>& attributes) {
        auto monitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service();
        if (!monitor) return;
        monitor->StartMeasure(name);
        for (const auto& [key, value] : attributes) monitor->AddArbitraryDataToCurrentMeasure(key, value);
    };
    // Weak, so that the manager does not keep the entry point alive. The lookup happens once,
    // while the manager is made: an entry point registered after that is not found by this
    // callback.
    std::weak_ptr<GameStates::RunEntryPoint> entryPoint = RunStateWiringOptional<GameStates::RunEntryPoint>(resolver);
    sources.PlaySagaRun = [entryPoint](std::shared_ptr<Run::StartRunInfo> startRunInfo, bool reuseRunState) {
        auto entry = entryPoint.lock();
        // Unlike the other sources, a missing entry point is an error. Returning quietly would
        // leave the caller believing that a run had started.
        if (!entry) throw Runtime::InvalidOperationException("There is no run entry point.");
        entry->PlaySagaRun(std::move(startRunInfo), reuseRunState);
    };
    return std::make_shared<GameStates::GameLevelRunManager>(std::move(sources));
}

}  // namespace

// Any of these pointers may be null. Each method below checks the one it uses before touching it,
// and a new method has to do the same.
LevelRunProgress::LevelRunProgress(
    std::shared_ptr<Player::IPlayerDocumentProvider> player,
    std::shared_ptr<Player::IPlayerDataStorageController> storage, std::shared_ptr<Saga::SagaLevelIndex> levels,
    std::shared_ptr<Saga::ILevelCatalogue> catalogue, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>> sagaMap,
    std::shared_ptr<Saga::ISagaOutOfBirdsRewardProvider> rewardsAtStake,
    std::shared_ptr<Saga::SagaMapEventController> mapEvents)
    : m_player(std::move(player)),
      m_storage(std::move(storage)),
      m_levels(std::move(levels)),
      m_catalogue(std::move(catalogue)),
      m_serverTime(std::move(serverTime)),
      m_sagaMap(std::move(sagaMap)),
      m_rewardsAtStake(std::move(rewardsAtStake)),
      m_mapEvents(std::move(mapEvents)) {}

// Looks through the active events twice, so that a pig thief decides wherever it stands in the
// list. With the events [treasure trove, thief], a single pass would answer false at the trove and
// never ask the thief.
bool LevelRunProgress::ShouldAllowReplay(int32_t totalLevelNumber) {
    if (!m_mapEvents) return true;
    for (const std::shared_ptr<Saga::ISagaMapEvent>& event : m_mapEvents->GetActiveEvents()) {
        // The first thief found gives the final answer, even when it is false; later events are
        // not asked.
        if (auto* thief = dynamic_cast<Saga::PigThiefController*>(event.get()))
            return thief->ShouldAllowReplay(totalLevelNumber);
    }
    for (const std::shared_ptr<Saga::ISagaMapEvent>& event : m_mapEvents->GetActiveEvents()) {
        // An active treasure trove forbids the replay of any level, whatever its number. With
        // neither event active, replay is allowed.
        if (dynamic_cast<Saga::IPigsTreasureTroveController*>(event.get()) != nullptr) return false;
    }
    return true;
}

// Without a provider the list is empty, so a caller can loop over it without a check.
GameStates::RewardList LevelRunProgress::RewardsToLose(int32_t totalLevelNumber) {
    return m_rewardsAtStake ? m_rewardsAtStake->Get(totalLevelNumber) : GameStates::RewardList{};
}

// The common way to the player's progress for the methods below. It is fetched anew each time and
// may be null; a caller holds the returned pointer in a local, which keeps the progress alive
// while it works on it.
std::shared_ptr<Player::PlayerProgress> LevelRunProgress::Progress() const {
    return m_player ? m_player->GetProgress() : nullptr;
}

std::shared_ptr<const Player::LevelScore> LevelRunProgress::LevelScore(const std::string& levelId) {
    auto progress = Progress();
    return progress ? progress->GetLevelScoreByID(levelId) : nullptr;
}

// A level without a score and a score of zero stars both give 0, so the result does not tell them
// apart.
int32_t LevelRunProgress::PreviousStars(const std::string& levelId) {
    auto score = LevelScore(levelId);
    return score ? score->Stars : 0;
}

bool LevelRunProgress::HasCompletedLevel(const std::string& levelId) {
    auto progress = Progress();
    return progress && progress->HasCompletedLevel(levelId);
}

int32_t LevelRunProgress::TimesCompleted(const std::string& levelId) {
    auto progress = Progress();
    return progress ? progress->NumberOfTimesLevelCompleted(levelId) : 0;
}

// 0 is also the answer when there is no progress, so it cannot be taken as proof of a real
// position.
int32_t LevelRunProgress::LevelPlayerIsAt() {
    auto progress = Progress();
    return progress ? progress->LevelPlayerIsAt() : 0;
}

// Does nothing without progress. This method does not call SaveToLocalStorage itself; that is a
// separate step for the caller.
void LevelRunProgress::SetLevelPlayerIsAt(int32_t totalLevelNumber) {
    if (auto progress = Progress()) progress->SetLevelPlayerIsAt(totalLevelNumber);
}

void LevelRunProgress::SaveToLocalStorage() {
    if (m_storage) m_storage->SaveToLocalStorage();
}

// The stamp is taken from the server's clock. Without that clock nothing is written and an earlier
// stamp stays, whereas ResetLastFailed needs no clock and works regardless.
void LevelRunProgress::SetLastFailedToNow() {
    if (m_serverTime) Saga::WaitOnFailHelper::SetLastFailedTimestampAsNow(*m_serverTime);
}

void LevelRunProgress::ResetLastFailed() { Saga::WaitOnFailHelper::ResetLastFailedTimestamp(); }

// The streak controller is looked up at each call and not passed to the constructor, so it may be
// registered after this object is made. CacheStreak does the same, and both do nothing without it.
void LevelRunProgress::NotifyWinningStreakRunCompleted() {
    if (auto streak = ::ServiceLocator<Saga::ISagaWinningStreakController>::Service()) streak->NotifyRunCompleted();
}

void LevelRunProgress::CacheStreak() {
    if (auto streak = ::ServiceLocator<Saga::ISagaWinningStreakController>::Service()) streak->CacheStreak();
}

// Three reasons are tried in order: the chapter ends, a pickup waits, or an event may start. The
// catalogue is tested first, so without it the answer is false and the event check is not reached.
bool LevelRunProgress::NextLevelLeadsToTheMap(const Run::StartRunInfo& startRunInfo) {
    if (!m_catalogue) return false;
    if (m_catalogue->IsLastLevelInChapter(startRunInfo.TotalLevelNumber)) return true;
    // A pickup waits on the map at the level the player is at.
    auto levelAt = m_catalogue->LoadDefinition(LevelPlayerIsAt());
    // Three things have to hold before a pickup counts: the definition loaded, it has a pickup
    // list, and the list is not empty. The order matters, as each test guards the next one.
    if (levelAt && levelAt->m_pickups && !levelAt->m_pickups->empty()) return true;
    // A map event may start at the level after the won one.
    auto progress = Progress();
    // This check counts from the level just played, not from the level the player is at. After
    // level 41 the events are asked about level 42, together with the last level unlocked.
    return m_mapEvents && progress &&
           m_mapEvents->CanStartEventAtLevel(startRunInfo.TotalLevelNumber + 1, progress->LastLevelUnlocked());
}

// Without the saga map configuration the answer is false, so the caller stays with its other loss
// screen.
bool LevelRunProgress::UseFlockPowerLossScreen(Run::RunType runType) {
    return m_sagaMap && Saga::SagaMapConfigurationExtensions::ShouldUseFlockPowerRecommendedLossScreen(
                            m_sagaMap->GetConfiguration(), runType);
}

// 0 when there is no saga map configuration, so a caller cannot tell a missing configuration from
// a recommendation of 0.
int32_t LevelRunProgress::RecommendedFlockPower(int32_t totalLevelNumber) {
    return m_sagaMap ? Saga::SagaMapConfigurationExtensions::GetRecommendedFlockPower(m_sagaMap->GetConfiguration(),
                                                                                      totalLevelNumber)
                     : 0;
}

std::optional<std::pair<GameStates::SagaLevelData, std::shared_ptr<Level::ChapterDefinition>>>
LevelRunProgress::LevelOfTotalNumber(int32_t totalLevelNumber) {
    // A missing index and a number the index does not know both end as nullopt. Otherwise only the
    // level's data and its chapter are passed on from the entry.
    auto level = m_levels ? m_levels->Find(totalLevelNumber) : std::nullopt;
    if (!level) return std::nullopt;
    return std::make_pair(level->Data, level->Chapter);
}

namespace {

// The run's camera rig: the game camera, which the birds and their abilities ask before they take
// input and which frames the rooms, with the engine's main camera as its child. The main camera
// turns screen points into world points (the absorbing bird's tap aims through it), so it is in
// place before the game camera wakes.
void CreateRunCameraRig() {
    // The rig is never switched off while it is built, unlike the run's root below. The order of
    // the calls here is therefore what decides which component wakes first.
    Engine::GameObject* rig = Engine::GameObject::Create("GameCamera");
    Engine::GameObject* main = Engine::GameObject::Create("MainCamera");
    main->SetTag("MainCamera");
    main->Transform()->SetParent(rig->Transform(), false);
    // The widget toolkit's layer is its root camera's: taps on screens and popups go through that.
    main->AddComponent<Engine::Camera>()->SetCullingMask(~Engine::LayerMask::Of(Engine::LayerMask::kGuiLayer));
    // Added last on purpose: moving this line above the main camera's set-up would wake the game
    // camera before its child exists.
    rig->AddComponent<Run::StaticGameCamera>();
}

}  // namespace

// Registers three scene builders under the names the scenes are loaded by. Nothing is created
// here; each builder runs when its scene loads. The three differ only in the scene's name, the
// root's name and the game state, so a component added to one run most likely belongs in all of
// them.
void RegisterStandInRunScene() {
    Engine::SceneManager::RegisterScene("Run", [](Engine::Scene) {
        // The cameras come before the root, so that they are in place when the run's components
        // wake.
        CreateRunCameraRig();
        Engine::GameObject* root = Engine::GameObject::Create("Run");
        // Kept inactive while it is put together. On an active object each component would wake as
        // soon as it was added: SceneRoot before its game state is set, and Run before the input
        // component stands beside it.
        root->SetActive(false);
        root->AddComponent<GameStates::SceneRoot>()->SetGameState(::Code::System::GameState::Run);
        root->AddComponent<Run::Run>();
        root->AddComponent<::Brask::Tezra::RunRootInput>();
        // Wakes the finished root, with its game state set and all three components present.
        root->SetActive(true);
    });
    // The first tutorial level's scene: the same run, under the first-time run state.
    Engine::SceneManager::RegisterScene("FtueRun", [](Engine::Scene) {
        CreateRunCameraRig();
        Engine::GameObject* root = Engine::GameObject::Create("FtueRun");
        // Inactive during assembly for the same reason as in the Run scene; SetGameState has to
        // come before the activation.
        root->SetActive(false);
        root->AddComponent<GameStates::SceneRoot>()->SetGameState(::Code::System::GameState::FirstTimeFTUE);
        root->AddComponent<Run::Run>();
        root->AddComponent<::Brask::Tezra::RunRootInput>();
        root->SetActive(true);
    });
    // A live-event run's scene (a bird's tutorial run among them): the same run, under the event
    // run state.
    Engine::SceneManager::RegisterScene("EventRun", [](Engine::Scene) {
        CreateRunCameraRig();
        Engine::GameObject* root = Engine::GameObject::Create("EventRun");
        // Here too the root sleeps until EventRun is set and the components are added.
        root->SetActive(false);
        root->AddComponent<GameStates::SceneRoot>()->SetGameState(::Code::System::GameState::EventRun);
        root->AddComponent<Run::Run>();
        root->AddComponent<::Brask::Tezra::RunRootInput>();
        root->SetActive(true);
    });
}

// Only describes how objects are made. The lambdas look up their services through the resolver
// they are given later, so those services need not be registered yet when this method runs.
void RunStateWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // With no engine loop there is no scene registration, and only the container part below is set
    // up.
    if (Engine::EngineLoop::Current() != nullptr) RegisterStandInRunScene();
    builder.Register<GameStates::GameLevelRunManager>(&MakeLevelRunManager, Lifetime::Singleton).AsSelf();
    builder
        .Register<LevelRunProgress>(
            [](IObjectResolver& resolver) {
                // The rewards-at-stake provider is made here and not resolved, so for this
                // instance it is never null. The merger and the factory inside it may still be.
                return std::make_shared<LevelRunProgress>(
                    RunStateWiringOptional<Player::IPlayerDocumentProvider>(resolver),
                    RunStateWiringOptional<Player::IPlayerDataStorageController>(resolver),
                    RunStateWiringOptional<Saga::SagaLevelIndex>(resolver),
                    RunStateWiringOptional<Saga::ILevelCatalogue>(resolver),
                    RunStateWiringOptional<Commons::ServerTime::IServerTime>(resolver),
                    RunStateWiringOptional<
                        Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>>(resolver),
                    std::make_shared<Saga::SagaOutOfBirdsRewardsAtStake>(
                        RunStateWiringOptional<Rewards::IRewardMerger>(resolver),
                        RunStateWiringOptional<Rewards::IRewardFactory>(resolver)),
                    RunStateWiringOptional<Saga::SagaMapEventController>(resolver));
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    // One offer object is shared for the container's lifetime, and users reach it through its
    // interfaces.
    builder
        .Register<RunScreens::OutOfBirdsPopupOffer>(
            [](IObjectResolver&) { return std::make_shared<RunScreens::OutOfBirdsPopupOffer>(); }, Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The out-of-birds offer's cost, card-amount and bird providers, each made at the offer.
    builder
        .Register<RunScreens::OutOfBirdsOfferProviders>(
            [](IObjectResolver&) { return std::make_shared<RunScreens::OutOfBirdsOfferProviders>(); },
            Lifetime::Singleton)
        .As<RunScreens::IOutOfBirdsOfferProviders>();
    // The run's screens, with the live events' branded-spell pay-off.
    builder.Register<Run::UICoreRunScreens>(Lifetime::Singleton).AsSelf();
    // Wraps the plain screens, which is why those are registered under their own type only:
    // resolving IRunScreens here would lead back to this factory. Resolve is used and not the
    // optional lookup, because the wrapper has nothing to pass calls on to without them.
    builder.Register<Run::IRunScreens>(
        [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<Run::IRunScreens> {
            return std::make_shared<Events::Branded::BrandedRunScreens>(resolver.Resolve<Run::UICoreRunScreens>());
        },
        Lifetime::Singleton);
    // The run-complete screen's next boss is the saga map information's.
    builder
        .Register<Saga::INextBossTypeProvider>(
            [](IObjectResolver& resolver) -> std::shared_ptr<Saga::INextBossTypeProvider> {
                // The same object is offered under a second, narrower interface; no new one is
                // made. When the map information is not registered this factory returns null, so a
                // user of the next boss has to allow for that.
                return RunStateWiringOptional<Saga::ISagaMapInfoProvider>(resolver);
            },
            Lifetime::Singleton)
        .AsSelf();
    // A single factory serves all runs. What belongs to one run is made in Create, so nothing of a
    // finished run's deck set-up is held here.
    builder.Register<GameStates::IRunDeckInitializerFactory>(
        [](IObjectResolver& resolver) { return std::make_shared<RunDeckInitializerFactory>(resolver); },
        Lifetime::Singleton);
}

}  // namespace Brask::Tezra::Wirework
