/*
 * Turns events from the bus into a short text made of six-bit fields. Each Track method appends an
 * action code followed by that action's fields, and the On handlers convert event data into the
 * ranges these fields hold. A shot is written before its ability is used, so TrackAbility later
 * goes back and overwrites one field of it; the remembered index and launch time link the two
 * steps. A reader has to know the field order, since nothing in the text separates one record from
 * the next.
 */
#include "game/run/RunActionRecorder.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/birds/ShootableEvents.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/utilities/ComponentLoadedEventArgs.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "engine/Time.h"

namespace Brask::Tezra::CrashUtil {

namespace {
// The largest number that fits in six bits, well clear of the table's ids 1 to 13.
constexpr int32_t kUnknownShootable = 63;
// Ability time written with a shot until the ability is used: the 6-bit fraction 1.
constexpr float kAbilityNotUsed = 1.0f;
}  // namespace

// These ids end up in recorded texts, so renumbering one changes what existing recordings say. New
// cards need an unused id below 63.
const std::unordered_map<std::string, int32_t> RunActionRecorder::CardLookup = {
    {"DarEzid", 1},   {"VudariZizu", 2},  {"ZoruDevu", 3},     {"RadirEvar", 4},     {"PurpleBird", 5},
    {"DazizOvev", 6}, {"BrumbleBird", 7}, {"Blizzard", 8},     {"AquilorCaller", 9}, {"PigInflater", 10},
    {"Chili", 11},    {"MagicDuck", 12},  {"BrandedDuck", 13},
};

RunActionRecorder::RunActionRecorder() : RunActionRecorder([] { return Engine::Time::ScaledTimeAsDouble(); }) {}

RunActionRecorder::RunActionRecorder(Clock clock) : m_clock(std::move(clock)) {}

void RunActionRecorder::Initialize(GameStates::IEventManager& eventManager) {
    eventManager.RegisterHandler<GameStates::ComponentLoadedEventArgs<Run::Run>>(
        [this](const GameStates::ComponentLoadedEventArgs<Run::Run>&) { OnRunLoaded(); });
    eventManager.RegisterHandler<Run::FireSlingshotEventArgs>(
        [this](const Run::FireSlingshotEventArgs& args) { OnFireSlingshot(args); });
    eventManager.RegisterHandler<Run::ShootableAbilityTriggeredEventArgs>(
        [this](const Run::ShootableAbilityTriggeredEventArgs&) { OnAbilityTriggered(); });
    eventManager.RegisterHandler<GameStates::GameRoomEventArgs>(
        [this](const GameStates::GameRoomEventArgs& args) { OnRoomChanged(args); });
    eventManager.RegisterHandler<GameStates::RunFinishedEventArgs>(
        [this](const GameStates::RunFinishedEventArgs& args) { OnRunFinished(args); });
    eventManager.RegisterHandler<Cardgame::RedrawCardsEventArgs>(
        [this](const Cardgame::RedrawCardsEventArgs& args) { OnBirdBack(args); });
}

std::string RunActionRecorder::GetRecordingData() const { return m_writer.ToString(); }

int32_t RunActionRecorder::ShootableId(const std::string& cardTemplateIdentifier) {
    const auto it = CardLookup.find(cardTemplateIdentifier);
    return it == CardLookup.end() ? kUnknownShootable : it->second;
}

void RunActionRecorder::Reset() {
    m_writer.Reset();
    // Without this, an ability event after the reset could write into the new text at a position
    // that belonged to the old one.
    m_lastBirdFiredAbilityIndex = -1;
}

void RunActionRecorder::TrackRoom(int32_t roomIndex) {
    m_writer.WriteInt6(static_cast<int32_t>(RunAction::RoomEntered));
    m_writer.WriteInt6(roomIndex);
}

void RunActionRecorder::TrackShootable(int32_t shootableId, float angle, float power) {
    m_writer.WriteInt6(static_cast<int32_t>(RunAction::ShootableFired));
    m_writer.WriteInt6(shootableId);
    m_writer.WriteFloat12Clamped(angle);
    m_writer.WriteFloat6Clamped(power);
    // Reserves the ability field so that it can be replaced later without moving what follows. It
    // has to be the shot's last write, because the next line takes the last position as its index:
    // with a length of 6 after the write, the index is 5.
    m_writer.WriteFloat6Clamped(kAbilityNotUsed);
    m_lastBirdFiredAbilityIndex = m_writer.Length() - 1;
    m_timestampWhenBirdWasLaunched = m_clock();
}

void RunActionRecorder::TrackAbility(float abilityTime) {
    // -1 means no shot is waiting: none has been fired yet, or its ability is already recorded.
    // Only the first ability event after a shot counts.
    if (m_lastBirdFiredAbilityIndex == -1) return;
    m_writer.ReplaceFloat6ClampedAt(m_lastBirdFiredAbilityIndex, abilityTime);
    m_lastBirdFiredAbilityIndex = -1;
}

void RunActionRecorder::TrackBirdBack(int32_t shootableId) {
    m_writer.WriteInt6(static_cast<int32_t>(RunAction::BirdBack));
    m_writer.WriteInt6(shootableId);
}

void RunActionRecorder::TrackBoughtBird(int32_t shootableId) {
    m_writer.WriteInt6(static_cast<int32_t>(RunAction::BoughtBird));
    m_writer.WriteInt6(shootableId);
}

void RunActionRecorder::TrackRunCompleted(GameStates::RunFinishedEventType outcome) {
    // RunFailed is the only outcome written as a failure; any other value counts as completed.
    m_writer.WriteInt6(static_cast<int32_t>(
        outcome == GameStates::RunFinishedEventType::RunFailed ? RunAction::RunFailed : RunAction::RunCompleted));
}

void RunActionRecorder::OnRunLoaded() { Reset(); }

void RunActionRecorder::OnFireSlingshot(const Run::FireSlingshotEventArgs& args) {
    const double angle = std::atan2(args.LaunchVelocity.y, args.LaunchVelocity.x);
    // Maps straight down to 0, level forward to 0.5 and straight up to 1. Backward shots fall
    // outside, for example 135 degrees gives 1.25, and rely on the clamped write.
    const auto normalised = static_cast<float>((angle + std::numbers::pi / 2.0) / std::numbers::pi);
    TrackShootable(ShootableId(args.Card.Identifier), normalised, args.PullFactor);
}

void RunActionRecorder::OnAbilityTriggered() {
    // Ten seconds fill the range: 2.5 seconds give 0.25. From 10 seconds on the clamped value is
    // 1, the same as an unused ability.
    TrackAbility(static_cast<float>((m_clock() - m_timestampWhenBirdWasLaunched) / 10.0));
}

void RunActionRecorder::OnRoomChanged(const GameStates::GameRoomEventArgs& args) {
    // Other room events pass through the same handler and must not add a second entry for the
    // room.
    if (args.EventType == GameStates::GameRoomEventType::RoomActivated && args.Room != nullptr)
        TrackRoom(args.Room->RoomIndex());
}

void RunActionRecorder::OnRunFinished(const GameStates::RunFinishedEventArgs& args) {
    TrackRunCompleted(args.EventType);
}

void RunActionRecorder::OnBirdBack(const Cardgame::RedrawCardsEventArgs& args) {
    for (const auto& card : args.RedrawnCards) {
        if (!card) continue;
        const int32_t id = ShootableId(card->CardTemplateIdentifier());
        // One event type serves both ways of getting a card back, and this flag decides which
        // action code is written, once for each card.
        if (args.FromDestructometer) TrackBirdBack(id);
        else TrackBoughtBird(id);
    }
}

}  // namespace Brask::Tezra::CrashUtil
