/*
 * Tracks the game's achievements by listening to game events and reports progress or completion to
 * an achievement service. The controller holds a table from achievement id to a creation function;
 * when a user signs in it reads the specifications, asks the service what is already completed and
 * creates a listener object for the rest. Each kind subscribes in its constructor, keeps its own
 * small state, and ends with ReportProgress or with ReportDone, which also stops its listening.
 * The specification's amount means different things by kind: a count, a chapter or a number of
 * rooms. One service implementation translates game ids to platform ids before passing progress
 * on.
 */
#include "progression/achievements/Achievements.h"

#include <algorithm>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/logging/KXDebugFilter.h"
#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/Bomb.h"
#include "game/birds/abilities/Boost.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/progression/BirdSwitchedInHand.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RunEvents.h"
#include "game/run/RunProgress.h"
#include "game/run/ScoreEvents.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/cards/Card.h"
#include "progression/AchievementEvents.h"
#include "runtime/text/Format.h"
#include "ui/ports/player/PlayerEvents.h"

namespace Brask::Tezra::Progression {

namespace {

constexpr const char* kPlatformIdPrefix = "TzR4achvPlaceh0l";
// Digits for values 0 to 63, looked up by position, so the order of the characters matters: 0 is
// A, 26 is a, 52 is 0.
constexpr const char* kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using GameStates::RunFinishedEventArgs;
using GameStates::RunFinishedEventType;

// The shot's shootable tells whether it is a spell; its card names the bird or spell.
bool IsSpellShot(const Run::FireSlingshotEventArgs& e) { return e.Shootable && e.Shootable->IsSpell; }

// Finished events also arrive for runs that ended some other way, and those must not unlock
// anything.
bool RunCompleted(const RunFinishedEventArgs& e) { return e.EventType == RunFinishedEventType::RunCompleted; }

// Gives -1 when the run or its level is unknown, which cannot equal a real room count in the
// comparisons below.
int32_t NumRooms(const RunFinishedEventArgs& e) {
    return e.RunInfo && e.RunInfo->LevelDefinition ? e.RunInfo->LevelDefinition->NumRooms() : -1;
}

// A count copied from the player's lifetime counters at each watched event.
template <class Event>
class ProgressCounter final : public GameAchievement {
public:
    // The counter is a pointer to a PlayerProgress member, so one class serves pigs, birds, loops
    // and headshots. The event is just the moment to look; its contents are ignored.
    ProgressCounter(IAchievementService& service, const AchievementServices& services,
                    const AchievementSpecification& spec, int32_t Player::PlayerProgress::*counter)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<Event>([this, counter](const Event&) {
            auto progress = m_services.Progress ? m_services.Progress() : nullptr;
            if (!progress) return;
            // Copied, not added up, so the amount follows the player's stored total even for
            // progress made before this object existed.
            m_completedAmount = (*progress).*counter;
            ReportProgress();
        });
    }
};

// The core bird cards of at least a level (0: every card), counted at each watched event.
template <class Event>
class CardCounter final : public GameAchievement {
public:
    // Recounts the whole card list at each event instead of adding one, so a repeated event cannot
    // count a card twice. With a desired level of 3, cards at levels 2, 3 and 5 give 2. Null cards
    // are skipped.
    CardCounter(IAchievementService& service, const AchievementServices& services, const AchievementSpecification& spec,
                int32_t desiredLevel)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<Event>([this, desiredLevel](const Event&) {
            if (!m_services.CoreBirdCards) return;
            const auto cards = m_services.CoreBirdCards();
            m_completedAmount =
                static_cast<int32_t>(std::count_if(cards.begin(), cards.end(), [desiredLevel](const auto& card) {
                    return card && card->Level() >= desiredLevel;
                }));
            ReportProgress();
        });
    }
};

class ChapterCompleted final : public GameAchievement {
public:
    // Needs two events in order: the boss pig's death, which records who the boss was, then the
    // end of the run. Here the amount is a chapter number, so an amount of 4 asks for the boss run
    // of chapter 4.
    ChapterCompleted(IAchievementService& service, const AchievementServices& services,
                     const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<Run::DestructibleDiedEventArgs>([this](const Run::DestructibleDiedEventArgs& e) {
            // Deaths of ordinary pigs and of other objects return early and leave the flag as it
            // was.
            if (!e.Pig || !e.Pig->IsBossPig()) return;
            // The boss is asked about at the moment of death and remembered, because the run's end
            // does not tell. If several boss pigs die, the last one decides.
            m_grunthar = m_services.ActiveBossIsGrunthar && m_services.ActiveBossIsGrunthar();
        });
        Listen<RunFinishedEventArgs>([this](const RunFinishedEventArgs& e) {
            // The flag is copied and cleared before any early return, so a boss beaten in a run
            // that then fails cannot count for the next run.
            const bool grunthar = m_grunthar;
            m_grunthar = false;
            if (!RunCompleted(e) || !e.RunInfo || !e.RunInfo->ChapterSettings || !e.RunInfo->LevelDefinition) return;
            if (e.RunInfo->ChapterSettings->ChapterNumber == m_totalAmount &&
                e.RunInfo->LevelDefinition->m_runType == Level::RunType::Boss && grunthar)
                ReportDone();
        });
    }

private:
    bool m_grunthar = false;
};

class AllStarsInChapter final : public GameAchievement {
public:
    AllStarsInChapter(IAchievementService& service, const AchievementServices& services,
                      const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<RunFinishedEventArgs>([this](const RunFinishedEventArgs& e) {
            if (RunCompleted(e)) Recount();
        });
    }

private:
    // Counts chapters up to the amount in which each level has three stars. With an amount of 2,
    // chapters 1 and 2 both full give 2, and chapter 3 is ignored whatever its stars. The count
    // starts from 0 because the stars are read afresh each time.
    void Recount() {
        m_completedAmount = 0;
        if (!m_services.ChapterStars) return;
        for (const auto& [chapter, levels] : m_services.ChapterStars()) {
            if (chapter > m_totalAmount) continue;
            // A level without a stars value fails the same way as one with fewer than three. The
            // return leaves the whole method, so no progress is reported in that case, even for
            // chapters already counted.
            for (const auto& stars : levels)
                if (!stars || *stars < 3) return;  // one level short of three stars: nothing
            ++m_completedAmount;
        }
        ReportProgress();
    }
};

class PerfectRun final : public GameAchievement {
public:
    // The amount is the exact number of rooms: with 5, a completed three-star run of 5 rooms
    // reports, while one of 4 or 6 rooms does not.
    PerfectRun(IAchievementService& service, const AchievementServices& services, const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<RunFinishedEventArgs>([this](const RunFinishedEventArgs& e) {
            if (RunCompleted(e) && e.RunProgress && NumRooms(e) == m_totalAmount && e.RunProgress->Stars == 3)
                ReportDone();
        });
    }
};

class NoSpellsRun final : public GameAchievement {
public:
    NoSpellsRun(IAchievementService& service, const AchievementServices& services, const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        // Cleared at the start of a run, so a spell fired in an earlier run does not spoil this
        // one.
        Listen<Run::RunStartedEventArgs>([this](const Run::RunStartedEventArgs&) { m_usedSpells = false; });
        Listen<Run::FireSlingshotEventArgs>([this](const Run::FireSlingshotEventArgs& e) {
            if (IsSpellShot(e)) m_usedSpells = true;
        });
        Listen<RunFinishedEventArgs>([this](const RunFinishedEventArgs& e) {
            // As in PerfectRun, the room count must match the amount exactly; stars play no part
            // here.
            if (RunCompleted(e) && NumRooms(e) == m_totalAmount && !m_usedSpells) ReportDone();
        });
    }

private:
    bool m_usedSpells = false;
};

class OneBirdPerRoom final : public GameAchievement {
public:
    // Keeps one shot counter per room, as many as the amount. A negative amount is raised to 0
    // first, since converting it to size_t would ask for an enormous vector.
    OneBirdPerRoom(IAchievementService& service, const AchievementServices& services,
                   const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount),
          m_birdsPerRoom(static_cast<size_t>(std::max(0, spec.Amount)), 0) {
        Listen<Run::RunStartedEventArgs>(
            [this](const Run::RunStartedEventArgs&) { std::fill(m_birdsPerRoom.begin(), m_birdsPerRoom.end(), 0); });
        // Counts slingshot shots of both kinds, so a spell uses up the room's single shot just as
        // a bird does.
        Listen<Run::FireSlingshotEventArgs>([this](const Run::FireSlingshotEventArgs&) {
            auto room = m_services.CurrentRoomIndex ? m_services.CurrentRoomIndex() : std::nullopt;
            // The room index starts at 0. An unknown room or one beyond the counters is ignored,
            // which keeps the access within the vector.
            if (room && *room >= 0 && *room < static_cast<int32_t>(m_birdsPerRoom.size()))
                ++m_birdsPerRoom[static_cast<size_t>(*room)];
        });
        Listen<RunFinishedEventArgs>([this](const RunFinishedEventArgs& e) {
            if (!RunCompleted(e)) return;
            // With an amount of 3, counts of 1, 1, 1 report. Counts of 1, 2, 1 do not, and neither
            // do 1, 1, 0, so a run with too few rooms fails as well.
            if (std::all_of(m_birdsPerRoom.begin(), m_birdsPerRoom.end(), [](int32_t birds) { return birds == 1; }))
                ReportDone();
        });
    }

private:
    std::vector<int32_t> m_birdsPerRoom;
};

// Spells in a row (`reset` true: any other shot starts again) or spells in a run.
class SpellShots final : public GameAchievement {
public:
    // The inARow flag picks the mode. For an amount of 3, the shots spell, spell, bird, spell
    // leave a count of 1 in a row but reach 3 in a run.
    SpellShots(IAchievementService& service, const AchievementServices& services, const AchievementSpecification& spec,
               bool inARow)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<Run::RunStartedEventArgs>([this](const Run::RunStartedEventArgs&) { m_completedAmount = 0; });
        Listen<Run::FireSlingshotEventArgs>([this, inARow](const Run::FireSlingshotEventArgs& e) {
            if (!IsSpellShot(e)) {
                if (inARow) m_completedAmount = 0;
                return;
            }
            ++m_completedAmount;
            // The count grows by one per spell, so for a positive amount both comparisons first
            // hold at the same number: the third spell for an amount of 3.
            if (inARow ? m_completedAmount >= m_totalAmount : m_completedAmount == m_totalAmount) ReportDone();
        });
    }
};

class SwitchedCardsInARow final : public GameAchievement {
public:
    SwitchedCardsInARow(IAchievementService& service, const AchievementServices& services,
                        const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        // Only a new run clears the count. Shots fired between two switches do not break the
        // series.
        Listen<Run::RunStartedEventArgs>([this](const Run::RunStartedEventArgs&) { m_completedAmount = 0; });
        Listen<BirdSwitchedInHandEventArgs>([this](const BirdSwitchedInHandEventArgs&) {
            // The comparison is strict: with an amount of 5 the sixth switch of the run reports.
            if (++m_completedAmount > m_totalAmount) ReportDone();
        });
    }
};

class EpicFailRun final : public GameAchievement {
public:
    // Counts the player's birds that die with no pig dying in between. For an amount of 3, the
    // deaths bird, pig, bird, bird, bird report at the last one.
    EpicFailRun(IAchievementService& service, const AchievementServices& services, const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<Run::RunStartedEventArgs>([this](const Run::RunStartedEventArgs&) { m_completedAmount = 0; });
        Listen<Run::ShootableDiedEventArgs>([this](const Run::ShootableDiedEventArgs& e) {
            // The game object is checked because the bird component is fetched from it next;
            // replicas flagged on the shootable itself are dropped here.
            if (!e.Shootable || e.Shootable->IsReplica || !e.Shootable->GameObject()) return;
            // A copy made from a bird (its bird component says so) is no bird of the player's.
            auto* bird = e.Shootable->GameObject()->GetComponent<Run::Bird>();
            // A shootable with no bird component is not counted either.
            if (!bird || bird->IsReplica()) return;
            if (++m_completedAmount >= m_totalAmount) ReportDone();
        });
        Listen<Run::DestructibleDiedEventArgs>([this](const Run::DestructibleDiedEventArgs& e) {
            // Other destructibles may die without breaking the series; a pig's death starts it
            // again.
            if (e.Type == Run::DestructibleType::Pig) m_completedAmount = 0;
        });
    }
};

class ColdStrategist final : public GameAchievement {
public:
    ColdStrategist(IAchievementService& service, const AchievementServices& services,
                   const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<Run::RunStartedEventArgs>([this](const Run::RunStartedEventArgs&) { m_usedBlizzardBefore = false; });
        Listen<Run::FireSlingshotEventArgs>([this](const Run::FireSlingshotEventArgs& e) {
            // The name is searched for inside the card identifier, so longer identifiers
            // containing it match too, while the Blizzard test below needs the exact identifier.
            if (m_usedBlizzardBefore && e.Card.Identifier.find("ZoruDevu") != std::string::npos) {
                ReportDone();
                return;
            }
            // Overwritten at each shot, so only the shot directly before counts: Blizzard, another
            // bird, then the wanted one does not report.
            m_usedBlizzardBefore = e.Card.Identifier == "Blizzard";
        });
    }

private:
    bool m_usedBlizzardBefore = false;
};

bool IsRoomActivated(const GameStates::GameRoomEventArgs& e) {
    return e.EventType == GameStates::GameRoomEventType::RoomActivated;
}

class ClearRoomWithBirdAndBoost final : public GameAchievement {
public:
    // Follows a pattern of three steps: activating a room clears the flag, a matching ability sets
    // it, and a strike reports if it is set. An empty bird name accepts any shootable.
    ClearRoomWithBirdAndBoost(IAchievementService& service, const AchievementServices& services,
                              const AchievementSpecification& spec, std::string birdName)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount), m_birdName(std::move(birdName)) {
        // Other room events pass without clearing the flag; reacting to them could lose an ability
        // used in the current room.
        Listen<GameStates::GameRoomEventArgs>([this](const GameStates::GameRoomEventArgs& e) {
            if (IsRoomActivated(e)) m_usedAbilityOnBird = false;
        });
        // Three separate events are watched because boost, bomb and earthquake abilities announce
        // themselves differently; each leads to the same check of the object behind it.
        Listen<Run::BoostTriggeredEventArgs>(
            [this](const Run::BoostTriggeredEventArgs& e) { Ability(e.SceneObject()); });
        Listen<Run::BombTriggeredEventArgs>([this](const Run::BombTriggeredEventArgs& e) { Ability(e.SceneObject()); });
        Listen<Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs>(
            [this](const Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs& e) {
                Ability(e.go);
            });
        Listen<Run::FlairEventArgs>([this](const Run::FlairEventArgs& e) {
            if (e.Type == Run::FlairType::Strike && m_usedAbilityOnBird) ReportDone();
        });
    }

private:
    void Ability(Engine::GameObject* object) {
        // The event may carry no object, or one that is not a shootable; both are ignored.
        auto* shootable = object ? object->GetComponent<Run::Shootable>() : nullptr;
        if (!shootable) return;
        // The name is matched as a part of the card's template identifier. Without a card a named
        // bird cannot match, but an empty name still does.
        if (m_birdName.empty() ||
            (shootable->Card && shootable->Card->CardTemplateIdentifier().find(m_birdName) != std::string::npos))
            m_usedAbilityOnBird = true;
    }

    std::string m_birdName;
    bool m_usedAbilityOnBird = false;
};

class ClearRoomWithSpell final : public GameAchievement {
public:
    // Same room, use and strike pattern as the bird version, but the flag is set when the spell is
    // fired, not when an ability triggers.
    ClearRoomWithSpell(IAchievementService& service, const AchievementServices& services,
                       const AchievementSpecification& spec, std::string spellName)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount),
          m_spellName(std::move(spellName)) {
        Listen<GameStates::GameRoomEventArgs>([this](const GameStates::GameRoomEventArgs& e) {
            if (IsRoomActivated(e)) m_usedSpell = false;
        });
        Listen<Run::FireSlingshotEventArgs>([this](const Run::FireSlingshotEventArgs& e) {
            // A spell name must equal the card identifier exactly, unlike the partial match used
            // for birds. An empty name accepts any spell.
            if (IsSpellShot(e) && (m_spellName.empty() || e.Card.Identifier == m_spellName)) m_usedSpell = true;
        });
        Listen<Run::FlairEventArgs>([this](const Run::FlairEventArgs& e) {
            if (e.Type == Run::FlairType::Strike && m_usedSpell) ReportDone();
        });
    }

private:
    std::string m_spellName;
    bool m_usedSpell = false;
};

class ConnectToFacebook final : public GameAchievement {
public:
    ConnectToFacebook(IAchievementService& service, const AchievementServices& services,
                      const AchievementSpecification& spec)
        : GameAchievement(service, services, spec.Id, spec.RewardPoints, spec.Amount) {
        Listen<Player::ConnectedToFacebookEvent>([this](const Player::ConnectedToFacebookEvent&) { ReportDone(); });
        // Covers a player who was already connected when this object was created and for whom no
        // connect event will come. The check repeats at each new game state until it succeeds.
        Listen<GameStates::GameStateBeganEventArgs>([this](const GameStates::GameStateBeganEventArgs&) {
            if (m_services.IsConnectedToFacebook && m_services.IsConnectedToFacebook()) ReportDone();
        });
    }
};

// Turns a kind and its extra arguments into a creation function for the controller's table. The
// extras are captured by value because the function outlives this call and may run again for
// another user or after a reset.
template <class Kind, class... Extra>
AchievementController::Create Make(Extra... extra) {
    return [extra...](IAchievementService& service, const AchievementServices& services,
                      const AchievementSpecification& spec) -> std::unique_ptr<GameAchievement> {
        return std::make_unique<Kind>(service, services, spec, extra...);
    };
}

// Pads to two digits, so 7 becomes "07" and 12 stays "12". The ids built from it must equal those
// in the specifications.
std::string Number(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Runs the stored removal functions, then forgets them, so a second call does nothing. It is
// called both by ReportDone and by the controller.
void GameAchievement::Shutdown() {
    for (auto& remove : m_removals) remove();
    m_removals.clear();
}

// Reports once per object. The object stays in the controller's list afterwards, so the event
// handler that called this still has a valid object to return to.
void GameAchievement::ReportDone() {
    if (m_done) return;
    // Set before the calls below, so an event sent in response that leads back here ends at the
    // check above.
    m_done = true;
    m_service.ReportUnlocked(m_id);
    // Needs the event manager; the controller creates no achievement without one.
    m_services.EventManager->Send(AchievementReportedDoneEvent{m_id});
    Shutdown();
}

// Gives the platform's id for an achievement number, or nothing for a number outside 1 to 42 or
// for 39, 40 and 42, which have no entry in the controller's table either.
std::optional<std::string> PlatformAchievementId(int32_t number) {
    if (number < 1 || number > 42 || number == 39 || number == 40 || number == 42) return std::nullopt;
    // The number is written as two base-64 digits after the prefix: 10 gives 0 and 10, so "AK"; 27
    // gives "Ab". The first digit is A for all accepted numbers, since they are below 64.
    return std::string(kPlatformIdPrefix) + kBase64Url[number / 64] + kBase64Url[number % 64];
}

PlatformAchievementSystem::PlatformAchievementSystem(std::shared_ptr<IPlatformGames> platform,
                                                     std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_platform(std::move(platform)), m_logger(std::move(logger)) {}

// Adding the same game id again replaces its earlier platform id.
void PlatformAchievementSystem::AddIdMapping(const std::string& gameId, const std::string& platformId) {
    m_gameToPlatform[gameId] = platformId;
}

void PlatformAchievementSystem::ShowAchievementUI() {
    if (m_platform) m_platform->ShowAchievementsUI();
}

// An id without a mapping is logged and dropped, so mappings must be added before progress is
// reported. With no platform the call does nothing.
void PlatformAchievementSystem::ReportProgress(const std::string& achievementId, double progress) {
    auto found = m_gameToPlatform.find(achievementId);
    if (found == m_gameToPlatform.end()) {
        if (m_logger) m_logger->LogError("No mapping defined for " + achievementId + ".");
        return;
    }
    if (m_platform) m_platform->ReportProgress(found->second, progress);
}

// Answers at once, before returning, with an empty list. For the controller this means nothing
// counts as completed, so it creates every achievement that has a specification.
void PlatformAchievementSystem::LoadAchievements(std::function<void(std::vector<AchievementInfo>)> callback) {
    if (callback) callback({});
}

// Only fills tables: no user is watched and no achievement listens until Init. The order of the
// table is the order in which achievements are created later.
AchievementController::AchievementController(std::function<std::vector<AchievementSpecification>()> specs,
                                             std::shared_ptr<IAchievementUser> user,
                                             std::shared_ptr<IAchievementService> service, AchievementServices services,
                                             std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_specs(std::move(specs)),
      m_user(std::move(user)),
      m_service(std::move(service)),
      m_services(std::move(services)),
      m_logger(std::move(logger)) {
    using Progress = Player::PlayerProgress;
    const auto id = [](int32_t n) { return "tezra_achievement_" + Number(n); };
    // Several ids share a kind and differ just in the amount of their specification; 5, 6 and 7
    // all follow the same birds counter.
    m_kinds = {
        {id(1), Make<ProgressCounter<Run::DestructibleDiedEventArgs>>(&Progress::PigsPopped)},
        {id(2), Make<ProgressCounter<Run::DestructibleDiedEventArgs>>(&Progress::PigsPopped)},
        {id(3), Make<PerfectRun>()},
        {id(4), Make<SwitchedCardsInARow>()},
        {id(5), Make<ProgressCounter<Run::FireSlingshotEventArgs>>(&Progress::BirdsSlinged)},
        {id(6), Make<ProgressCounter<Run::FireSlingshotEventArgs>>(&Progress::BirdsSlinged)},
        {id(7), Make<ProgressCounter<Run::FireSlingshotEventArgs>>(&Progress::BirdsSlinged)},
        {id(8), Make<OneBirdPerRoom>()},
        {id(9), Make<ClearRoomWithBirdAndBoost>(std::string("VudariZizu"))},
        {id(10), Make<ClearRoomWithBirdAndBoost>(std::string("RadirEvar"))},
        {id(11), Make<ClearRoomWithBirdAndBoost>(std::string("PurpleBird"))},
        {id(12),
         Make<ProgressCounter<Gameplay::Abilities::Dive::States::Events::DiveLoopEventArgs>>(&Progress::QuillaLoops)},
        {id(13), Make<ProgressCounter<Run::DestructibleDiedEventArgs>>(&Progress::KilledBossPigs)},
        {id(14), Make<ProgressCounter<Run::FlairEventArgs>>(&Progress::Headshots)},
        {id(15), Make<SpellShots>(true)},
        {id(16), Make<ClearRoomWithSpell>(std::string())},
        {id(17), Make<ClearRoomWithSpell>(std::string("MagicDuck"))},
        {id(18), Make<NoSpellsRun>()},
        {id(19), Make<SpellShots>(false)},
        {id(20), Make<ColdStrategist>()},
        {id(21), Make<EpicFailRun>()},
        {id(22), Make<AllStarsInChapter>()},
        {id(23), Make<AllStarsInChapter>()},
    };
    // Ids 24 to 32 differ by the chapter number held in each specification's amount.
    for (int32_t n = 24; n <= 32; ++n) m_kinds.emplace_back(id(n), Make<ChapterCompleted>());
    // The argument is the lowest card level that counts. Unlocking a card triggers the count for
    // 0, a level change for the higher ones.
    m_kinds.emplace_back(id(33), Make<CardCounter<Player::CardUnlockedEventArgs>>(0));
    m_kinds.emplace_back(id(34), Make<CardCounter<Flock::CardLevelChangedEventArgs>>(2));
    m_kinds.emplace_back(id(35), Make<CardCounter<Flock::CardLevelChangedEventArgs>>(3));
    m_kinds.emplace_back(id(36), Make<CardCounter<Flock::CardLevelChangedEventArgs>>(4));
    m_kinds.emplace_back(id(37), Make<CardCounter<Flock::CardLevelChangedEventArgs>>(4));
    m_kinds.emplace_back(id(38), Make<CardCounter<Player::CardUnlockedEventArgs>>(0));
    m_kinds.emplace_back(id(41), Make<ConnectToFacebook>());
    // Only the platform implementation needs translated ids; with another service the cast gives
    // null and the loop is skipped. Numbers that yield no platform id get no mapping.
    if (auto platform = std::dynamic_pointer_cast<PlatformAchievementSystem>(m_service))
        for (int32_t n = 1; n <= 42; ++n)
            if (auto platformId = PlatformAchievementId(n)) platform->AddIdMapping(id(n), *platformId);
}

// Unsubscribes from the user first, because that callback holds a plain pointer to this object and
// could set achievements up again.
AchievementController::~AchievementController() {
    Shutdown();
    ShutdownAchievements();
}

void AchievementController::Log(const std::string& message) {
    if (m_logger) m_logger->Log(message, {Runtime::FormatArg(Commons::Logging::KXDebugFilter::Achievements)});
}

void AchievementController::Init() {
    Log("[AchievementController] Initializing Achievement Service... ");
    // A second Init does not subscribe again, but it does re-read the user below.
    if (m_user && !m_subscribed) {
        m_user->Subscribe([this] { UpdateUser(); });
        m_subscribed = true;
    }
    // Called directly as well, since the user may have signed in before the subscription and then
    // no change would be announced.
    UpdateUser();
}

void AchievementController::Shutdown() {
    // The flag is only set when a user object exists, so the pointer used below is not null. Live
    // achievements keep listening; stopping them is a separate call.
    if (!m_subscribed) return;
    Log("[AchievementController] Shutdown Achievement Service... ");
    m_user->Unsubscribe();
    m_subscribed = false;
}

// The service is reset before the new load, so that the load asks a service that has already been
// cleared. Fresh objects are needed because a finished one keeps its done flag and has lost its
// listeners.
void AchievementController::Reset() {
    Log("[AchievementController] Reset ");
    m_service->ResetAchievements();
    ShutdownAchievements();
    SetupAchievements();
}

// Compares the current user with the last one seen. Going from user A to A changes nothing, from A
// to B stops A's achievements and sets up B's, and signing out stops them.
void AchievementController::UpdateUser() {
    const bool authenticated = m_user && m_user->IsAuthenticated();
    const std::string userId = m_user ? m_user->UserId() : std::string();
    Log("[AchievementController] Handle user change. Has user: " + std::string(authenticated ? "True" : "False") +
        " Id: '" + m_lastUserId + "' -> '" + userId + "'");
    if (authenticated) {
        if (userId != m_lastUserId) {
            if (m_isInitialized) ShutdownAchievements();
            m_isInitialized = true;
            SetupAchievements();
        }
    } else if (m_isInitialized) {
        ShutdownAchievements();
        m_isInitialized = false;
    }
    // Stored last, because the log line and the comparison above need the previous id.
    m_lastUserId = userId;
}

// Reads the specifications again at each setup, so changed amounts take effect for the new
// objects. If two share an id, emplace keeps the first.
void AchievementController::SetupAchievements() {
    Log("[AchievementController] Setting up Achievements ");
    m_specLookup.clear();
    if (m_specs)
        for (const AchievementSpecification& spec : m_specs()) m_specLookup.emplace(spec.Id, spec);
    // The answer may come during this call, so the lookup has to be filled before it. The callback
    // holds a plain pointer to the controller, which must still exist when it runs.
    m_service->LoadAchievements([this](std::vector<AchievementInfo> existing) { OnAchievementsLoaded(existing); });
}

void AchievementController::OnAchievementsLoaded(const std::vector<AchievementInfo>& existing) {
    // Stopping achievements elsewhere leaves the objects in the list, and a load may be answered
    // more than once. Clearing here prevents two listeners for the same id.
    for (auto& live : m_incompleteAchievements) live->Shutdown();
    m_incompleteAchievements.clear();
    for (const auto& [kindId, create] : m_kinds) {
        const std::string& id = kindId;
        auto info =
            std::find_if(existing.begin(), existing.end(), [&id](const AchievementInfo& a) { return a.Id == id; });
        // An achievement the service does not list, or lists as unfinished, goes on to be created.
        if (info != existing.end() && info->Completed) continue;
        auto spec = m_specLookup.find(id);
        // A table entry without a specification is skipped with a warning and the others are still
        // created. The event manager is tested here because the achievements use it without a
        // check.
        if (spec == m_specLookup.end() || !m_services.EventManager) {
            if (m_logger) m_logger->LogWarning("[AchievementController] Failed to add achievement: " + id, {});
            continue;
        }
        // The constructor subscribes, so the achievement is listening as soon as it is created. It
        // is handed the service by reference; the controller's shared pointer keeps that service
        // alive.
        m_incompleteAchievements.push_back(create(*m_service, m_services, spec->second));
        Log("[AchievementController] Achievement Added: " + id);
    }
}

// Stops the listening but keeps the objects until the next load replaces them. Repeating it does
// no harm, since their removal lists are then empty.
void AchievementController::ShutdownAchievements() {
    Log("[AchievementController] Shutdown ");
    for (auto& live : m_incompleteAchievements) live->Shutdown();
}

void AchievementControllerInitializer::DescribeType(Runtime::TypeDescription<AchievementControllerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

// Init runs to its end inside this call, so the returned task is already complete. A service that
// answers its load later may still add achievements after that.
Runtime::Task<void> AchievementControllerInitializer::InitializeAsync() {
    m_controller->Init();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Progression
