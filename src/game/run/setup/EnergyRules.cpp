/*
 * Answers questions about a level by its number, decides whether starting a run costs energy, and
 * reacts to the first shot and the start of a run. The level queries go to the catalogue on every
 * call and cache nothing. Energy has two paths: the start-of-run decision steps aside while saga
 * energy governs the current run, and the charge for such a run follows at its first shot instead.
 * The two event listeners do nothing until their InitializeAsync has registered them with the
 * event manager.
 */
#include "game/level/LevelDefinitions.h"
#include "game/run/setup/EnergyRules.h"

#include <algorithm>
#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "game/level/SlingshotEvents.h"
#include "game/ports/progression/InfiniteHearts.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "game/run/IRun.h"
#include "game/run/RunEvents.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/PlayerStateViews.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Levels {

namespace {

// Hands the service back so that the check can sit inside a member initializer: a null argument
// throws, under its parameter name, before the later members are built.
template <class T>
std::shared_ptr<T> EnergyRulesRequire(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

// The empty result keeps "no such level" apart from every run type, so callers must test it before
// they read the type. The definition stores its run type in another form, and the cast does not
// check that the value is a known one.
std::optional<Run::RunType> EnergyRulesRunTypeOf(Saga::ILevelCatalogue& levels, int32_t levelNumber) {
    auto definition = levels.LoadDefinition(levelNumber);
    if (!definition) return std::nullopt;
    return static_cast<Run::RunType>(definition->m_runType);
}

}  // namespace

LevelInfoProvider::LevelInfoProvider(std::shared_ptr<Saga::ILevelCatalogue> levels,
                                     std::shared_ptr<Player::ILevelProgress> progress,
                                     std::shared_ptr<BirdUnlockConfigurationProvider> birdUnlockConfigurationProvider)
    : m_levels(EnergyRulesRequire(std::move(levels), "levels")),
      m_progress(EnergyRulesRequire(std::move(progress), "progress")),
      m_birdUnlockConfigurationProvider(
          EnergyRulesRequire(std::move(birdUnlockConfigurationProvider), "birdUnlockConfigurationProvider")) {}

bool LevelInfoProvider::IsTutorialLevel(int32_t levelNumber) {
    const auto type = EnergyRulesRunTypeOf(*m_levels, levelNumber);
    // The presence test comes first because reading an empty optional is undefined; an unknown
    // level therefore answers false.
    return type && Run::IsTutorialRunType(*type);
}

bool LevelInfoProvider::IsSagaLevel(int32_t levelNumber) {
    const auto type = EnergyRulesRunTypeOf(*m_levels, levelNumber);
    return type && Run::IsSagaRunType(*type);
}

bool LevelInfoProvider::IsBossLevel(int32_t levelNumber) {
    auto definition = m_levels->LoadDefinition(levelNumber);
    return definition && definition->IsBossLevel();
}

// The number goes straight to the catalogue without loading a definition, so the answer for an
// unknown level is the catalogue's own.
bool LevelInfoProvider::IsLastLevelInChapter(int32_t levelNumber) {
    return m_levels->IsLastLevelInChapter(levelNumber);
}

bool LevelInfoProvider::HasCompletedLevel(int32_t levelNumber) {
    auto definition = m_levels->LoadDefinition(levelNumber);
    // Progress is looked up by the definition's ID, not by the level number, which is why the
    // definition has to be loaded first.
    return definition && m_progress->HasCompletedLevel(definition->ID);
}

bool LevelInfoProvider::HasBirdKey(int32_t levelNumber) {
    // Copies the list so that begin and end below belong to the same container, whatever
    // GetConfiguration returns on another call. With levels 5 and 12 configured, 12 gives true and
    // 6 gives false; an empty list gives false for every level.
    const auto levels = m_birdUnlockConfigurationProvider->GetConfiguration().CoreBirdUnlockLevels;
    return std::find(levels.begin(), levels.end(), levelNumber) != levels.end();
}

Run::RunType LevelInfoProvider::GetRunType(int32_t levelNumber) { return m_levels->GetRunType(levelNumber); }

}  // namespace Brask::Tezra::Levels

namespace Code::System {

using Brask::Tezra::Run::RunType;

namespace {

// The boss and pro variants count as daily challenges too. A daily type left out here would skip
// the daily configuration and depend on infinite hearts alone.
bool EnergyRulesIsDailyChallenge(RunType runType) {
    return runType == RunType::Daily || runType == RunType::DailyBoss || runType == RunType::DailyPro ||
           runType == RunType::DailyProBoss;
}

}  // namespace

CanLoseEnergyProvider::CanLoseEnergyProvider(
    std::shared_ptr<Brask::Tezra::Saga::IEnergyProvider> energyProvider,
    std::shared_ptr<Brask::Tezra::Progression::IReadOnlyInfiniteHeartController> infiniteHearts,
    std::shared_ptr<DailyChallengeConfigurationProvider> configurationDataProvider)
    : m_energyProvider(std::move(energyProvider)),
      m_infiniteHeartController(std::move(infiniteHearts)),
      m_configurationDataProvider(std::move(configurationDataProvider)) {
    // The members are tested rather than the parameters, because the parameters were emptied by
    // the moves above.
    if (!m_energyProvider) throw Runtime::ArgumentNullException("energyProvider");
    if (!m_infiniteHeartController) throw Runtime::ArgumentNullException("infiniteHeartController");
    if (!m_configurationDataProvider) throw Runtime::ArgumentNullException("configurationDataProvider");
}

// The order of the checks is the rule: each early return outranks what follows. Take a Daily run
// with infinite hearts active, no saga energy and CanLoseEnergy set. With UseDailyChallengeEnergy
// it returns true before the hearts are looked at; without it, the run falls through to the last
// line and returns false.
bool CanLoseEnergyProvider::CanLoseEnergyOnRunStarted(RunType runType) {
    // This asks about the current run, not about the runType argument, so the current run must
    // already be the one being started.
    if (m_energyProvider->CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled()) return false;
    if (runType == RunType::Arena || runType == RunType::Event) return false;
    const bool daily = EnergyRulesIsDailyChallenge(runType);
    if (daily) {
        // Both flags are read from one configuration object, so they belong together even if the
        // provider's configuration changes later.
        const auto configuration = m_configurationDataProvider->GetConfiguration();
        if (!configuration.CanLoseEnergy) return false;
        // Infinite hearts do not protect daily-challenge energy, hence the return ahead of the
        // hearts check.
        if (configuration.UseDailyChallengeEnergy) return true;
    }
    return !m_infiniteHeartController->IsActive();
}

// Stores the services unchecked; a null one shows up only in Create, where the provider's
// constructor throws.
CanLoseEnergyProviderFactory::CanLoseEnergyProviderFactory(
    std::shared_ptr<DailyChallengeConfigurationProvider> configurationDataProvider,
    std::shared_ptr<Brask::Tezra::Progression::IReadOnlyInfiniteHeartController> infiniteHearts,
    std::shared_ptr<Brask::Tezra::Saga::IEnergyProvider> energyProvider)
    : m_configurationDataProvider(std::move(configurationDataProvider)),
      m_infiniteHeartController(std::move(infiniteHearts)),
      m_energyProvider(std::move(energyProvider)) {}

// Each call builds a new provider, but all of them share the same three services.
std::shared_ptr<ICanLoseEnergyProvider> CanLoseEnergyProviderFactory::Create() {
    return std::make_shared<CanLoseEnergyProvider>(m_energyProvider, m_infiniteHeartController,
                                                   m_configurationDataProvider);
}

// Replaces the stored number rather than adding to it: Set(3) and then Set(2) leaves 2.
void LocallySavedStarsGainedRepository::Set(int32_t stars) {
    Engine::PlayerPrefs::SetInt(kKey, stars);
    Engine::PlayerPrefs::Save();
}

int32_t LocallySavedStarsGainedRepository::Get() const { return Engine::PlayerPrefs::GetInt(kKey, 0); }

}  // namespace Code::System

namespace Code::GameLogic {

namespace Tezra = Brask::Tezra;

// Dependencies names only the first two services, so an instance built from that list takes the
// default current-run provider. The third parameter lets a caller supply its own.
SagaEnergyDeductor::SagaEnergyDeductor(std::shared_ptr<Tezra::GameStates::IEventManager> eventManager,
                                       std::shared_ptr<Tezra::Saga::IEnergyController> energyController,
                                       std::shared_ptr<Tezra::Run::ICurrentRunProvider> currentRunProvider)
    : m_eventManager(std::move(eventManager)),
      m_energyController(std::move(energyController)),
      m_currentRunProvider(currentRunProvider ? std::move(currentRunProvider)
                                              : std::make_shared<Tezra::Run::CurrentRunProvider>()) {
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_energyController) throw Runtime::ArgumentNullException("energyController");
}

void SagaEnergyDeductor::DescribeType(Runtime::TypeDescription<SagaEnergyDeductor>& type) {
    type.Annotate(Tezra::Bootstrap::InitializeInGroup(Tezra::Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> SagaEnergyDeductor::InitializeAsync() {
    // The handler is bound to this object's address, so the object must outlive the registration.
    // The work is done synchronously and the returned task is already complete.
    m_eventManager->RegisterHandler(Tezra::GameStates::MakeHandler<&SagaEnergyDeductor::OnFireSlingshot>(this));
    return Runtime::CompletedTask();
}

void SagaEnergyDeductor::OnFireSlingshot(const Tezra::Run::FireSlingshotEventArgs& args) {
    // Later shots of the run stop here, which is what keeps the charge to one per run.
    if (!args.IsFirstShot()) return;
    Tezra::Run::IRun* run = m_currentRunProvider->GetCurrentRun();
    // Without a run or its start information there is no level number to charge for, so the shot
    // passes without a deduction.
    if (run == nullptr || !run->StartRunInfo()) return;
    const Tezra::Run::RunType type = run->RunType();
    // Other run types, such as arena, event and daily runs, are not charged here; their cost is
    // decided by CanLoseEnergyOnRunStarted.
    if (!Tezra::Run::IsSagaRunType(type) && !Tezra::Run::IsTutorialRunType(type)) return;
    m_energyController->DeductEnergyForLevel(run->StartRunInfo()->TotalLevelNumber);
}

SagaWinningStreakNotifier::SagaWinningStreakNotifier(std::shared_ptr<Tezra::GameStates::IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
}

void SagaWinningStreakNotifier::DescribeType(Runtime::TypeDescription<SagaWinningStreakNotifier>& type) {
    type.Annotate(Tezra::Bootstrap::InitializeInGroup(Tezra::Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> SagaWinningStreakNotifier::InitializeAsync() {
    // Both handlers hold this object's address and need it alive for as long as events can arrive.
    m_eventManager->RegisterHandler(Tezra::GameStates::MakeHandler<&SagaWinningStreakNotifier::OnFireSlingshot>(this));
    m_eventManager->RegisterHandler(Tezra::GameStates::MakeHandler<&SagaWinningStreakNotifier::OnRunStarted>(this));
    return Runtime::CompletedTask();
}

void SagaWinningStreakNotifier::OnFireSlingshot(const Tezra::Run::FireSlingshotEventArgs& args) {
    if (!args.IsFirstShot()) return;
    // The controller is looked up at each event instead of being kept, and its absence is
    // accepted: the shot is then simply not reported.
    if (auto streak = ServiceLocator<Tezra::Saga::ISagaWinningStreakController>::Service()) {
        streak->NotifyShootableFired();
    }
}

// The two notifications are independent. The map events need the run information and the player's
// progress, and are skipped if either is missing; the winning streak needs neither and is still
// told that the run started.
void SagaWinningStreakNotifier::OnRunStarted(const Tezra::Run::RunStartedEventArgs& args) {
    auto mapEvents = ServiceLocator<Tezra::Saga::ISagaMapEventController>::Service();
    if (mapEvents && args.RunInfo) {
        auto player = ServiceLocator<Tezra::Player::IPlayerDocumentProvider>::Service();
        auto progress = player ? player->GetProgress() : nullptr;
        // Passes the level being started together with the last unlocked one, read at this moment,
        // so the receiver can compare them.
        if (progress) mapEvents->StartRun(args.RunInfo->TotalLevelNumber, progress->LastLevelUnlocked());
    }
    if (auto streak = ServiceLocator<Tezra::Saga::ISagaWinningStreakController>::Service()) streak->NotifyRunStarted();
}

}  // namespace Code::GameLogic

namespace Brask::Tezra::Saga {

// Levels can come from either list, so both are counted: 3 file names and 2 definitions give 5. A
// level present in both lists would count twice.
int32_t ChapterDefinitionExtensions::GetNumberOfLevels(const ChapterDefinition& chapter) {
    return static_cast<int32_t>(chapter.LevelFileNames.size() + chapter.LevelDefinitions.size());
}

}  // namespace Brask::Tezra::Saga
