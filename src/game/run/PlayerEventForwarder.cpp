/*
 * Translates game events into player-side records on the one event manager it is given, which both
 * delivers the incoming events and takes the outgoing ones. Init subscribes the handlers and the
 * destructor takes them off again, with m_isInitialized tying the two together. Each handler
 * builds its record on the stack and sends it before returning, so nothing is kept between events.
 * The run start and finish handlers share HasLevel as their filter and ToPlayerRunLevel as their
 * conversion.
 */
#include "game/run/PlayerEventForwarder.h"

#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/run/RunServices.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "game/level/LevelDefinitions.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RunEvents.h"
#include "game/run/RunProgress.h"
#include "game/run/ScoreEvents.h"

namespace Brask::Tezra::Run {

namespace PlayerGame = Player::Ports::Game;

// Fills in whatever the description offers and leaves the rest at the record's defaults. With
// TotalLevelNumber 37, no chapter settings and no definition, the result carries 37 and default
// chapter, level id and run type. The handlers here filter with HasLevel first, but other callers
// may pass null.
PlayerGame::RunLevelInfo ToPlayerRunLevel(const StartRunInfo* startRunInfo) {
    PlayerGame::RunLevelInfo level;
    if (startRunInfo == nullptr) return level;
    level.TotalLevelNumber = startRunInfo->TotalLevelNumber;
    if (startRunInfo->ChapterSettings) level.ChapterNumber = startRunInfo->ChapterSettings->ChapterNumber;
    if (const auto& definition = startRunInfo->LevelDefinition) {
        level.LevelId = definition->ID;
        level.RunType = definition->m_runType;
    }
    return level;
}

PlayerEventForwarder::PlayerEventForwarder(std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {}

// The handlers are bound to this object, so they must come off the bus before it goes away. The
// list has to mirror the one in Init: a handler added there needs its removal here. Without Init
// the event manager is not touched.
PlayerEventForwarder::~PlayerEventForwarder() {
    if (!m_isInitialized) return;
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnRunStarted>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnRunFinished>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnFireSlingshot>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnDestructibleDied>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnShootableAttached>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnDiveLoop>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnFlair>(this));
}

// A second call returns early, so no event is forwarded twice. The event manager must not be null
// by this point, as the constructor does not check it.
void PlayerEventForwarder::Init() {
    if (m_isInitialized) return;
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnRunStarted>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnRunFinished>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnFireSlingshot>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnDestructibleDied>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnShootableAttached>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnDiveLoop>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&PlayerEventForwarder::OnFlair>(this));
    m_isInitialized = true;
}

namespace {

// The player state reads the run type of the run's level; a run without a
// level definition is not passed on.
bool HasLevel(const std::shared_ptr<StartRunInfo>& runInfo) { return runInfo && runInfo->LevelDefinition; }

}  // namespace

void PlayerEventForwarder::OnRunStarted(const RunStartedEventArgs& args) {
    if (!HasLevel(args.RunInfo)) return;
    m_eventManager->Send(PlayerGame::RunStartedEventArgs{ToPlayerRunLevel(args.RunInfo.get())});
}

void PlayerEventForwarder::OnRunFinished(const GameStates::RunFinishedEventArgs& args) {
    // Sent ahead of the HasLevel check on purpose of order: this event needs only the level
    // number, so a run without a level definition still produces it, while the player record below
    // is skipped.
    if (args.RunInfo)
        m_eventManager->Send(Backend::IdfaAnalytics::SagaRunFinishedEventArgs{args.RunInfo->TotalLevelNumber});
    if (!HasLevel(args.RunInfo)) return;
    PlayerGame::RunFinishedEventArgs forwarded;
    // The cast carries the number over unchecked, so the two enums must keep the same values for
    // the same outcomes; reordering one of them changes what the player state hears.
    forwarded.EventType = static_cast<PlayerGame::RunFinishedEventType>(args.EventType);
    forwarded.RunInfo = ToPlayerRunLevel(args.RunInfo.get());
    // The level's score record takes the run's score, stars and birds from here.
    if (const auto& progress = args.RunProgress) {
        forwarded.RunProgress.TotalScore = progress->GetTotalScore();
        forwarded.RunProgress.Stars = progress->Stars;
        forwarded.RunProgress.NumberOfBirdsUsed = progress->NumberOfBirdsUsed;
    }
    forwarded.LifeWasDeducted = args.LifeWasDeducted;
    m_eventManager->Send(forwarded);
}

// The slingshot launches birds only.
void PlayerEventForwarder::OnFireSlingshot(const FireSlingshotEventArgs&) {
    m_eventManager->Send(PlayerGame::FireSlingshotEventArgs{true});
}

void PlayerEventForwarder::OnDestructibleDied(const DestructibleDiedEventArgs& args) {
    PlayerGame::DestructibleDiedEventArgs forwarded;
    // A destructible that is not a pig still sends a record, with the Pig field left at its
    // default.
    if (args.Pig != nullptr)
        forwarded.Pig = args.Pig->IsBossPig() ? PlayerGame::PigType::Boss : PlayerGame::PigType::Normal;
    m_eventManager->Send(forwarded);
}

void PlayerEventForwarder::OnShootableAttached(const ShootableAttachedEventArgs& args) {
    // Only the presence of a shootable crosses over; an event with a null shootable is still sent,
    // carrying false.
    m_eventManager->Send(PlayerGame::ShootableAttachedEventArgs{args.Shootable != nullptr});
}

void PlayerEventForwarder::OnDiveLoop(const Gameplay::Abilities::Dive::States::Events::DiveLoopEventArgs&) {
    m_eventManager->Send(PlayerGame::DiveLoopEventArgs{});
}

void PlayerEventForwarder::OnFlair(const FlairEventArgs& args) {
    // The flair type travels as its plain number, so renumbering the game's enum changes what
    // receivers get.
    m_eventManager->Send(PlayerGame::FlairEventArgs{static_cast<int32_t>(args.Type)});
}

}  // namespace Brask::Tezra::Run
