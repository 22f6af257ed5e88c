/*
 * Implements the feat kinds and registers them by feat id in a factory. A kind hooks its event
 * handlers up in its constructor; SetContext then supplies the feat's value and parameter and
 * calls Resolve, which sets the starting point or reports what the player has already reached.
 * From then on game events drive Report, with a running total for the counting kinds and with a
 * level, a floor or a plain 1 for the others. The context has to be set before events arrive,
 * since the handlers rely on the parameter and the starting value. Dispose ends the listening.
 */
#include "progression/feats/GameFeats.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <utility>

#include "analytics/events/AnalyticsHubEvents.h"
#include "costumes/CostumeEvents.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RunEvents.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "social/clans/ClanEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Feats {

// The context is stored first because the Resolve overrides read it through Context(). Setting a
// context again restarts a counting kind from the new value and drops what it had counted since.
void GameFeat::SetContext(GameFeatContext context) {
    m_context = std::move(context);
    Resolve();
}

// The handlers capture a raw pointer to the feat, so they must be removed before it is destroyed.
// Clearing the list makes a second call do nothing.
void GameFeat::Dispose() {
    for (auto& remove : m_removals) remove();
    m_removals.clear();
}

namespace {

using GameStates::RunFinishedEventArgs;
using GameStates::RunFinishedEventType;
using Level::RunType;
using Rewards::Screens::GachaType;

// A kind whose feat counts events from the context's value on.
class CountingFeat : public GameFeat {
public:
    using GameFeat::GameFeat;
    // Takes over the value without reporting it; the first report comes with the next counted
    // event.
    void Resolve() override { m_counter = Context().Value; }

protected:
    // Reports the new total, not the increment: a context value of 5 makes the next event report
    // 6.
    void Count() { Report(++m_counter); }

private:
    int32_t m_counter = 0;
};

// A missing run info or level definition reads as Normal, so callers looking for another run type
// simply find no match and need no null checks of their own.
RunType LevelRunType(const std::shared_ptr<Run::StartRunInfo>& info) {
    return info && info->LevelDefinition ? info->LevelDefinition->m_runType : RunType::Normal;
}

class ArenaWinFeat final : public CountingFeat {
public:
    ArenaWinFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {
        Listen<RunFinishedEventArgs>([this](const RunFinishedEventArgs& e) {
            // A ratio of exactly 1 is a draw.
            if (e.EventType == RunFinishedEventType::ArenaCompleted && e.ArenaScoreRatio > 1.0f) Count();
        });
    }
};

// Kinds that hear nothing, or hear an event without counting it yet: their feats stay where the
// saved progress has them.
class SilentFeat final : public CountingFeat {
public:
    SilentFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {}
};

class DailyQuestFeat final : public CountingFeat {
public:
    DailyQuestFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {
        Listen<Analytics::DailyQuestClaimedEventArgs>([](const Analytics::DailyQuestClaimedEventArgs&) {});
    }
};

// The daily challenge and the daily pro challenge: completed runs of their level types are heard,
// but what they count is not settled, so nothing is reported.
class DailyRunFeat final : public CountingFeat {
public:
    DailyRunFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events, RunType level,
                 RunType bossLevel)
        : CountingFeat(controller, std::move(events)) {
        Listen<RunFinishedEventArgs>([level, bossLevel](const RunFinishedEventArgs& e) {
            if (e.EventType != RunFinishedEventType::RunCompleted) return;
            const RunType type = LevelRunType(e.RunInfo);
            if (type != level && type != bossLevel) return;
        });
    }
};

// Reports the lowest level among the core birds, so raising one bird helps only while it is the
// sole lowest. The check runs when the context arrives and again at every token change.
class BirdLevelFeat final : public GameFeat {
public:
    BirdLevelFeat(IFeatsController& controller, std::shared_ptr<Cards::IGameCardRepository> cards,
                  std::shared_ptr<GameStates::IEventManager> events)
        : GameFeat(controller, std::move(events)), m_cards(std::move(cards)) {
        Listen<Flock::TokenChangedEventArgs>([this](const Flock::TokenChangedEventArgs&) { Check(); });
    }
    void Resolve() override {
        // The known level is set before the check, so a collection still at that level reports
        // nothing.
        m_level = Context().Value;
        Check();
    }

private:
    // Only a full collection of the seven core birds has a lowest level.
    void Check() {
        if (!m_cards) return;
        const auto cards = m_cards->GetCards(Cards::CardTypes::CoreBirds);
        if (cards.size() != 7) return;
        int32_t lowest = INT32_MAX;
        // Null entries count towards the seven but are skipped here; if all were null, lowest
        // keeps INT32_MAX and the check ends without a report. Levels 4, 4, 5, 3, 6, 4 and 7 give
        // 3.
        for (const auto& card : cards)
            if (card) lowest = std::min(lowest, card->Level());
        // Compares for difference, not for increase, so a lowest level below the known one is
        // reported as well.
        if (lowest == INT32_MAX || lowest == m_level) return;
        // Stored before reporting, so a token change raised during the report finds the level
        // already known and does not report it again.
        m_level = lowest;
        Report(m_level);
    }

    std::shared_ptr<Cards::IGameCardRepository> m_cards;
    int32_t m_level = 0;
};

// The whole text has to be a number: "3" gives 3, while "3x" or " 3" gives 0, because from_chars
// stops at the x and does not skip leading blanks. Parsing does not depend on the locale, so the
// decimal separator is a point everywhere.
float ParameterNumber(const std::string& text) {
    float number = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0.0f;
}

// Done once a hat set with the wanted score multiplier is completed. The event covers sets
// completed while the feat listens, and Resolve covers those whose reward was received earlier.
// The feat ids of the hat tiers share this class and differ only in the parameter, which holds the
// multiplier.
class CompleteHatSetFeat final : public GameFeat {
public:
    CompleteHatSetFeat(IFeatsController& controller, std::shared_ptr<IFeatHatSets> sets,
                       std::shared_ptr<GameStates::IEventManager> events)
        : GameFeat(controller, std::move(events)), m_sets(std::move(sets)) {
        Listen<Costumes::CostumeSetCompletedEventArgs>([this](const Costumes::CostumeSetCompletedEventArgs& e) {
            // Exact equality, as the multipliers are configured as whole numbers.
            if (m_sets && m_sets->ScoreMultiplierForSet(e.SetId) == ParameterNumber(Context().Parameter)) Report(1);
        });
    }
    void Resolve() override {
        if (!m_sets) return;
        const float wanted = ParameterNumber(Context().Parameter);
        // One matching set is enough, so the search stops at the first and reports a single time.
        // A set with the right multiplier but no received reward is passed over.
        for (const std::string& set : m_sets->AllSetIds()) {
            if (m_sets->HasReceivedRewardForSet(set) && m_sets->ScoreMultiplierForSet(set) == wanted) {
                Report(1);
                return;
            }
        }
    }

private:
    std::shared_ptr<IFeatHatSets> m_sets;
};

class DefeatBossFeat final : public CountingFeat {
public:
    DefeatBossFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {
        Listen<Run::DestructibleDiedEventArgs>([this](const Run::DestructibleDiedEventArgs& e) {
            // Deaths without a pig are passed over. A boss pig counts here and in PopPigsFeat too,
            // as both hear the same event.
            if (e.Pig && e.Pig->IsBossPig()) Count();
        });
    }
};

class PopPigsFeat final : public CountingFeat {
public:
    PopPigsFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {
        Listen<Run::DestructibleDiedEventArgs>([this](const Run::DestructibleDiedEventArgs& e) {
            if (e.Pig) Count();
        });
    }
};

// Creating a clan counts the same as joining one. The value reported is a fixed 1 and not a sum,
// so leaving and joining again reports 1 once more.
class JoinClanFeat final : public GameFeat {
public:
    JoinClanFeat(IFeatsController& controller, std::function<bool()> hasClan,
                 std::shared_ptr<GameStates::IEventManager> events)
        : GameFeat(controller, std::move(events)), m_hasClan(std::move(hasClan)) {
        Listen<Social::CreatedClanEventArgs>([this](const Social::CreatedClanEventArgs&) { Report(1); });
        Listen<Social::JoinedClanEventArgs>([this](const Social::JoinedClanEventArgs&) { Report(1); });
    }
    void Resolve() override {
        // Covers a player who was in a clan before the feat began to listen, for whom no event
        // will come. The clan query is optional; without it only the events count.
        if (m_hasClan && m_hasClan()) Report(1);
    }

private:
    std::function<bool()> m_hasClan;
};

// Counts changes of the last date played, not sessions: another start that leaves the date as it
// is raises no count.
class LoginFeat final : public CountingFeat {
public:
    LoginFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {
        Listen<Player::LastDatePlayedChangedEventArgs>(
            [this](const Player::LastDatePlayedChangedEventArgs&) { Count(); });
    }
    void Resolve() override {
        CountingFeat::Resolve();
        // Unlike the other counting kinds, this one also reports its starting value at once. A
        // context value of 4 reports 4 here and 5 at the next change of date.
        Report(Context().Value);
    }
};

// "Common", "Rare" and "Legendary" chests; the other gacha kinds count for none.
bool ChestMatches(GachaType type, const std::string& parameter) {
    // The comparison is exact and case-sensitive, so a parameter spelled "rare" matches no chest.
    // A Premium gacha counts for a feat with "Rare" and for no other.
    switch (type) {
        case GachaType::Free:
            return parameter == "Common";
        case GachaType::Premium:
            return parameter == "Rare";
        case GachaType::Epic:
            return parameter == "Legendary";
        default:
            return false;
    }
}

// The chest feat ids share this class; what tells them apart is the parameter of the context, not
// the id they were created under.
class OpenChestFeat final : public CountingFeat {
public:
    OpenChestFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {
        Listen<Saga::GachaOpenedEventArgs>([this](const Saga::GachaOpenedEventArgs& e) {
            // The parameter is read when the event arrives, since the context is not yet set when
            // the constructor registers the handler.
            if (ChestMatches(e.Type, Context().Parameter)) Count();
        });
    }
};

// Counts at the start of a run, so a clan event run that is abandoned or lost counts as well.
class PlayClanEventFeat final : public CountingFeat {
public:
    PlayClanEventFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {
        Listen<Run::RunStartedEventArgs>([this](const Run::RunStartedEventArgs& e) {
            // The cast gives null for a run info of another type and for a missing one, which the
            // next line turns away before EventType is read.
            auto info = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(e.RunInfo);
            if (!info || LevelRunType(info) != RunType::Event) return;
            // Other kinds of event run share the Event run type, so the event type has to be
            // checked too.
            if (info->EventType == Run::EventRunType::Streak || info->EventType == Run::EventRunType::Battle) Count();
        });
    }
};

// Reports the slingshot's level itself, not the number of upgrades. The event carries the new
// level, so upgrades are still reported when no slingshot controller was given; only the check in
// Resolve is then left out.
class SlingshotUpgradeFeat final : public GameFeat {
public:
    SlingshotUpgradeFeat(IFeatsController& controller, std::shared_ptr<Player::ISlingshotController> slingshot,
                         std::shared_ptr<GameStates::IEventManager> events)
        : GameFeat(controller, std::move(events)), m_slingshot(std::move(slingshot)) {
        Listen<Player::SlingshotUpgradedEventArgs>([this](const Player::SlingshotUpgradedEventArgs& e) {
            m_level = e.Level;
            Report(m_level);
        });
    }
    void Resolve() override {
        if (!m_slingshot) return;
        m_level = m_slingshot->SlingshotLevel();
        // A level below the context's value is not reported, so Resolve cannot move the feat
        // backwards: with a value of 5 and a slingshot at 3 nothing is sent, while a slingshot at
        // 5 or 6 reports its level.
        if (m_level >= Context().Value) Report(m_level);
    }

private:
    std::shared_ptr<Player::ISlingshotController> m_slingshot;
    int32_t m_level = 0;
};

class SpellFeat final : public CountingFeat {
public:
    SpellFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : CountingFeat(controller, std::move(events)) {
        Listen<Run::ShootableFiredEventArgs>([this](const Run::ShootableFiredEventArgs& e) {
            // Counted when fired, whatever the spell then hits; ordinary birds raise the same
            // event without the flag and are left out.
            if (e.Shootable && e.Shootable->IsSpell) Count();
        });
    }
};

// Keeps the highest floor reached and reports only a new record. With a context value of 10,
// floors 8, 12 and 11 lead to a single report of 12.
class TowerFloorFeat final : public GameFeat {
public:
    TowerFloorFeat(IFeatsController& controller, std::shared_ptr<GameStates::IEventManager> events)
        : GameFeat(controller, std::move(events)) {
        Listen<TowerOfFortune::RezidEdUrereruActionEventArgs>(
            [this](const TowerOfFortune::RezidEdUrereruActionEventArgs& e) {
                if (e.Floor <= m_highest) return;
                m_highest = e.Floor;
                Report(m_highest);
            });
    }
    // Sets the mark without reporting; it must be in place before the first floor event, or a low
    // floor would pass for a record.
    void Resolve() override { m_highest = Context().Value; }

private:
    int32_t m_highest = 0;
};

// Done when the bird named by the parameter is among the player's core birds. The unlock event
// only prompts a new look at the repository, so the repository decides and not the event.
class UnlockBirdFeat final : public GameFeat {
public:
    UnlockBirdFeat(IFeatsController& controller, std::shared_ptr<Cards::IGameCardRepository> cards,
                   std::shared_ptr<GameStates::IEventManager> events)
        : GameFeat(controller, std::move(events)), m_cards(std::move(cards)) {
        Listen<Player::CardUnlockedEventArgs>([this](const Player::CardUnlockedEventArgs& e) {
            // Filters out the unlocks of other cards, which would otherwise scan the collection
            // for nothing.
            if (e.Card && e.Card->CardTemplateIdentifier() == Context().Parameter) Resolve();
        });
    }
    // Also finds a bird that was unlocked before the feat began to listen. Without a card
    // repository the feat never reports.
    void Resolve() override {
        if (!m_cards) return;
        for (const auto& card : m_cards->GetCards(Cards::CardTypes::CoreBirds)) {
            if (card && card->CardTemplateIdentifier() == Context().Parameter) {
                Report(1);
                return;
            }
        }
    }

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
};

}  // namespace

// Registers a creator for each feat id. Filling the factory creates no feat and does not call the
// services function, so the services need to be available only when the first feat is made. Ids
// given in one list share a kind, and what differs between them comes later with the context.
void FillGameFeats(GameFeatFactory& factory, std::function<GameFeatServices()> services) {
    // Held by a shared pointer so that all creators use one copy of the function, which lives as
    // long as any of them does.
    auto shared = std::make_shared<std::function<GameFeatServices()>>(std::move(services));
    // The factory is captured by reference only in this helper, which does not outlive the call;
    // the creators it stores capture the shared function and the maker by value.
    const auto set = [&factory, shared](const std::vector<const char*>& ids, auto make) {
        for (const char* id : ids)
            factory.Set(id, [shared, make](IFeatsController& controller) -> std::unique_ptr<IGameFeat> {
                // The services are fetched anew for every feat made, so a feat gets those current
                // at its creation.
                return make(controller, (*shared)());
            });
    };
    using S = GameFeatServices;
    using C = IFeatsController;
    set({"ArenaWin"}, [](C& c, S s) { return std::make_unique<ArenaWinFeat>(c, s.EventManager); });
    set({"ArenaWinStreak", "WeeklyTournament"},
        [](C& c, S s) { return std::make_unique<SilentFeat>(c, s.EventManager); });
    set({"BirdLevel"}, [](C& c, S s) { return std::make_unique<BirdLevelFeat>(c, s.Cards, s.EventManager); });
    set({"CompleteHatTier1", "CompleteHatTier2", "CompleteHatTier3", "CompleteHatTier4"},
        [](C& c, S s) { return std::make_unique<CompleteHatSetFeat>(c, s.HatSets, s.EventManager); });
    set({"DailyChallenge"}, [](C& c, S s) {
        return std::make_unique<DailyRunFeat>(c, s.EventManager, RunType::Daily, RunType::DailyBoss);
    });
    set({"GruntharPanic"}, [](C& c, S s) {
        return std::make_unique<DailyRunFeat>(c, s.EventManager, RunType::DailyPro, RunType::DailyProBoss);
    });
    set({"DailyQuest"}, [](C& c, S s) { return std::make_unique<DailyQuestFeat>(c, s.EventManager); });
    set({"DefeatBoss"}, [](C& c, S s) { return std::make_unique<DefeatBossFeat>(c, s.EventManager); });
    set({"JoinClan"}, [](C& c, S s) { return std::make_unique<JoinClanFeat>(c, s.HasClan, s.EventManager); });
    set({"Login"}, [](C& c, S s) { return std::make_unique<LoginFeat>(c, s.EventManager); });
    set({"OpenChestCommon", "OpenChestRare", "OpenChestLegendary"},
        [](C& c, S s) { return std::make_unique<OpenChestFeat>(c, s.EventManager); });
    set({"PlayClanEvent"}, [](C& c, S s) { return std::make_unique<PlayClanEventFeat>(c, s.EventManager); });
    set({"PopPigs"}, [](C& c, S s) { return std::make_unique<PopPigsFeat>(c, s.EventManager); });
    set({"SlingshotUpgrade"},
        [](C& c, S s) { return std::make_unique<SlingshotUpgradeFeat>(c, s.Slingshot, s.EventManager); });
    set({"Spell"}, [](C& c, S s) { return std::make_unique<SpellFeat>(c, s.EventManager); });
    set({"RezidEdUrereru"}, [](C& c, S s) { return std::make_unique<TowerFloorFeat>(c, s.EventManager); });
    set({"UnlockTrivo", "UnlockZipp", "UnlockWrenna", "UnlockQuilla", "UnlockDunmor", "UnlockBrumble"},
        [](C& c, S s) { return std::make_unique<UnlockBirdFeat>(c, s.Cards, s.EventManager); });
}

}  // namespace Brask::Tezra::Feats
