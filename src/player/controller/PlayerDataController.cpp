/*
 * Keeps the player record in step with the game: events from the bus come in, the record changes
 * in memory, and a save or a follow-up event goes out. The constructor ties bus events to handler
 * methods, and these feed three main areas: level scores and progress, pickups and rewards, and
 * energy. The record is held through one shared pointer that a reset or a cloud sync can swap, so
 * the mapped collections derived from it have to be rebuilt afterwards. LateInit is the step that
 * builds those maps and credits energy earned while away. Energy is charged when a run starts and
 * handed back when it is completed, so the start and finish handlers must agree on which pool they
 * use.
 */
#include "player/controller/PlayerDataController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "backend/PellickServerTime.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/PlayerDataChanged.h"
#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/system/StateInfo.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "engine/PlayerPrefs.h"
#include "player/account/WalletExtensions.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/StarRankCalculator.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/store/offers/PersistentActiveOffersData.h"
#include "player/storage/StorageController.h"
#include "player/storage/StorageNeighbours.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberParsing.h"

namespace Brask::Tezra::Player {

using Backend::PellickServerTime;
using GameServer::Common::Models::Costumes::BirdType;
using Levels::LevelPickupType;
using Ports::Game::RunFinishedEventType;

namespace {

// An empty name counts as no match and is never looked up, so callers that give emptiness a
// meaning of its own must test for it separately.
bool SameName(const Cards::CardSpecificationCollection& collection, const std::string& name) {
    return !name.empty() && collection.Find(name) != nullptr;
}

}  // namespace

PlayerDataController::PlayerDataController(
    std::shared_ptr<::PlayerData> playerData, std::shared_ptr<IGameDataProvider> gameDataProvider,
    std::shared_ptr<Storage::IPlayerStorageController> playerStorageController,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Storage::IVersionInformation> versionInformation,
    std::shared_ptr<Ports::Game::ICanLoseEnergyProviderFactory> canLoseEnergyProviderFactory,
    std::shared_ptr<Storage::IPlayerDataCloudSynchronizer> playerDataCloudSynchronizer,
    std::shared_ptr<GameStates::IEventManager> eventManager,
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger, Ports::PlayerDataNeighbours neighbours,
    std::shared_ptr<IPlayerUnlockedBirds> unlockedBirds)
    : m_gameDataProvider(std::move(gameDataProvider)),
      m_playerStorageController(std::move(playerStorageController)),
      m_serverTime(std::move(serverTime)),
      m_versionInformation(std::move(versionInformation)),
      m_canLoseEnergyProviderFactory(std::move(canLoseEnergyProviderFactory)),
      m_playerDataCloudSynchronizer(std::move(playerDataCloudSynchronizer)),
      m_eventManager(std::move(eventManager)),
      m_debugLogger(std::move(debugLogger)),
      m_neighbours(std::move(neighbours)),
      m_unlockedBirds(std::move(unlockedBirds)),
      m_playerData(std::move(playerData)) {
    // Without an event manager nothing is subscribed and m_unregister stays empty; the methods can
    // still be called directly.
    if (!m_eventManager) return;
    auto& bus = *m_eventManager;
    // The event type T is deduced from the handler's parameter, so one line per handler is enough
    // below. Each registration also stores its own removal, because RemoveHandler needs both the
    // type and the key, and the type would be lost if only keys were kept.
    auto on = [this, &bus]<class T>(void (PlayerDataController::*member)(const T&)) {
        auto key =
            bus.RegisterHandler<T>(std::function<void(const T&)>([this, member](const T& e) { (this->*member)(e); }));
        m_unregister.push_back([this, key] { m_eventManager->RemoveHandler<T>(key); });
    };
    // Registered by hand because NotifyGameStateChange takes the state and its information as two
    // arguments and so does not fit the one-event shape that the helper expects.
    auto stateKey = bus.RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
        [this](const GameStateChangeEventArgs& e) { NotifyGameStateChange(e.RequestedState(), e.StateInfo()); }));
    m_unregister.push_back([this, stateKey] { m_eventManager->RemoveHandler<GameStateChangeEventArgs>(stateKey); });
    on(&PlayerDataController::OnRunStateChanged);
    on(&PlayerDataController::OnRunStarted);
    on(&PlayerDataController::OnSpellReward);
    on(&PlayerDataController::OnPopPig);
    on(&PlayerDataController::OnBirdSlinged);
    on(&PlayerDataController::OnCardChanged);
    on(&PlayerDataController::OnResetPlayer);
    on(&PlayerDataController::OnBorrowedCard);
    on(&PlayerDataController::OnEnergyCooldownCompleted);
    on(&PlayerDataController::OnEnergyReplenishSingleLife);
    on(&PlayerDataController::OnLevelPickupCollected);
    on(&PlayerDataController::OnProgressPlayer);
    on(&PlayerDataController::OnDiveAbilityTriggered);
    on(&PlayerDataController::OnHeadPop);
    on(&PlayerDataController::OnGiveAdQuizReward);
    on(&PlayerDataController::OnGuestBirdAdded);
}

// The controller lives as long as the application; the handlers go with it
// so that a bus that outlives it (in tests) calls nothing dangling.
PlayerDataController::~PlayerDataController() {
    for (auto& unregister : m_unregister) unregister();
}

Configuration::TweakDataConfiguration& PlayerDataController::Tweak() const { return *m_gameDataProvider->TweakData(); }

// ---------------------------------------------------------------- lifecycle

void PlayerDataController::ResetPlayerData(std::shared_ptr<::PlayerData> playerData) {
    // The maps are derived from the old record, so they are dropped along with it. They are not
    // rebuilt here; LateInit does that through RebuildMaps and should follow before code that
    // relies on the maps.
    m_playerData = std::move(playerData);
    m_mappedCardCollection.reset();
    m_cachedCardCollection.reset();
    m_mappedSpellCollection.reset();
    m_cachedSpellCollection.reset();
    m_mappedGuestBirdCollection.reset();
    m_cachedGuestBirdCollection.reset();
}

// The maps come first because they were possibly emptied by ResetPlayerData. Energy is then
// credited for the time since the stored stamp, which may already trigger a save. The patch steps
// run only when the caller asks for them.
void PlayerDataController::LateInit(bool patchProgress) {
    RebuildMaps();
    TryGainEnergy();
    m_playerData->NewSpellCollection->SetTimeProvider(m_serverTime);
    if (patchProgress) {
        PatchFeatureUnlockData();
        PatchLevelPickupData();
        PatchBirdUnlocks();
    }
}

// Asks only whether the bonus is present. The list may hold a bonus more than once, and
// GetMaxAmountOfEnergy counts those repeats.
bool PlayerDataController::HasUnlockedFeatureBonus(FeatureBonus bonus) {
    const auto& bonuses = m_playerData->PlayerProgress->UnlockedFeatureBonuses;
    return std::find(bonuses.begin(), bonuses.end(), bonus) != bonuses.end();
}

Storage::CloudSyncStatus PlayerDataController::CloudSyncStatus() const {
    return m_playerDataCloudSynchronizer->SyncStatus();
}

// Lives in the engine's preferences and not in the player record, so swapping the record does not
// change it. A missing key reads as 0, which means false.
bool PlayerDataController::WasLoggedOnFacebook() {
    return Engine::PlayerPrefs::GetInt(WAS_LOGGED_ON_FACEBOOK_KEY, 0) == 1;
}

void PlayerDataController::SetWasLoggedOnFacebook(bool value) {
    Engine::PlayerPrefs::SetInt(WAS_LOGGED_ON_FACEBOOK_KEY, value ? 1 : 0);
}

// ---------------------------------------------------------------- saving

void PlayerDataController::SaveToLocalStorage() { SaveToLocalStorageNow(); }

// Returns true only if the storage reported success before this method returns. PlayerDataChanged
// is sent whatever the result, so listeners must not take it as proof of a finished write.
bool PlayerDataController::SaveToLocalStorageNow() {
    // Set before the write so that the saved record itself carries the version that wrote it.
    m_playerData->PlayerProgress->ClientBundleVersionUsedInLastSave = m_versionInformation->AppVersion();
    // Shared with the callback instead of being a plain local, so the flag still exists if the
    // callback runs after this method has returned.
    auto saved = std::make_shared<bool>(false);
    m_playerStorageController->SaveToLocalStorage(
        m_playerData, [saved](Storage::SaveResult result) { *saved = result == Storage::SaveResult::Success; });
    SendEvent(Commons::Persistence::EventArguments::PlayerDataChanged{});
    return *saved;
}

// An updated result replaces the whole record, not single fields, so references taken from the old
// one before the await no longer point at current data. The maps are rebuilt at once for the same
// reason. Without an update the present record stays.
Runtime::Task<> PlayerDataController::SynchronizeWithCloudAsync() {
    auto result = co_await m_playerDataCloudSynchronizer->SynchronizeAsync(m_playerData);
    if (result.Updated && result.PlayerData) {
        m_playerData = result.PlayerData;
        RebuildMaps();
    }
}

void PlayerDataController::SynchronizeWithCloud(std::function<void()> onFinished) {
    // The controller and the callback are passed as parameters, not captured: parameters are
    // copied into the coroutine frame, while captures would live in the lambda object, which is
    // gone once this function returns and the coroutine may still be suspended.
    auto run = [](PlayerDataController* self, std::function<void()> done) -> Runtime::Task<> {
        try {
            co_await self->SynchronizeWithCloudAsync();
        } catch (...) {
            if (self->m_debugLogger) self->m_debugLogger->LogException(std::current_exception());
        }
        // Reached after success and after a logged failure alike, so the callback says that the
        // attempt is over, not that it worked.
        if (done) done();
    };
    Runtime::Forget(run(this, std::move(onFinished)));
}

// ---------------------------------------------------------------- runs and levels

void PlayerDataController::NotifyGameStateChange(Code::System::GameState requestedState,
                                                 const std::shared_ptr<const ::StateInfo>& stateInfo) {
    using Code::System::GameState;
    // States other than these four leave the last played level untouched.
    if (requestedState != GameState::Run && requestedState != GameState::BrandedRun &&
        requestedState != GameState::DailyRun && requestedState != GameState::FirstTimeFTUE) {
        return;
    }
    try {
        // A dynamic_cast of a null pointer gives null, so missing information and information of
        // another type both end in the throw below. The handlers at the end log it, and a state
        // change is never interrupted by this bookkeeping.
        auto source = dynamic_cast<const Ports::Game::IRunLevelInfoSource*>(stateInfo.get());
        if (source == nullptr) throw Runtime::InvalidOperationException("The state information carries no run.");
        const auto level = source->StartRunLevel();
        // Arena runs and runs without a level id keep the previously noted level.
        if (!level.LevelId || level.RunType == RunType::Arena) return;
        m_playerData->PlayerProgress->LastPlayedLevelID = level.LevelId;
        if (level.ChapterNumber) m_playerData->PlayerProgress->LastPlayedChapterNumber = *level.ChapterNumber;
    } catch (const std::exception& error) {
        if (m_debugLogger) m_debugLogger->Log(std::string("Could not note the last played level: ") + error.what());
    } catch (...) {
        if (m_debugLogger) m_debugLogger->Log("Could not note the last played level.");
    }
}

// Decides about the refund on completion, not about the charge at the start; that is
// CanLoseEnergy's part.
bool PlayerDataController::ShouldAddEnergy(RunType runType) {
    return runType != RunType::Arena && runType != RunType::Event;
}

// Daily runs of the three kinds and runs with total level number 0 change neither level scores nor
// the unlocked level, whether they are won or lost.
bool PlayerDataController::ShouldHandlePlayerProgress(RunType runType, int32_t totalLevelNumber) {
    return runType != RunType::Daily && runType != RunType::DailyBoss && runType != RunType::DailyPro &&
           totalLevelNumber != 0;
}

bool PlayerDataController::CanLoseEnergy(RunType runType) const {
    return m_canLoseEnergyProviderFactory->Create()->CanLoseEnergyOnRunStarted(runType);
}

// Both conditions are needed: with the configuration switch off, a daily challenge draws on the
// ordinary energy instead.
bool PlayerDataController::UsesDailyChallengeEnergy(RunType runType) const {
    return Ports::Game::IsDailyChallenge(runType) &&
           m_gameDataProvider->DailyChallengeConfiguration()->UseDailyChallengeEnergy;
}

// The unit is taken up front and OnRunStateChanged gives it back on completion. With 5 units, a
// start leaves 4, a win restores 5 and a loss stays at 4.
void PlayerDataController::OnRunStarted(const Ports::Game::RunStartedEventArgs& e) {
    const auto runType = e.RunInfo.RunType;
    if (!CanLoseEnergy(runType)) return;
    if (UsesDailyChallengeEnergy(runType)) {
        RemoveDailyChallengeEnergy(1);
    } else {
        RemoveEnergy(1);
    }
    SaveToLocalStorage();
}

// Only failed and completed runs change the record; other event types go straight to the save at
// the end.
void PlayerDataController::OnRunStateChanged(const Ports::Game::RunFinishedEventArgs& e) {
    const auto runType = e.RunInfo.RunType;
    const bool countsForProgress = ShouldHandlePlayerProgress(runType, e.RunInfo.TotalLevelNumber);
    if (e.EventType == RunFinishedEventType::RunFailed) {
        if (countsForProgress) HandleRunFailedPlayerProgress(e);
    } else if (e.EventType == RunFinishedEventType::RunCompleted) {
        // Mirrors the charge in OnRunStarted: the same CanLoseEnergy question and the same choice
        // of pool. A change to one of the two places must be made in the other, or a run would be
        // charged to one pool and refunded to the other.
        if (ShouldAddEnergy(runType) && CanLoseEnergy(runType)) {
            if (UsesDailyChallengeEnergy(runType)) {
                AddDailyChallengeEnergy(1);
            } else {
                AddEnergy(1);
            }
        }
        if (countsForProgress) HandleRunCompletePlayerProgress(e);
    }
    SaveToLocalStorage();
}

// Best score and best stars are kept independently, so they may stem from different runs of the
// same level. A run without a level id is filed under the empty string.
void PlayerDataController::HandleRunCompletePlayerProgress(const Ports::Game::RunFinishedEventArgs& e) {
    auto& progress = *m_playerData->PlayerProgress;
    const std::string levelId = e.RunInfo.LevelId.value_or(std::string());
    const auto& run = e.RunProgress;
    int32_t starsGained = 0;
    auto score = progress.NewLevelScores.Get(levelId);
    if (score) {
        score->Score = std::max(score->Score, run.TotalScore);
        // Only the improvement counts as gained: with 2 stars stored, a 3-star run yields 1 and a
        // second 3-star run yields 0.
        if (run.Stars > score->Stars) {
            starsGained = run.Stars - score->Stars;
            score->Stars = run.Stars;
        }
        ++score->TimesCompleted;
    } else {
        score = std::make_shared<LevelScore>();
        score->LevelID = levelId;
        score->Score = run.TotalScore;
        score->Stars = run.Stars;
        score->TimesCompleted = 1;
        progress.NewLevelScores.Add(score);
        starsGained = run.Stars;
    }
    // A count of 0 is left out, since it would pull the minimum down to 0 for good.
    if (run.NumberOfBirdsUsed > 0) {
        progress.MaxBirdsToCompleteRun = std::max(progress.MaxBirdsToCompleteRun, run.NumberOfBirdsUsed);
        progress.MinBirdsToCompleteRun = std::min(progress.MinBirdsToCompleteRun, run.NumberOfBirdsUsed);
    }
    // Written only on a gain, so a run that brings no new stars leaves the earlier value in the
    // preferences.
    if (starsGained > 0) Engine::PlayerPrefs::SetInt(STARS_GAINED_KEY, starsGained);
    ++progress.RunsCompleted;
    const int32_t levelNumber = e.RunInfo.TotalLevelNumber;
    bool nextLevelUnlocked = false;
    // Completing the newest level opens the next one: with level 12 as the last unlocked,
    // finishing 12 raises it to 13. Replaying level 5 after that compares 13 with 6 and changes
    // nothing.
    if (progress.LastLevelUnlocked() < levelNumber + 1) {
        progress.SetLastLevelUnlocked(levelNumber + 1);
        nextLevelUnlocked = true;
        // In this mode the player's position moves forward right here, and the event then reports
        // no newly unlocked level although one was opened.
        if (Tweak().ShouldPlaySagaLevelsFromStartScreen) {
            progress.SetLevelPlayerIsAt(progress.LastLevelUnlocked());
            nextLevelUnlocked = false;
        }
    }
    // Raised last, so listeners that read the record already see the new score, counters and
    // unlocked level.
    m_onSagaLevelCompleted.Raise(levelNumber, score->TimesCompleted, nextLevelUnlocked);
}

// A failed run that cost no life leaves no trace in the scores or counters and raises no event.
void PlayerDataController::HandleRunFailedPlayerProgress(const Ports::Game::RunFinishedEventArgs& e) {
    if (!e.LifeWasDeducted) return;
    auto& progress = *m_playerData->PlayerProgress;
    const std::string levelId = e.RunInfo.LevelId.value_or(std::string());
    if (auto score = progress.NewLevelScores.Get(levelId)) {
        ++score->TimesFailed;
    } else {
        // The variable from the if condition is still in scope here and holds null, so it is
        // reused for the new entry. A level that was first failed gets an entry with no
        // completions, which a later win then updates.
        score = std::make_shared<LevelScore>();
        score->LevelID = levelId;
        score->TimesFailed = 1;
        progress.NewLevelScores.Add(score);
    }
    ++progress.RunsFailed;
    const int32_t levelNumber = e.RunInfo.TotalLevelNumber;
    // The second argument tells listeners whether the failed level is the newest one unlocked, as
    // opposed to a replay of an earlier level.
    m_onSagaLevelFailed.Raise(levelNumber, progress.LastLevelUnlocked() == levelNumber);
}

void PlayerDataController::OnSpellReward(const SpellRewardEventArgs& e) { GiveSpellCard(e.Cards()); }

// Destructibles that carry no pig value are ignored. A boss raises both counters, so
// KilledBossPigs is a subset of PigsPopped. The change stays in memory until some later save, such
// as the one at the end of the run.
void PlayerDataController::OnPopPig(const Ports::Game::DestructibleDiedEventArgs& e) {
    if (!e.Pig) return;
    auto& progress = *m_playerData->PlayerProgress;
    ++progress.PigsPopped;
    if (*e.Pig == Ports::Game::PigType::Boss) ++progress.KilledBossPigs;
}

void PlayerDataController::OnBirdSlinged(const Ports::Game::FireSlingshotEventArgs& e) {
    if (e.ShootableIsBird) ++m_playerData->PlayerProgress->BirdsSlinged;
}

void PlayerDataController::OnCardChanged(const Ports::Game::ShootableAttachedEventArgs& e) {
    if (e.HasShootable) ++m_playerData->PlayerProgress->CardChanged;
}

// This stamp is the date's own text form, while the energy stamps go through PellickServerTime; do
// not assume that the two can be parsed alike.
void PlayerDataController::OnBorrowedCard(const Ports::Game::BorrowedCardEventArgs& e) {
    if (e.Card) m_playerData->PlayerProgress->BorrowCardTimestamp = m_serverTime->Now().ToString();
}

void PlayerDataController::OnEnergyCooldownCompleted(const Ports::Game::EnergyCooldownCompleteEventArgs&) {
    TryGainEnergy();
}

void PlayerDataController::OnDiveAbilityTriggered(const Ports::Game::DiveLoopEventArgs&) {
    ++m_playerData->PlayerProgress->QuillaLoops;
}

void PlayerDataController::OnHeadPop(const Ports::Game::FlairEventArgs& e) {
    if (e.FlairType == 0) ++m_playerData->PlayerProgress->Headshots;
}

// The pending legacy id is cleared before the guest bird map is refreshed, and only when the bird
// came from that legacy event.
void PlayerDataController::OnGuestBirdAdded(const Ports::Game::GuestBirdUnlockedEventArgs& e) {
    if (e.Source == BirdUnlockSource::LegacyEvent) m_playerData->GuestBirdData->LegacyUnlockBirdIdFromEvent.reset();
    RefreshMappedGuestBirdCollection();
}

// The pickup can arrive before the level was ever finished, so an entry without completions is
// created if needed. Only spell pickups hand out something here; for other types just the flag is
// set.
void PlayerDataController::OnLevelPickupCollected(const Ports::Game::LevelPickupEventArgs& e) {
    auto& progress = *m_playerData->PlayerProgress;
    auto score = progress.NewLevelScores.Get(e.LevelID);
    if (!score) {
        score = std::make_shared<LevelScore>();
        score->LevelID = e.LevelID;
        progress.NewLevelScores.Add(score);
    }
    score->PickupCollected = e.Pickup.has_value();
    if (e.Pickup && e.Pickup->Type == LevelPickupType::Spell) {
        if (auto card = CreateCard(e.Pickup->Value)) {
            // A count of 0 means one card here, so 0 gives 1 and 3 gives 3. A negative count gives
            // an empty list, as the clamp keeps it from turning into a huge size_t. The entries
            // all point to the same card object.
            const int32_t times = e.Pickup->Count == 0 ? 1 : e.Pickup->Count;
            GiveSpellCard(std::vector<CardPtr>(static_cast<size_t>(std::max(0, times)), card));
        }
    }
    SaveToLocalStorage();
}

// Applies a batch of levels at once. Stars go first, so a level that is in both lists already has
// its entry, marked as completed, when its pickup is handled.
void PlayerDataController::OnProgressPlayer(const Ports::Game::ProgressPlayerEventArgs& e) {
    auto& progress = *m_playerData->PlayerProgress;
    // Finds or creates the level's entry. RunsCompleted goes up only when an entry is created, so
    // repeating the batch does not count the same level again.
    auto scoreOf = [&progress](const std::string& levelId, bool completed) {
        auto score = progress.NewLevelScores.Get(levelId);
        if (!score) {
            score = std::make_shared<LevelScore>();
            score->LevelID = levelId;
            if (completed) score->TimesCompleted = 1;
            progress.NewLevelScores.Add(score);
            ++progress.RunsCompleted;
        }
        return score;
    };
    for (const auto& item : e.Stars) {
        auto score = scoreOf(item.LevelID, true);
        // Plain assignments, unlike the best-of rule in HandleRunCompletePlayerProgress: the
        // values of the batch replace what was stored.
        score->Score = 100000;
        score->Stars = item.Stars;
    }
    for (const auto& item : e.Pickups) {
        auto score = scoreOf(item.LevelID, false);
        // A pickup is granted once per level. The flag is set before the reward is applied, so a
        // level listed twice in one batch is skipped the second time.
        if (score->PickupCollected) continue;
        score->PickupCollected = true;
        ApplyBatchPickup(item.Pickup);
    }
    SaveToLocalStorage();
}

// Turns one pickup into its reward according to its type. Values that cannot be resolved are
// skipped, some with a log entry, so one bad item does not stop the rest of the batch.
void PlayerDataController::ApplyBatchPickup(const Levels::LevelPickup& pickup) {
    switch (pickup.Type) {
        case LevelPickupType::Card: {
            // An empty value or one that names an existing specification goes to
            // AddBirdCardsToCollection. Another value is taken as the name of a card to create,
            // and it is added only if it resolves and is not a spell.
            if (pickup.Value.empty() || SameName(*m_playerData->CardSpecCollection, pickup.Value)) {
                if (!pickup.Value.empty() && m_debugLogger) {
                    m_debugLogger->Log(Runtime::Format(
                        "{0} is already is card specification. Trying to unlock another bird", pickup.Value));
                }
                AddBirdCardsToCollection(pickup, *m_playerData->CardSpecCollection, BirdType::Core);
            } else if (auto card = CreateCard(pickup.Value); card && !card->CardTemplate().IsSpell) {
                AddCardToCollection(card, BirdUnlockSource::SagaMap);
            }
            break;
        }
        case LevelPickupType::Spell:
            if (auto card = CreateCard(pickup.Value)) {
                // Here the count is taken literally: 0 gives no card, unlike in
                // OnLevelPickupCollected. Negative counts are clamped to 0 before the cast.
                GiveSpellCard(std::vector<CardPtr>(static_cast<size_t>(std::max(0, pickup.Count)), card));
            }
            break;
        case LevelPickupType::Token: {
            std::string identifier = pickup.Value;
            // Without a named card the tokens go to the lowest bird in the deck. If the player has
            // no mapped cards, the identifier is cleared and the lookup below finds nothing.
            if (identifier.empty()) {
                identifier = GetBirdIdentifierOfLowestBirdInDeck();
                if (m_mappedCardCollection && m_mappedCardCollection->empty()) identifier.clear();
            }
            // Compares the identifier of the card template, not the key of the map, and fails
            // cleanly when the map has not been built.
            const bool found =
                m_mappedCardCollection &&
                std::any_of(m_mappedCardCollection->begin(), m_mappedCardCollection->end(),
                            [&](const auto& entry) { return entry.second->CardTemplate().Identifier == identifier; });
            if (!found) {
                if (m_debugLogger) m_debugLogger->LogWarning("Cannot find card with identifier " + pickup.Value, {});
                break;
            }
            // The raw count is used only when no service for legacy reward amounts is present.
            const int32_t amount = m_neighbours.LegacyRewardAmounts ? m_neighbours.LegacyRewardAmounts->GetRewardAmount(
                                                                          RewardType::Feathers, pickup.Count)
                                                                    : pickup.Count;
            IncrementTokensOnCard(identifier, amount, RewardSource::LevelPickup, RewardType::Feathers, std::nullopt,
                                  std::nullopt);
            break;
        }
        case LevelPickupType::GuestBirdKey:
            // Acts only on names found among the guest bird specifications; an empty or unknown
            // name has no effect.
            if (SameName(*m_playerData->GuestBirdCollection, pickup.Value)) {
                if (m_debugLogger) {
                    m_debugLogger->Log(Runtime::Format(
                        "{0} is already is card specification. Trying to unlock another bird", pickup.Value));
                }
                AddBirdCardsToCollection(pickup, *m_playerData->GuestBirdCollection, BirdType::Guest);
            }
            break;
        case LevelPickupType::Costume: {
            const auto& hatSets = m_gameDataProvider->CostumeConfiguration()->SagaCostumePickupHatSetIds;
            // For costumes, Count is an index into the configured hat sets, not a quantity. With 3
            // sets, 0 to 2 are valid, while 3 or -1 is logged and skipped.
            if (pickup.Count < 0 || static_cast<size_t>(pickup.Count) >= hatSets.size()) {
                if (m_debugLogger) {
                    m_debugLogger->LogError(Runtime::Format(
                        "A costume pickup of count {0} names no hat set of the {1} configured; it is skipped.",
                        pickup.Count, static_cast<int32_t>(hatSets.size())));
                }
                break;
            }
            if (m_neighbours.CostumeInventory) {
                m_neighbours.CostumeInventory->AddHat(hatSets[static_cast<size_t>(pickup.Count)], pickup.Value,
                                                      "LevelPickup");
            }
            break;
        }
        case LevelPickupType::BirdUnlock:
            // Birds the player already has are not unlocked again, and if either collaborator is
            // missing the pickup passes without effect.
            if (m_unlockedBirds && !m_unlockedBirds->UnlockedBird(pickup.Value) && m_neighbours.BirdUnlockController) {
                m_neighbours.BirdUnlockController->UnlockBird(pickup.Value, BirdUnlockSource::SagaMap);
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- energy

int32_t PlayerDataController::GetMaxAmountOfEnergy() const {
    const auto& tweak = Tweak();
    const auto& bonuses = m_playerData->PlayerProgress->UnlockedFeatureBonuses;
    const auto extraLifes = std::count(bonuses.begin(), bonuses.end(), FeatureBonus::ExtraLife);
    return tweak.AmountOfEnergy + static_cast<int32_t>(extraLifes) * tweak.NumberOfExtraLifes;
}

// The result is always positive. TryGainEnergy divides by it, so a configured 0 must not get
// through; it is logged and replaced by the built-in value.
int32_t PlayerDataController::EnergyReplenishTimeInSeconds() const {
    const int32_t seconds = Tweak().EnergyReplenishTimeInSeconds;
    if (seconds > 0) return seconds;
    if (m_debugLogger) {
        m_debugLogger->LogError(
            Runtime::Format("EnergyReplenishTimeInSeconds is {0}; the built-in {1} seconds are used instead.", seconds,
                            DefaultEnergyReplenishTimeInSeconds));
    }
    return DefaultEnergyReplenishTimeInSeconds;
}

bool PlayerDataController::AtFullEnergy() const {
    return m_playerData->PlayerProgress->Energy >= GetMaxAmountOfEnergy();
}

// The sum is formed in 64 bits because TryGainEnergy may pass the largest int32_t. Energy above
// the maximum is brought down to it, and reaching the maximum clears the stamp that drives the
// countdown.
void PlayerDataController::AddEnergy(int32_t energy) {
    auto& progress = *m_playerData->PlayerProgress;
    const int32_t max = GetMaxAmountOfEnergy();
    progress.Energy = static_cast<int32_t>(std::min<int64_t>(max, static_cast<int64_t>(progress.Energy) + energy));
    if (progress.Energy >= max) progress.EnergyLostTimeStamp.reset();
}

void PlayerDataController::RemoveEnergy(int32_t energy) {
    auto& progress = *m_playerData->PlayerProgress;
    // The countdown starts only when energy drops from full, so this test must come before the
    // subtraction. With a maximum of 5, going from 5 to 4 sets the stamp, while 4 to 3 keeps it
    // and the time already waited is not lost.
    if (progress.Energy >= GetMaxAmountOfEnergy())
        progress.EnergyLostTimeStamp = PellickServerTime::ToString(m_serverTime->Now());
    progress.Energy = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(progress.Energy) - energy));
}

// Credits the whole replenish periods that have passed since the stamp. It may be called at any
// time: before a full period is over, or if the stamp lies ahead of the server's time, it changes
// nothing.
void PlayerDataController::TryGainEnergy() {
    auto& progress = *m_playerData->PlayerProgress;
    const int32_t max = GetMaxAmountOfEnergy();
    // Energy below the maximum without a stamp could never refill, as there is no time to count
    // from, so it is filled up. Energy above the maximum goes the same way and is cut back to it.
    if (progress.Energy > max || (progress.Energy < max && !progress.EnergyLostTimeStamp)) {
        AddEnergy(max);
        return;
    }
    if (!progress.EnergyLostTimeStamp) return;
    const auto stamp = PellickServerTime::Parse(progress.EnergyLostTimeStamp);
    const int64_t elapsed = static_cast<int64_t>(std::trunc((m_serverTime->Now() - stamp).TotalSeconds()));
    const int32_t replenish = EnergyReplenishTimeInSeconds();
    if (elapsed < replenish) return;
    // With 1800 seconds per unit and 4000 elapsed, this gives 2 units and 400 seconds over.
    const int64_t gained = elapsed / replenish;
    AddEnergy(static_cast<int32_t>(std::min<int64_t>(gained, std::numeric_limits<int32_t>::max())));
    // Moves the stamp by the credited periods and not to the present, so the remainder counts
    // towards the next unit: in the example it advances by 3600 seconds and the 400 are kept.
    progress.EnergyLostTimeStamp =
        PellickServerTime::ToString(stamp.AddSeconds(static_cast<double>(gained) * static_cast<double>(replenish)));
    SaveToLocalStorage();
}

Runtime::DateTime PlayerDataController::GetTimeWhenEnergyWillBeFullyReplenished() const {
    // With 3 units missing at 1800 seconds each, the result lies 5400 seconds ahead; at full
    // energy it is the present moment.
    const int32_t missing = GetMaxAmountOfEnergy() - m_playerData->PlayerProgress->Energy;
    // Counted from the device's own clock, not the server's.
    return Runtime::DateTime::Now().AddSeconds(static_cast<double>(EnergyReplenishTimeInSeconds()) * missing);
}

// With 1800 seconds per unit and 400 elapsed, 1400 remain. Once the period is over the result
// stays at zero until TryGainEnergy moves the stamp.
Runtime::TimeSpan PlayerDataController::GetTimeUntilNextEnergyGain() const {
    const auto& stamp = m_playerData->PlayerProgress->EnergyLostTimeStamp;
    if (!stamp) return Runtime::TimeSpan();
    const int64_t elapsed =
        static_cast<int64_t>(std::trunc((m_serverTime->Now() - PellickServerTime::Parse(stamp)).TotalSeconds()));
    const int64_t left = std::max<int64_t>(0, EnergyReplenishTimeInSeconds() - elapsed);
    return Runtime::TimeSpan::FromSeconds(static_cast<double>(left));
}

void PlayerDataController::RefillEnergy() {
    auto& progress = *m_playerData->PlayerProgress;
    progress.Energy = GetMaxAmountOfEnergy();
    progress.EnergyLostTimeStamp.reset();
    SaveToLocalStorage();
}

// The balance is checked in 64 bits before anything changes, so a refusal touches neither the
// wallet nor the listeners. Spending down to exactly 0 is allowed. It does not save; that is left
// to the caller.
bool PlayerDataController::ConsumeGemsForPurchase(int32_t cost, InventoryChangeType type) {
    auto& wallet = *m_playerData->Wallet;
    if (static_cast<int64_t>(wallet.Gems) - cost < 0) return false;
    ConsumeGems(wallet, cost);
    SendInventoryChange(-cost, type, InventoryChangeCurrencyType::Gems);
    return true;
}

PurchaseStatus PlayerDataController::PurchaseEnergyRefill(bool freeRefill) {
    // A free refill short-circuits the condition, so no gems are taken. For a paid one, the save
    // in RefillEnergy also stores the reduced wallet.
    if (!freeRefill && !ConsumeGemsForPurchase(Tweak().EnergyReplenishCost, InventoryChangeType::BuyMoreEnergy)) {
        return PurchaseStatus::Failed;
    }
    RefillEnergy();
    return PurchaseStatus::Success;
}

PurchaseStatus PlayerDataController::PurchaseSagaEnergyRefill() {
    auto provider = m_neighbours.SagaEnergyProvider;
    auto controller = m_neighbours.SagaEnergyController;
    // Checked before the payment, so gems are not taken when the energy could not be delivered.
    if (!provider || !controller) {
        if (m_debugLogger)
            m_debugLogger->LogError("The saga energy cannot be bought: its provider or controller is missing.");
        return PurchaseStatus::Failed;
    }
    if (!ConsumeGemsForPurchase(provider->RefillGemCost(), InventoryChangeType::BuyMoreSagaEnergy)) {
        return PurchaseStatus::Failed;
    }
    controller->AddEnergy(provider->EnergyFromGemPurchase(), ENERGY_RECHARGE_KEY);
    return PurchaseStatus::Success;
}

void PlayerDataController::OnEnergyReplenishSingleLife(const Ports::Game::EnergyReplenishSingleFreeLifeEventArgs& e) {
    // A daily challenge life goes to the ordinary pool when the separate daily energy is switched
    // off, the same rule as for runs.
    if (e.Type == Ports::Game::EnergyType::DailyChallenge &&
        m_gameDataProvider->DailyChallengeConfiguration()->UseDailyChallengeEnergy) {
        AddDailyChallengeEnergy(1);
    } else {
        AddEnergy(1);
    }
    SaveToLocalStorage();
}

int32_t PlayerDataController::GetMaxAmountOfDailyChallengeEnergy() const {
    return m_gameDataProvider->DailyChallengeConfiguration()->MaxDailyChallengeEnergy;
}

// Capped at the configured maximum. The event is sent even if the cap leaves the value as it was,
// so listeners may get equal old and new values.
void PlayerDataController::AddDailyChallengeEnergy(int32_t energy) {
    auto& progress = *m_playerData->PlayerProgress;
    const int32_t old = progress.DailyChallengeEnergy;
    progress.DailyChallengeEnergy = std::min(GetMaxAmountOfDailyChallengeEnergy(), old + energy);
    SendEvent(DailyChallengeEnergyChangeEventArgs{old, progress.DailyChallengeEnergy});
}

void PlayerDataController::RemoveDailyChallengeEnergy(int32_t energy) {
    auto& progress = *m_playerData->PlayerProgress;
    const int32_t old = progress.DailyChallengeEnergy;
    progress.DailyChallengeEnergy = std::max(0, old - energy);
    SendEvent(DailyChallengeEnergyChangeEventArgs{old, progress.DailyChallengeEnergy});
}

// Adding the full maximum reaches the cap from any level of 0 or more, and going through
// AddDailyChallengeEnergy makes sure that the change event is sent.
void PlayerDataController::ResetDailyChallengeEnergy() {
    AddDailyChallengeEnergy(GetMaxAmountOfDailyChallengeEnergy());
    SaveToLocalStorage();
}

bool PlayerDataController::IsOutOfDailyChallengeEnergy() const {
    return m_playerData->PlayerProgress->DailyChallengeEnergy == 0;
}

// The price is per missing unit: at 10 gems each, with 1 of 3 left, the refill costs 20. A full
// pool costs 0.
int32_t PlayerDataController::GetDailyChallengeEnergyRefillCost() const {
    return m_gameDataProvider->DailyChallengeConfiguration()->DailyChallengeEnergyGemCost *
           (GetMaxAmountOfDailyChallengeEnergy() - m_playerData->PlayerProgress->DailyChallengeEnergy);
}

PurchaseStatus PlayerDataController::PurchaseDailyChallengeEnergyRefill() {
    // The cost depends on the current energy, so it has to be worked out and paid before the
    // reset, after which it would be 0.
    if (!ConsumeGemsForPurchase(GetDailyChallengeEnergyRefillCost(), InventoryChangeType::BuyMoreEnergy)) {
        return PurchaseStatus::Failed;
    }
    ResetDailyChallengeEnergy();
    return PurchaseStatus::Success;
}

bool PlayerDataController::ShouldGetFreeCardRefill() const {
    const auto& tweak = Tweak();
    // When free refills are limited to saga runs, a missing state machine or one without a current
    // state counts as not being in such a run.
    if (tweak.OutOfBirdsFreeRefillOnlyAllowInSagaRuns) {
        auto machine = m_neighbours.GameStateMachine;
        if (!machine || !machine->HasCurrentState() || machine->CurrentState() != Code::System::GameState::Run)
            return false;
    }
    // With a limit of 2, refills are free while 0 or 1 have been used. UseFreeBirdRefill must be
    // called for each one, as asking does not count it.
    return m_playerData->PlayerProgress->NumberOfFreeRefillsUsed < tweak.OutOfBirdsFreeRefillNumberOfTimes;
}

void PlayerDataController::UseFreeBirdRefill() { ++m_playerData->PlayerProgress->NumberOfFreeRefillsUsed; }

// Removing first and adding afterwards ends at the maximum, and AddEnergy then clears the stamp
// that RemoveEnergy may have set. Nothing is saved here.
void PlayerDataController::CheatAddAllEnergy() {
    RemoveEnergy(GetMaxAmountOfEnergy());
    AddEnergy(GetMaxAmountOfEnergy());
}

}  // namespace Brask::Tezra::Player
