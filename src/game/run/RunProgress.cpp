/*
 * Keeps a run's score as two sums, one for destruction and one for bonuses, and derives the star
 * count from their total. Events drive it: a run start sets the star limits, a room activation
 * sets what each block is worth, and a taken shootable sets the multiplier that later destructions
 * and head pops use. So the room count must be set before the run starts, and a room must be
 * activated before its destructions are scored. Each scoring step updates the sums first, then
 * announces them, then feeds the attached log. A snapshot of the sums and usage counts lets a room
 * be put back to its earlier state.
 */
#include "game/run/RunProgress.h"

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "game/orchestration/validation/RunScoreLogic.h"
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"
#include "game/ports/flock/ScoreMultipliers.h"
#include "game/ports/saga/StarThresholds.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunEvents.h"
#include "game/run/RunInfo.h"
#include "game/run/ScoreEvents.h"
#include "player/config/FeatureConfigurationRecords.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "runtime/Numeric.h"

namespace Brask::Tezra::Run {

namespace {

using RunValidation::Common::TruncateToInt32;

// Looked up on each call and not kept, so callers follow whichever provider is registered at that
// moment. Null without a provider, and the callers then use their own defaults.
std::shared_ptr<Configuration::TweakDataConfiguration> RunProgressTweak() {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    return provider ? provider->TweakData() : nullptr;
}

IRun* RunProgressCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

}  // namespace

RunProgress::RunProgress() : RunProgress(nullptr) {}

// Both flags are read once, here. The data provider must therefore be registered before the run
// makes this object, or the flags stay false for its lifetime.
RunProgress::RunProgress(std::shared_ptr<Flock::ITotalFlockPowerCalculator> flockPowerCalculator)
    : m_flockPowerCalculator(std::move(flockPowerCalculator)) {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto masterData = provider ? provider->GameMasterData() : nullptr;
    if (masterData) {
        if (masterData->ScoreVisualsConfiguration)
            m_showDamageNumbers = masterData->ScoreVisualsConfiguration->FeatureEnabled;
        if (masterData->RunConfiguration) {
            m_useSharedGemLadderForSelectBirds = masterData->RunConfiguration->UseSharedPriceLadderForSelectBirds;
        }
    }
}

// The registered handlers capture this object, so they must be off the bus before its members go.
RunProgress::~RunProgress() { RemoveHandlers(); }

template <class T>
void RunProgress::Send(const T& event) const {
    // Uses the bus found by RegisterHandlers and asks the service locator only when there is none.
    // With neither, the event is dropped.
    if (auto bus = m_eventManager ? m_eventManager : ::ServiceLocator<GameStates::IEventManager>::Service())
        bus->Send(event);
}

void RunProgress::RegisterHandlers() {
    // Makes a second call harmless: without it each event would be handled twice and the score
    // counted double.
    RemoveHandlers();
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_eventManager) return;
    // The handlers are passed as explicit std::function objects because T is deduced from that
    // type, which a bare lambda would not allow.
    auto add = [this]<class T>(std::function<void(const T&)> handler) {
        auto key = m_eventManager->RegisterHandler<T>(std::move(handler));
        // The remover holds its own reference to the bus, so the key goes back to the bus that
        // issued it even if m_eventManager has since been replaced.
        auto bus = m_eventManager;
        m_removers.push_back([bus, key] { bus->RemoveHandler<T>(key); });
    };
    add(std::function<void(const RunStartedEventArgs&)>([this](const RunStartedEventArgs& e) { OnRunStarted(e); }));
    add(std::function<void(const GameStates::GameRoomEventArgs&)>(
        [this](const GameStates::GameRoomEventArgs& e) { OnRoomEvent(e); }));
    add(std::function<void(const TNTCreatedEventArgs&)>([this](const TNTCreatedEventArgs&) { ++NumberOfTNT; }));
    // A replica's impact must not change the multiplier, so only the first damaging impact of a
    // real shootable counts here. The three handlers after this one pass on their shootable
    // unchecked; TakeShootable accepts null.
    add(std::function<void(const ShootableImpactEventArgs&)>([this](const ShootableImpactEventArgs& e) {
        if (e.IsFirstImpactWithDamageCollider && e.Shootable != nullptr && !e.Shootable->IsReplica)
            TakeShootable(e.Shootable);
    }));
    add(std::function<void(const ShootableAbilityTriggeredEventArgs&)>(
        [this](const ShootableAbilityTriggeredEventArgs& e) { TakeShootable(e.Shootable); }));
    add(std::function<void(const SpellTriggeredEventArgs&)>(
        [this](const SpellTriggeredEventArgs& e) { TakeShootable(e.Shootable); }));
    add(std::function<void(const PolymorphCompletedEventArgs&)>(
        [this](const PolymorphCompletedEventArgs& e) { TakeShootable(e.Shootable); }));
    add(std::function<void(const FlairEventArgs&)>([this](const FlairEventArgs& e) { OnFlair(e); }));
    add(std::function<void(const GameStates::RoomSnapshotEventArgs&)>(
        [this](const GameStates::RoomSnapshotEventArgs& e) { OnRoomSnapshotEventReceived(e); }));
}

void RunProgress::RemoveHandlers() {
    for (auto& remove : m_removers) remove();
    m_removers.clear();
}

int32_t RunProgress::GetTotalScore() const { return Runtime::WrappingAdd(m_destructionScore, m_bonusScore); }

// Progress within the current star's span, starting again from 0 at each limit. With limits 30000,
// 180000 and 225000, a score of 105000 gives (105000 - 30000) / 150000 = 0.5.
float RunProgress::GetStarProgress() const {
    const float s = static_cast<float>(GetTotalScore());
    const float l1 = static_cast<float>(m_starLimits[0]);
    const float l2 = static_cast<float>(m_starLimits[1]);
    const float l3 = static_cast<float>(m_starLimits[2]);
    if (s < l1) return s / l1;
    if (s < l2) return (s - l1) / (l2 - l1);
    return (s - l2) / (l3 - l2);
}

// Tests the highest limit first, so the first match is the answer. The limits are 0 until
// InitStarLimits has run, and until then a positive score already counts as three stars.
int32_t RunProgress::GetNumStarsAchieved(int32_t score) const {
    if (auto tweak = RunProgressTweak(); tweak && tweak->ShouldPlaySagaLevelsFromStartScreen) return 3;
    if (score > m_starLimits[2]) return 3;
    if (score > m_starLimits[1]) return 2;
    if (score > m_starLimits[0]) return 1;
    return 0;
}

void RunProgress::CalculateStarLimits(int32_t totalLevelNumber, int32_t runIndex, int32_t roomCount,
                                      Tezra::Run::RunType runType, int32_t targetScore,
                                      std::vector<int32_t>& limits) const {
    if (totalLevelNumber > 0) {
        if (auto source = ::ServiceLocator<Saga::IStarThresholds>::Service()) {
            if (auto thresholds = source->TryGetStarThresholds(totalLevelNumber)) {
                // Copies no more entries than both lists hold. These thresholds are final: the
                // return skips the halving for run index 1 below.
                for (size_t i = 0; i < limits.size() && i < thresholds->size(); ++i) limits[i] = (*thresholds)[i];
                return;
            }
        }
    }
    if (limits.size() < 3) limits.resize(3);
    if (runType == Tezra::Run::RunType::ScoreLevel) {
        const float target = static_cast<float>(targetScore);
        // A target of 10000 gives limits 3300, 6600 and 10000, or 1650, 3300 and 5000 once halved
        // for run index 1.
        limits[0] = TruncateToInt32(target * 0.33f);
        limits[1] = TruncateToInt32(target * 0.66f);
        limits[2] = targetScore;
    } else {
        auto tweak = RunProgressTweak();
        const float k = tweak ? tweak->StarRewardMultiplierLevelThousand : 16.0f;
        const float perMille = static_cast<float>(totalLevelNumber) / 1000.0f;
        // The scale grows linearly with the level number. At level 500 with k = 16 it is 1 + 0.5 *
        // 16 = 9, so three rooms give 270000, 1620000 and 2025000. Level 0 gives a scale of 1.
        const float scale = 1.0f + perMille * k;
        limits[0] = TruncateToInt32(static_cast<float>(Runtime::WrappingMul(roomCount, 10000)) * scale);
        limits[1] = TruncateToInt32(static_cast<float>(Runtime::WrappingMul(roomCount, 60000)) * scale);
        limits[2] = TruncateToInt32(static_cast<float>(Runtime::WrappingMul(roomCount, 75000)) * scale);
    }
    if (runIndex == 1) {
        for (int32_t& limit : limits) limit /= 2;
    }
}

// Reads m_roomCount, so SetRoomCount must come first. Without a current run the level number stays
// 0 and the limits come from the room count alone. The log receives the same limits, which it
// needs to arrive at the same total.
void RunProgress::InitStarLimits(int32_t runIndex) {
    IRun* run = RunProgressCurrentRun();
    int32_t totalLevelNumber = 0;
    int32_t targetScore = 0;
    Tezra::Run::RunType runType = Tezra::Run::RunType::Normal;
    if (run != nullptr) {
        runType = run->RunType();
        if (const auto& info = run->StartRunInfo()) {
            totalLevelNumber = info->TotalLevelNumber;
            if (info->LevelDefinition) targetScore = info->LevelDefinition->m_targetScore;
        }
    }
    CalculateStarLimits(totalLevelNumber, runIndex, m_roomCount, runType, targetScore, m_starLimits);
    if (m_runScoreLogic) m_runScoreLogic->InitRun(m_starLimits, m_roomCount);
}

void RunProgress::SetRunScoreValidator(std::shared_ptr<RunValidation::Common::RunScoreLogicWrapper> log) {
    m_runScoreLogic = std::move(log);
}

void RunProgress::OnRunStarted(const RunStartedEventArgs& args) {
    // Without a level definition the previous RunIndex and limits stay in place.
    if (!args.RunInfo || !args.RunInfo->LevelDefinition) return;
    RunIndex = args.RunInfo->RunIndex;
    InitStarLimits(RunIndex);
}

void RunProgress::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType == GameStates::GameRoomEventType::RoomActivated) {
        m_destructiblesDestroyedInRoom = 0;
        BirdsUsedInRoom.clear();
        NumberOfSpellsUsedInRoom = 0;
        Engine::GameObject* root = args.Room != nullptr ? args.Room->RootSceneObject() : nullptr;
        // Counts every Destructible under the room's root at activation, including those of type
        // NoScore, which take a share but never score.
        const int32_t blocks =
            root != nullptr ? static_cast<int32_t>(root->GetComponentsInChildren<Destructible>().size()) : 0;
        // The room's 100000 points are split evenly and the fraction is dropped: 7 blocks give
        // 14285 each. The log gets the block count instead of this result.
        m_scorePerBlock = TruncateToInt32(static_cast<float>(kScorePerRoom) / static_cast<float>(blocks));
        if (m_runScoreLogic) m_runScoreLogic->RegisterRoom(blocks);
    } else if (args.EventType == GameStates::GameRoomEventType::RoomCompleted) {
        // The list must be copied now, because the next activation clears it.
        BirdsUsedInRooms.push_back(BirdsUsedInRoom);
        GoldenPigPresentInPreviousRoom = m_goldenPigSpawnedInRoom;
        m_goldenPigSpawnedInRoom = false;
        ++RoomsCompleted;
    }
}

void RunProgress::TakeShootable(Shootable* shootable) {
    m_shootableFired = shootable;
    // A null or cardless shootable leaves the last card name as it was, while the multiplier below
    // drops to 0.
    if (shootable != nullptr && shootable->Card) m_lastShootableFired = shootable->Card->CardTemplateIdentifier();
    m_calculatedFinalScoreMultiplier = FinalScoreMultiplier(shootable);
}

// With 0, destruction still adds to the raw sum but nothing to the scored one. Spells take their
// multiplier from a service and birds from the calculator; if that source is absent the factor is
// 1.
int32_t RunProgress::FinalScoreMultiplier(Shootable* shootable) const {
    if (shootable == nullptr || !shootable->Card) return 0;
    if (shootable->Card->IsSpell()) {
        auto source = ::ServiceLocator<Flock::ISpellScoreMultiplierSource>::Service();
        return source ? source->LowestBirdPowerCardMultiplier() : 1;
    }
    return m_flockPowerCalculator ? m_flockPowerCalculator->Calculate(shootable->Card->CardTemplateIdentifier()) : 1;
}

// Callers pass either a flair or a destructible, which supplies the position. The sums must
// already include the new points, since the second branch sends the total.
void RunProgress::Announce(const FlairEventArgs* flair, Destructible* destructible, int32_t rawScore,
                           int32_t multiplier, const std::string& identifier) {
    if (m_showDamageNumbers) {
        ScoreAddedEventArgs added;
        if (flair != nullptr) added.Position = flair->Position;
        if (destructible != nullptr) added.Position = destructible->Transform()->Position();
        added.RawScore = rawScore;
        added.ScoreMultiplier = multiplier;
        added.Identifier = identifier;
        Send(added);
    } else {
        Send(ScoreUpdatedEventArgs{GetTotalScore(), kScoreAnimationDelay});
    }
}

void RunProgress::ScoreDestruction(Destructible* destructible) {
    if (destructible == nullptr || destructible->DestructibleType() == DestructibleType::NoScore) return;
    if (destructible->DestructibleType() == DestructibleType::Pig) {
        ++PigsPopped;
        if (destructible->DestructoMeterFillBonus() > 0.0f) ++NumberOfGoldenPigsPopped;
    }
    // Taken before the sums change, to tell below whether this destruction brought a new star.
    const int32_t before = Stars;
    // The raw sum leaves the multiplier out: at 14285 per block and a multiplier of 3, the raw sum
    // grows by 14285 and the scored sum by 42855.
    m_rawDestructionScore = Runtime::WrappingAdd(m_rawDestructionScore, m_scorePerBlock);
    m_destructionScore = Runtime::WrappingAdd(m_destructionScore,
                                              Runtime::WrappingMul(m_scorePerBlock, m_calculatedFinalScoreMultiplier));
    Announce(nullptr, destructible, m_scorePerBlock, m_calculatedFinalScoreMultiplier, m_lastShootableFired);
    if (m_runScoreLogic) m_runScoreLogic->AddDestructionScore(m_scorePerBlock, m_calculatedFinalScoreMultiplier);
    Stars = GetNumStarsAchieved(GetTotalScore());
    ++m_destructiblesDestroyedInRoom;
    // Carries the star count from before this destruction: going from one star to two sends 1.
    if (Stars > before) Send(FilledStarEventArgs{before});
}

// One room's part of the third limit. With a limit of 225000 and three rooms, divisor 3 gives
// 75000 / 3 = 25000 and divisor 7.5 gives 30000 / 3 = 10000. Both divisions drop the fraction, and
// a room count of 0 gives 0 instead of dividing by zero.
int32_t RunProgress::RoomShareOfThirdStar(float divisor) const {
    const int32_t share = TruncateToInt32(static_cast<float>(m_starLimits[2]) / divisor);
    return m_roomCount == 0 ? 0 : share / m_roomCount;
}

void RunProgress::OnFlair(const FlairEventArgs& args) {
    switch (args.Type) {
        case FlairType::HeadPop: {
            // The only flair bonus that the multiplier raises: with a multiplier of 3 it is worth
            // 9000.
            const int32_t bonus = Runtime::WrappingMul(kHeadPopScore, m_calculatedFinalScoreMultiplier);
            m_bonusScore = Runtime::WrappingAdd(m_bonusScore, bonus);
            Announce(&args, nullptr, kHeadPopScore, m_calculatedFinalScoreMultiplier, m_lastShootableFired);
            if (m_runScoreLogic) m_runScoreLogic->AddBonusScore(0, m_calculatedFinalScoreMultiplier);
            break;
        }
        case FlairType::Strike:
        case FlairType::Birdie: {
            const bool strike = args.Type == FlairType::Strike;
            const int32_t bonus = RoomShareOfThirdStar(strike ? 3.0f : 7.5f);
            m_bonusScore = Runtime::WrappingAdd(m_bonusScore, bonus);
            // Announced with multiplier 1 because the room share is added as it stands. The log is
            // told the kind of bonus, 1 for a strike and 2 for a birdie, not the amount.
            Announce(&args, nullptr, bonus, 1, strike ? "Strike" : "Birdie");
            if (m_runScoreLogic) m_runScoreLogic->AddBonusScore(strike ? 1 : 2, m_calculatedFinalScoreMultiplier);
            break;
        }
        case FlairType::GotBirdBack:
            break;
    }
    // Brings Stars up to date without sending an event, so ScoreDestruction next compares against
    // the count left here.
    Stars = GetNumStarsAchieved(GetTotalScore());
}

void RunProgress::IncrementTimesSelectExtraBirdsWasBought() {
    // With the shared ladder these purchases go on the same counter as the other extra birds. The
    // getter below must choose by the same flag, or it would read a counter that is not being
    // raised.
    ++(m_useSharedGemLadderForSelectBirds ? TimesExtraBirdsWasBought : TimesSelectExtraBirdsWasBought);
}

int32_t RunProgress::GetTimesSelectExtraBirdsWasBought() const {
    return m_useSharedGemLadderForSelectBirds ? TimesExtraBirdsWasBought : TimesSelectExtraBirdsWasBought;
}

void RunProgress::LogRedrawnCardsForAnalytics(const std::vector<std::shared_ptr<Cards::Card>>& cards) {
    for (const auto& card : cards) {
        if (!card) continue;
        ++(card->IsSpell() ? SpellsBought : BirdsBought);
    }
}

// Replaces the lists of an earlier call. Spells are kept as template names, birds as the shared
// cards themselves. The counts are the sizes of the lists passed in, so a null spell card is
// counted though it adds no name.
void RunProgress::SetCardsBroughtIntoRun(const std::vector<std::shared_ptr<Cards::Card>>& spellCards,
                                         const std::vector<std::shared_ptr<Cards::Card>>& birdCards) {
    SpellsBroughtIntoRun.clear();
    for (const auto& card : spellCards) {
        if (card) SpellsBroughtIntoRun.push_back(card->CardTemplateIdentifier());
    }
    BirdsBroughtIntoRun = birdCards;
    NumberOfSpellsBroughtIntoRun = static_cast<int32_t>(spellCards.size());
    NumberOfBirdsBroughtIntoRun = static_cast<int32_t>(birdCards.size());
}

// A shootable without a card is still recorded, under an empty name.
void RunProgress::AddUsedShootableEntry(const Shootable& shootable) {
    UsedShootableEntry entry;
    if (shootable.Card) entry.m_cardTemplateName = shootable.Card->CardTemplateIdentifier();
    entry.m_wasAbilityUsed = shootable.HasActivatedAbility();
    UsedShootableEntries.push_back(std::move(entry));
}

void RunProgress::AddPigNameInRun(const std::string& name) {
    static constexpr std::string_view kClone = "(Clone)";
    std::string plain = name;
    // Searches on from the place of the last cut, where the rest of the text has moved up, so
    // "Pig(Clone)(Clone)" is counted as "Pig".
    for (size_t at = plain.find(kClone); at != std::string::npos; at = plain.find(kClone, at))
        plain.erase(at, kClone.size());
    ++PigsInRun[plain];
}

// Adds the same amount to both sums, with no multiplier. Stars catches up at the next scoring
// step.
void RunProgress::DebugDestructionAddScore(int32_t score) {
    m_rawDestructionScore = Runtime::WrappingAdd(m_rawDestructionScore, score);
    m_destructionScore = Runtime::WrappingAdd(m_destructionScore, score);
}

void RunProgress::TakePostConstructionSnapshot() {
    RoomSnapshot snapshot;
    snapshot.DestructionScore = m_destructionScore;
    snapshot.RawDestructionScore = m_rawDestructionScore;
    snapshot.BonusScore = m_bonusScore;
    snapshot.NumberOfBirdsUsed = NumberOfBirdsUsed;
    snapshot.NumberOfSpellsUsed = NumberOfSpellsUsed;
    snapshot.PigsPopped = PigsPopped;
    for (const UsedShootableEntry& entry : UsedShootableEntries) snapshot.UsedShootableEntries.push_back(entry.Clone());
    snapshot.Stars = Stars;
    // Only one snapshot is held; a new one replaces the last.
    m_roomSnapshot = std::move(snapshot);
}

// The snapshot stays stored, so the same state can be restored repeatedly.
void RunProgress::RestorePostConstructionSnapshot() {
    if (!m_roomSnapshot) return;
    const RoomSnapshot& snapshot = *m_roomSnapshot;
    m_destructionScore = snapshot.DestructionScore;
    m_rawDestructionScore = snapshot.RawDestructionScore;
    m_bonusScore = snapshot.BonusScore;
    NumberOfBirdsUsed = snapshot.NumberOfBirdsUsed;
    NumberOfSpellsUsed = snapshot.NumberOfSpellsUsed;
    PigsPopped = snapshot.PigsPopped;
    UsedShootableEntries.clear();
    for (const UsedShootableEntry& entry : snapshot.UsedShootableEntries) UsedShootableEntries.push_back(entry.Clone());
    Stars = snapshot.Stars;
    // Sent only after all values are back, so a listener that reads this object sees the restored
    // state. The delay of 0 replaces the usual 1.1.
    Send(ScoreUpdatedEventArgs{GetTotalScore(), 0.0f});
    Send(RunScoreResetEventArgs{GetTotalScore()});
    // The log is set to the two sums outright, since the steps it recorded after the snapshot no
    // longer count.
    if (m_runScoreLogic) m_runScoreLogic->ApplySnapshot(m_destructionScore, m_bonusScore);
}

void RunProgress::OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) {
    using Action = GameStates::RoomSnapshotEventArgs::Action;
    if (args.EventAction == Action::TakePostConstruction) {
        TakePostConstructionSnapshot();
    } else if (args.EventAction == Action::RestorePostConstruction) {
        RestorePostConstructionSnapshot();
    }
}

}  // namespace Brask::Tezra::Run
