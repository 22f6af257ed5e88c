/*
 * Checks how the player's state becomes analytics fields, in two stages: GatherPlayerState reads
 * the services and the run state into a view, and WritePlayerState turns that view into ordered
 * key and text pairs. The PlayerStateSnapshot tests mostly fill a view by hand and look only at
 * the writing, while the PlayerStateGathering tests send fake or real services through both
 * stages. A LastKnownResource is passed in by the caller and must live across snapshots, because
 * it carries the arena coin amount from one to the next. Number formatting depends on the current
 * culture, which some tests therefore set for their duration.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics_hub/snapshot/PlayerStateGathering.h"
#include "analytics_hub/snapshot/PlayerStateSnapshot.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/run/RunServices.h"
#include "competitive/aquilor/AquilorStanding.h"
#include "costumes/hats/HatQueries.h"
#include "events/golden_pig/GoldenPigEvents.h"
#include "events/streaks/EventStreaks.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/tests/PlayerControllerTestSupport.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/CultureInfo.h"
#include "store/shop/PlayerResources.h"

namespace Brask::Tezra::Analytics::Hub {
namespace {

using Code::System::GameState;

// Keeps three outcomes apart: std::nullopt for a key that was not written, "<null>" for a key
// written without a value, and otherwise the text. The tests below rely on this to tell an omitted
// key from an empty one.
std::optional<std::string> PlayerStateSnapshotTestsValueOf(const AnalyticsFields& fields, const std::string& key) {
    const auto* value = fields.Find(key);
    if (!value) return std::nullopt;
    return value->value_or("<null>");
}

// Returns the keys in the order the fields iterate, without sorting, so that a test can compare
// the order as well as the set.
std::vector<std::string> PlayerStateSnapshotTestsKeys(const AnalyticsFields& fields) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields) keys.push_back(key);
    return keys;
}

// Runs only the writing stage on fresh fields, so no key is left over from an earlier snapshot.
// justPlayed matters for level_attempts when no score is saved.
AnalyticsFields Written(const PlayerStateView& view, bool justPlayed = false) {
    AnalyticsFields fields;
    WritePlayerState(view, fields, justPlayed);
    return fields;
}

// Uses a default view, so the list holds just the keys that are written whatever is known. Keys
// such as level_id, episode, streak_stage and clan_id are missing from it because they need data.
// The comparison is exact: adding, dropping or moving an unconditional key means changing this
// list.
TEST(PlayerStateSnapshot, KeysComeInTheirOrderWithOptionalOnesLeftOut) {
    const auto keys = PlayerStateSnapshotTestsKeys(Written(PlayerStateView{}));
    const std::vector<std::string> expected = {"progress_level",
                                               "birds_slinged",
                                               "slingshot_level",
                                               "current_aqb_frame",
                                               "progress_arena_stars",
                                               "level_type",
                                               "pigs_popped",
                                               "current_hard",
                                               "current_pearls",
                                               "current_tickets",
                                               "current_apple",
                                               "current_tof_entry_tickets",
                                               "current_tof_express_tickets",
                                               "current_ac",
                                               "current_saga_energy",
                                               "environment",
                                               "energy_left",
                                               "energy_cap",
                                               "progress_stars",
                                               "progress_cards_lowest",
                                               "progress_cards_sum",
                                               "progress_arenas",
                                               "progress_card_red",
                                               "progress_card_yellow",
                                               "progress_card_blue",
                                               "progress_card_black",
                                               "progress_card_purple",
                                               "progress_card_white",
                                               "progress_card_brumble",
                                               "progress_card_pinka",
                                               "progress_card_porrik",
                                               "progress_card_pellow",
                                               "progress_card_snortley",
                                               "progress_card_lyssa",
                                               "progress_card_blizzard",
                                               "progress_card_chili",
                                               "progress_card_aquilorcaller",
                                               "progress_card_piginflater",
                                               "progress_card_magicduck",
                                               "facebook_login",
                                               "gamecenter_login",
                                               "using_headphones_unmuted",
                                               "loyalty_points",
                                               "hat_inventory",
                                               "hat_inventory_map2",
                                               "applied_hat_multiplier",
                                               "current_hatset",
                                               "flock_power",
                                               "current_dc_streak",
                                               "current_grx_streak",
                                               "active_modifiers"};
    EXPECT_EQ(keys, expected);
}

TEST(PlayerStateSnapshot, CardsAndSpellsReportLevelsCopiesOrTheirAbsence) {
    PlayerStateView none;
    auto fields = Written(none);
    // Without cards the lowest level is -1, which can't be mistaken for a real level, while the
    // sum is simply 0.
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_cards_lowest"), "-1");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_cards_sum"), "0");
    // The two kinds differ when nothing is owned: a bird without a card reports 0, a spell that is
    // not unlocked reports -1.
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_red"), "0");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_chili"), "-1");

    PlayerStateView owned;
    // ZoruDevu appears twice and DarEzid is also a spell card below, which exercises both lookup
    // rules: the single-card keys take the first match, but the totals count every bird card.
    owned.BirdCards = {{"ZoruDevu", 4}, {"DarEzid", 7}, {"ZoruDevu", 9}};
    owned.SpellCards = {{"DarEzid", 1}, {"Chili", 2}};
    owned.UnlockedSpells = {{"Chili", 0}, {"Blizzard", 3}};
    fields = Written(owned);
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_cards_lowest"), "4");
    // 4 + 7 + 9 = 20. The duplicate is counted and the spell cards are not, as they would bring
    // the sum to 23 and the lowest level down to 1.
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_cards_sum"), "20");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_blue"), "4") << "the first card of an id wins";
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_red"), "7")
        << "a bird card comes before a spell card of its id";
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_yellow"), "0");
    // Chili has a spell card of 2 but 0 in UnlockedSpells, and it is the latter that is reported.
    // Unlocked with 0 therefore stays distinct from the -1 of a locked spell.
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_chili"), "0");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_blizzard"), "3");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_magicduck"), "-1");
}

TEST(PlayerStateSnapshot, LevelKeysFollowTheStateAndTheLastRun) {
    struct Case {
        const char* Name;
        PlayerStateView View;
        bool JustPlayed;
        // Holds only the keys that matter to the case, and other fields are not compared. A
        // std::nullopt here demands that the key be absent, whereas "" demands that it be present
        // and empty.
        std::map<std::string, std::optional<std::string>> Expected;
    };
    // A player on the map whose last saga level was number 12 of episode 2. Passing std::nullopt
    // as attempts stands for a level without a saved score.
    auto sagaLevel = [](std::optional<int32_t> attempts) {
        PlayerStateView view;
        view.State = GameState::Menu;
        view.LastSagaLevel = LastSagaLevelView{12, 2, attempts};
        return view;
    };
    // Event cases share the state and the run type, so they differ only in the event run itself.
    auto eventRun = [](EventRunView run) {
        PlayerStateView view;
        view.State = GameState::EventRun;
        view.LastPlayedRunType = Run::RunType::Event;
        view.EventRun = std::move(run);
        return view;
    };
    PlayerStateView arena;
    arena.State = GameState::ArenaLobby;
    arena.LastPlayedRunType = Run::RunType::Daily;
    // No last saga level is set here, so the level type has to come from the run type alone.
    // During a saga run streak_stage is still written, as an empty text.
    PlayerStateView inRun;
    inRun.State = GameState::Run;
    inRun.LastPlayedRunType = Run::RunType::Normal;
    inRun.DestructometerOff = true;
    // The members are filled by position, so a reordering of EventRunView would silently change
    // these cases. The fifth is the streak: all but the new arena carry 3, yet the bracket
    // tournament must not report it. The last is the level id, which only the bracket has.
    EventRunView bracket{false, false, "BracketTournament", std::nullopt, 3, std::string("L7")};
    EventRunView goldenPig{false, true, "Gameplay", std::string("GP_HEADER"), 3, std::nullopt};
    // Has the same header as the case above but not its second flag, so the header is ignored and
    // the event type "Streak" ends up in level_type.
    EventRunView goldenPigNotGameplay{false, false, "Streak", std::string("GP_HEADER"), 3, std::nullopt};
    EventRunView newArena{true, false, "NewArena", std::nullopt, std::nullopt, std::nullopt};

    // The two cases without a saved score differ only in JustPlayed: at a level's end the attempt
    // just made counts as 1, at other events the answer is 0.
    const Case cases[] = {
        {"map after a saga level",
         sagaLevel(5),
         false,
         {{"level_type", "None"},
          {"level_id", "12"},
          {"level_attempts", "5"},
          {"episode", "2"},
          {"streak_stage", std::nullopt}}},
        {"no saved score, level end", sagaLevel(std::nullopt), true, {{"level_attempts", "1"}}},
        {"no saved score, other event", sagaLevel(std::nullopt), false, {{"level_attempts", "0"}}},
        {"arena lobby", arena, false, {{"level_type", "Arena"}}},
        {"saga run",
         inRun,
         false,
         {{"level_type", "Normal"}, {"streak_stage", ""}, {"active_modifiers", "DestructometerOff"}}},
        {"bracket tournament",
         eventRun(bracket),
         false,
         {{"level_type", "Event_BracketTournament"}, {"level_id", "L7"}, {"streak_stage", std::nullopt}}},
        {"golden pig", eventRun(goldenPig), false, {{"level_type", "Event_GP_HEADER"}, {"streak_stage", "3"}}},
        {"golden pig outside a gameplay run", eventRun(goldenPigNotGameplay), false, {{"level_type", "Event_Streak"}}},
        {"new arena", eventRun(newArena), false, {{"level_type", "Arena"}}},
        {"destructometer outside a run",
         [] {
             // The lambda is called on the spot to build the view in place. The flag is set but
             // the state is not a run, so the modifier is left out while the active_modifiers key
             // remains.
             PlayerStateView view;
             view.DestructometerOff = true;
             return view;
         }(),
         false,
         {{"active_modifiers", ""}, {"level_type", "None"}, {"level_id", std::nullopt}}},
    };
    for (const auto& c : cases) {
        const auto fields = Written(c.View, c.JustPlayed);
        // The case name and the key are added to the message, since a failure in this shared loop
        // would otherwise not say which row it belongs to.
        for (const auto& [key, value] : c.Expected)
            EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, key), value) << c.Name << ": " << key;
    }
}

TEST(PlayerStateSnapshot, BackendPlayerClanAndClanEventKeysOnlyWhenKnown) {
    PlayerStateView without;
    auto fields = Written(without);
    // Unknown data must leave these keys out altogether, and not write them empty or as 0, which
    // would look like a real value.
    for (const char* key :
         {"current_aq_coins", "current_aq_points", "clan_id", "clan_role", "clan_size", "current_clan_flockpower",
          "current_clan_base_flockpower", "last_event_id", "last_event_type", "aqb_lb_pos"})
        EXPECT_FALSE(fields.Contains(key)) << key;

    PlayerStateView with;
    // The flag and the backend player are separate members of the view, and both are filled for
    // the keys to be expected.
    with.HasBackendPlayerController = true;
    with.BackendPlayer =
        BackendPlayerView{40, 12, std::string("0f8fad5b-d9cb-469f-a165-70867728950e"), std::string("CoLeader")};
    // The numbers all differ, so a mix-up between size, power and base power would show in the
    // checks.
    with.Clan = PlayerClanView{25, 900, 800};
    with.LastClanEventId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    with.LastClanEventType = "ClanHunt";
    with.AquilorLeaderboard = AquilorLeaderboardView{4, 0, 120};
    fields = Written(with);
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "current_aq_coins"), "40");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "clan_role"), "CoLeader");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "clan_size"), "25");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "current_clan_base_flockpower"), "800");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "last_event_type"), "ClanHunt");
    // The three positions are joined by underscores exactly as the view holds them. Any shift from
    // zero-based positions has already been made when the view was gathered.
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "aqb_lb_pos"), "4_0_120");
}

// Switches the current culture for the length of a scope and puts the former one back in the
// destructor, so a failed assertion that leaves the test early can't change the number format of
// later tests.
class CultureScope {
public:
    // The initialiser list runs before the body, so m_previous is bound to the old culture before
    // the new one is set.
    explicit CultureScope(std::string_view name) : m_previous(Runtime::CultureInfo::CurrentCulture()) {
        Runtime::CultureInfo::SetCurrentCulture(Runtime::CultureInfo::GetCultureInfo(name));
    }
    ~CultureScope() { Runtime::CultureInfo::SetCurrentCulture(m_previous); }

private:
    // A reference and not a copy, so the culture object it names has to outlive the scope.
    const Runtime::CultureInfo& m_previous;
};

TEST(PlayerStateSnapshot, HatMultipliersFollowTheCurrentCultureAndListsKeepTheirSeparators) {
    PlayerStateView view;
    // Each set gives its id, the number of owned parts and the multiplier. Chef has no parts, so
    // it adds a 0 to hat_inventory but is left out of hat_inventory_map2.
    view.HatSets = {{"Pirate", 2, 1.5f}, {"Chef", 0, 0}, {"Viking", 1, 0}};
    view.Birds = {{"VudariZizu", 1.5f, std::string("Pirate")}, {"blue", 1, std::nullopt}};
    {
        CultureScope german("de-DE");
        const auto fields = Written(view);
        // The owned counts 2, 0 and 1 are written one after the other without a separator.
        EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "hat_inventory"), "201");
        // Only the number follows the culture: 1.5 becomes "1,5", while the comma between members
        // and the semicolon between sets stay as they are.
        EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "hat_inventory_map2"), "Pirate,2,1,5;Viking,1,0");
        EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "applied_hat_multiplier"), "1,5_VudariZizu,1_blue");
        // A bird without a hat is listed as "none" rather than skipped, so this list has the same
        // birds in the same order as the multipliers.
        EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "current_hatset"), "Pirate_VudariZizu,none_blue");
    }
    CultureScope english("en-US");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(Written(view), "hat_inventory_map2"), "Pirate,2,1.5;Viking,1,0");
}

TEST(PlayerStateSnapshot, TheDestructionMeterIsOffBelowTheConfiguredSagaLevel) {
    Configuration::TweakDataConfiguration tweak;
    // Two thresholds are in play: 10 for run types without an entry of their own and 3 for Boss.
    // The meter is off for levels strictly below the threshold.
    tweak.DefaultBirdBackConfig.EnableDestructometerFromSagaLevel = 10;
    Configuration::GetBirdBackConfig bossConfig;
    bossConfig.EnableDestructometerFromSagaLevel = 3;
    tweak.RunTypeBirdBackConfigOverride.insert({"Boss", bossConfig});

    // Builds a run of the given type and total level number. Passing false for chapter leaves
    // ChapterSettings null, which makes it a run outside any chapter.
    auto run = [](Run::RunType type, int32_t levelNumber, bool chapter = true) {
        auto info = std::make_shared<Run::StartRunInfo>();
        if (chapter) info->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();
        info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        info->LevelDefinition->m_runType = type;
        info->TotalLevelNumber = levelNumber;
        return info;
    };
    EXPECT_FALSE(IsDestructorMeterOff(nullptr, tweak));
    // Level 2 is below 10, so only the missing chapter explains the answer. The pointer from get()
    // stays valid because the temporary shared_ptr lives until the end of the full expression.
    EXPECT_FALSE(IsDestructorMeterOff(run(Run::RunType::Normal, 2, false).get(), tweak));
    // Levels 9 and 10 sit on either side of the threshold: 9 < 10 is off, 10 < 10 is not.
    EXPECT_TRUE(IsDestructorMeterOff(run(Run::RunType::Normal, 9).get(), tweak));
    EXPECT_FALSE(IsDestructorMeterOff(run(Run::RunType::Normal, 10).get(), tweak));
    EXPECT_TRUE(IsDestructorMeterOff(run(Run::RunType::Tutorial, 1).get(), tweak));
    // Level 5 would be off under the default of 10, but the override asks only for 3.
    EXPECT_FALSE(IsDestructorMeterOff(run(Run::RunType::Boss, 5).get(), tweak)) << "the run type's override";
    // Level 1 lies below the threshold and the chapter is set, so it is the run type that decides
    // here.
    EXPECT_FALSE(IsDestructorMeterOff(run(Run::RunType::Daily, 1).get(), tweak)) << "not a saga run";
}

// A state machine that stays in the state it was built with. MoveTo hands back the target as if
// the move had worked but leaves CurrentState alone.
class FixedState final : public GameStates::IGameStateMachine {
public:
    explicit FixedState(GameState state) : m_state(state) {}
    GameState MoveTo(GameState target, const ::GameStateChangeEventArgs*) override { return target; }
    bool HasCurrentState() const noexcept override { return true; }
    GameState CurrentState() const override { return m_state; }

private:
    GameState m_state;
};

// Pirate is released with two owned parts and Chef is unreleased with one, so both appear in the
// inventory and only the release separates their multipliers.
class FakeHats final : public Costumes::IHatQueries {
public:
    std::vector<std::string> GetCostumeIds() const override { return {"Pirate", "Chef"}; }
    int32_t OwnedPartCount(const std::string& setId) const override { return setId == "Pirate" ? 2 : 1; }
    bool IsSetReleased(const std::string& setId) const override { return setId == "Pirate"; }
    float GetScoreMultiplierForSet(const std::string&, bool includeEvents) const override {
        // The two answers are far apart on purpose of the check: a 9 in the snapshot would reveal
        // that event bonuses were included, and the expected value is 2.
        return includeEvents ? 9.0f : 2.0f;
    }
    float GetBestOwnedHatMultiplier(const std::string&) const override { return 2.0f; }
    std::optional<std::string> EquippedSetIdForBird(const std::string&) const override { return std::nullopt; }
    std::vector<std::string> BirdIds() const override { return {"VudariZizu"}; }
};

class FakeStanding final : public Competitive::IAquilorStanding {
public:
    // Integer division makes the cached 250 XP level 250 / 100 + 1 = 3, the value expected in
    // current_aqb_frame.
    int32_t GetFrameLevel(int32_t frameXp) const override { return frameXp / 100 + 1; }
    std::optional<int32_t> FrameXpCache() const override { return 250; }
    std::optional<Competitive::AquilorLeaderboardPositions> LeaderboardPositions() const override {
        // Covers a position of 0, an unknown one and 41. The snapshot turns them into "1_0_42":
        // known positions are counted from one, which leaves 0 free to mean unknown.
        return Competitive::AquilorLeaderboardPositions{0, std::nullopt, 41};
    }
};

// Only "gp-1" has a header, and that is what marks an event as a golden pig for the level type.
class FakeGoldenPig final : public Events::IGoldenPigEvents {
public:
    std::optional<std::string> HeaderLocalizationKey(const std::string& eventId) const override {
        if (eventId == "gp-1") return "GP_HEADER";
        return std::nullopt;
    }
    std::optional<int32_t> PriceEntryPaid(const std::string&) const override { return std::nullopt; }
};

// The two streaks differ so that swapping them between their keys would be noticed.
class FakeStreaks final : public Events::IEventStreaks {
public:
    int32_t DailyChallengeStreakIndex() const override { return 4; }
    int32_t GruntharPanicStreakIndex() const override { return 2; }
};

TEST(PlayerStateGathering, LaterFeaturesAndTheHubsRunStateReachTheSnapshot) {
    // The player, and the other services not set below, stay unset, so gathering also has to cope
    // with features that are not there.
    PlayerStateServices services;
    services.StateMachine = std::make_shared<FixedState>(GameState::EventRun);
    services.Hats = std::make_shared<FakeHats>();
    services.Aquilor = std::make_shared<FakeStanding>();
    services.GoldenPigEvents = std::make_shared<FakeGoldenPig>();
    services.Streaks = std::make_shared<FakeStreaks>();

    PlayerStateRunState runState;
    auto eventRun = std::make_shared<GameStates::StartEventRunInfo>();
    eventRun->EventId = "gp-1";
    eventRun->EventType = Run::EventRunType::Gameplay;
    // The level id of an event run comes from its metadata, and not from a level definition, which
    // this run doesn't have.
    eventRun->Metadata["level_id"] = std::string("GP-3");
    runState.RunInfo = eventRun;
    runState.LastPlayedRunType = Run::RunType::Event;
    // Only the type is set and no id. The two fields are written independently, so last_event_type
    // appears without last_event_id.
    runState.LastClanEventType = "ClanHunt";

    // Fixes the number format, so that the multipliers below don't depend on the culture of the
    // machine.
    CultureScope english("en-US");
    LastKnownResource arenaCoins("ArenaCoins");
    const auto fields = Written(GatherPlayerState(services, runState, false, arenaCoins));
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "level_type"), "Event_GP_HEADER");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "level_id"), "GP-3");
    EXPECT_FALSE(fields.Contains("streak_stage")) << "no run is current";
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "current_aqb_frame"), "3") << "the cached frame XP wins";
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "aqb_lb_pos"), "1_0_42");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "hat_inventory_map2"), "Pirate,2,2;Chef,1,0")
        << "an unreleased set multiplies by 0";
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "applied_hat_multiplier"), "2_VudariZizu");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "current_hatset"), "none_VudariZizu");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "current_dc_streak"), "4");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "current_grx_streak"), "2");
    EXPECT_FALSE(fields.Contains("last_event_id")) << "no clan event screen entered";
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "last_event_type"), "ClanHunt");
    EXPECT_FALSE(fields.Contains("current_aq_coins")) << "no backend player controller";
}

TEST(PlayerStateGathering, OnTheMapTheLastSagaLevelIsReportedFromTheSavedProgress) {
    // Declared before the player fixture and so destroyed after it, which keeps the storage folder
    // in place for as long as the controller may use it.
    Player::Storage::Testing::TemporaryFolder folder;
    Player::Testing::FacadeFixture player(folder.Path());
    ASSERT_EQ(player.Setup(), "success");
    auto progress = player.controller->GetProgress();
    auto score = std::make_shared<Player::LevelScore>();
    score->LevelID = "Level012";
    // Attempts are completions plus failures, here 2 + 3 = 5.
    score->TimesCompleted = 2;
    score->TimesFailed = 3;
    progress->NewLevelScores.Add(score);
    progress->BirdsSlinged = 31;
    player.controller->GetWallet()->Gems = 70;

    PlayerStateServices services;
    services.Player = player.controller;
    services.StateMachine = std::make_shared<FixedState>(GameState::Menu);
    PlayerStateRunState runState;
    // Two sources are combined: the run info supplies the reported level number 12 and episode 2,
    // while the ID of the last played level selects the saved score.
    runState.RunInfo = std::make_shared<Run::StartRunInfo>();
    runState.RunInfo->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();
    runState.RunInfo->ChapterSettings->ChapterNumber = 2;
    runState.RunInfo->TotalLevelNumber = 12;
    runState.LastPlayedLevel = std::make_shared<Level::LevelDefinition>();
    runState.LastPlayedLevel->ID = "Level012";

    LastKnownResource arenaCoins("ArenaCoins");
    auto fields = Written(GatherPlayerState(services, runState, false, arenaCoins));
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "level_type"), "None");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "level_id"), "12");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "level_attempts"), "5");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "episode"), "2");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_level"), "1");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "birds_slinged"), "31");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "current_hard"), "70");
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "progress_card_blizzard"), "-1") << "a locked spell";

    // No score exists for this ID, so the attempts fall back to the just-played rule. The flag is
    // given to the writing stage, as it is not part of the view.
    runState.LastPlayedLevel->ID = "Level013";
    fields = Written(GatherPlayerState(services, runState, false, arenaCoins), true);
    EXPECT_EQ(PlayerStateSnapshotTestsValueOf(fields, "level_attempts"), "1") << "no saved score, just played";
}

// A repository whose reads the test answers: while it holds an amount (a loaded cache) a read
// answers at once, else each read waits for the test. The blocking reads fail the test.
class PlayerStateSnapshotTestsResources final
    : public Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    using ResourcePtr = Resources::Commons::HttpRepositories::PlayerResourcePtr;
    using ResourceList = Resources::Commons::HttpRepositories::PlayerResourceList;
    // Holding an amount means that GetAsync returns a finished task. Left empty, each read is
    // added to the list below and stays open until the test completes it.
    std::optional<int64_t> cached;
    // One entry for each read that had to wait, in order. Its size shows how many reads were
    // started, and a test ends a read by index.
    std::vector<Runtime::TaskCompletionSource<ResourcePtr>> reads;

    // A blocking read would hold up the snapshot until the server replied, so reaching this is a
    // failure in itself, whatever it returns.
    ResourcePtr Get(const std::string&) override {
        ADD_FAILURE() << "the snapshot waited for the server";
        return nullptr;
    }
    Runtime::Task<ResourcePtr> GetAsync(std::string resourceId) override {
        EXPECT_EQ(resourceId, "ArenaCoins");
        if (cached) return Runtime::FromResult(PlayerResources::MakeLocalResource(resourceId, *cached));
        // The source is stored before its task is handed out, so the test can finish the read
        // after the snapshot has returned.
        reads.emplace_back();
        return reads.back().Task();
    }
    ResourceList GetAll() override {
        ADD_FAILURE() << "the snapshot waited for the server";
        return {};
    }
    Runtime::Task<ResourceList> GetAllAsync() override {
        ADD_FAILURE() << "the snapshot reads one resource";
        return Runtime::FromResult(ResourceList{});
    }
};

TEST(PlayerStateGathering, TheArenaCoinsAreTheCachedOrLastKnownAmountAndNoSnapshotWaitsForTheServer) {
    auto resources = std::make_shared<PlayerStateSnapshotTestsResources>();
    PlayerStateServices services;
    services.PlayerResources = resources;
    PlayerStateRunState runState;
    // One instance serves all the snapshots here. It remembers the last amount and the read in
    // flight, so a new one for each snapshot would forget both.
    LastKnownResource arenaCoins("ArenaCoins");
    // Takes a complete snapshot on each call. The captures are by reference, so later changes to
    // the services, such as removing the repository, take effect in the next call.
    const auto coins = [&] {
        return PlayerStateSnapshotTestsValueOf(Written(GatherPlayerState(services, runState, false, arenaCoins)),
                                               "current_ac");
    };

    // The first snapshot starts read 0 and reports 0 at once. The second finds that read still
    // open and must not start another.
    EXPECT_EQ(coins(), "0") << "nothing known yet: the read goes on in the background";
    EXPECT_EQ(coins(), "0");
    ASSERT_EQ(resources->reads.size(), 1u) << "one read in flight at a time";
    // Finishing the read changes no snapshot by itself. The next one collects the 40 and, with
    // nothing in flight any more, starts read 1.
    resources->reads[0].SetResult(PlayerResources::MakeLocalResource("ArenaCoins", 40));
    EXPECT_EQ(coins(), "40") << "the finished read's amount";
    ASSERT_EQ(resources->reads.size(), 2u) << "and the next read under way";
    // The failure must neither escape from the snapshot nor reset the amount to 0, and it must not
    // stop read 2 from being started.
    resources->reads[1].SetException(std::make_exception_ptr(Runtime::InvalidOperationException("no answer")));
    EXPECT_EQ(coins(), "40") << "a failed read keeps the last known amount";
    ASSERT_EQ(resources->reads.size(), 3u);
    // The cache is filled before the open read ends with 50, so the next snapshot has both amounts
    // at hand. It must report 65, the answer of the newer read.
    resources->cached = 65;
    resources->reads[2].SetResult(PlayerResources::MakeLocalResource("ArenaCoins", 50));
    EXPECT_EQ(coins(), "65") << "a cached amount answers at once";
    EXPECT_EQ(coins(), "65");
    EXPECT_EQ(resources->reads.size(), 3u) << "nothing waits while the cache holds the amount";

    services.PlayerResources = nullptr;
    // The amount is kept in arenaCoins and not in the repository, so it survives the repository's
    // removal.
    EXPECT_EQ(coins(), "65") << "without the repository, the last known amount";
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Hub
