// The hub's level-end builders, the run-end routine and the game-state and run-flow events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics_hub/tests/AnalyticsPlayTestSupport.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/AQBAnalytics.h"
#include "competitive/pick_your_flock/PickYourFlockAnalyticsHelper.h"
#include "events/golden_pig/GoldenPigEvents.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/RunEndedAnalytics.h"
#include "game/run/RunEvents.h"
#include "game/deck/hand/HandEvents.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "game/run/RunInfo.h"
#include "pet/CustomRunEvents.h"
#include "player/controller/tests/PlayerControllerTestSupport.h"
#include "player/document/PlayerProgress.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberFormatting.h"
#include "saga/levels/LevelCatalogue.h"

namespace Brask::Tezra::Analytics::Hub {
namespace {

using namespace HubTestSupport;
using ::Code::System::GameState;
using GameStates::RunFinishedEventType;
using GameStates::StartEventRunInfo;

// Checks what the hub reports when a run ends and when the game state or run flow changes. Some
// tests call a builder on a field bag and read the fields back; others send an event over the bus,
// step a frame where a run end is concerned, and read what the recording service logged. The
// fixture supplies the launched hub and the factories for runs and run ends. Its services snapshot
// reaches the hub through Serve, so a test that swaps a service must call Serve again. The saga
// run built here, unlike the fixture's, gets no rooms, seeds or level number.
std::shared_ptr<Run::StartRunInfo> PlayLevelTestsSagaRunOf(const std::string& id) {
    auto info = std::make_shared<Run::StartRunInfo>();
    info->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();
    info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    info->LevelDefinition->ID = id;
    return info;
}

// ---- Level-end builders ----

TEST_F(AnalyticsPlayTests, GemSpendingGroupsByCategoryAndByRoomInOrderOfFirstAppearance) {
    Run::RunProgress progress;
    // An entry is a category, the gems paid and the room number. Both output strings are grouped
    // from this one list.
    progress.GemsSpent = {{"ReloadRoom", 30, 2}, {"ReloadRoom", 30, 3}, {"ShuffleDeck", 10, 2}};
    // Both keys start out filled, so the checks also show that the builder replaces old values.
    AnalyticsFields fields{{"level_gems_spent", "earlier"}, {"room_number", "earlier"}};
    Analytics::SetLevelGemsSpentData(fields, progress, nullptr);
    // Each group reads category, number of entries, sum of gems: two reloads of 30 give
    // ReloadRoom:2:60.
    EXPECT_EQ(*fields.at("level_gems_spent"), "ReloadRoom:2:60;ShuffleDeck:1:10");
    // Here the room is part of the group, so the reloads in rooms 2 and 3 stay apart. Room 2 turns
    // up again after room 3 because groups keep the order of the list and are not sorted by room.
    EXPECT_EQ(*fields.at("room_number"), "2:ReloadRoom:1:30;3:ReloadRoom:1:30;2:ShuffleDeck:1:10");

    // An event run carries the spending of its earlier attempts after this one's.
    StartEventRunInfo eventRun;
    // The earlier spending is looked up under this exact metadata key and uses the same entry type
    // as the progress, so both lists can be grouped in one pass.
    eventRun.Metadata["accumulatedGemsSpent"] = std::vector<Run::LevelGemsSpentEntry>{{"Skip_time", 5, 0}};
    Analytics::SetLevelGemsSpentData(fields, progress, &eventRun);
    EXPECT_EQ(*fields.at("level_gems_spent"), "ReloadRoom:2:60;ShuffleDeck:1:10;Skip_time:1:5");

    // With nothing spent the keys are still written, as empty text. The bag is reused on purpose:
    // a builder that skipped empty lists would leave the strings of the call before.
    Run::RunProgress none;
    Analytics::SetLevelGemsSpentData(fields, none, nullptr);
    EXPECT_EQ(*fields.at("level_gems_spent"), "");
    EXPECT_EQ(*fields.at("room_number"), "");
}

TEST_F(AnalyticsPlayTests, CommonLevelEndDataHasEveryBirdKeyAndOnlyTheSpellsOfTheRun) {
    auto progress = std::make_shared<Run::RunProgress>();
    // One inner list stands for one room, and its length becomes the level_birds_used value: 1, 2
    // and 0. The empty third list still gets its key, and there is no r4 because there is no
    // fourth list.
    progress->BirdsUsedInRooms = {{"DarEzid"}, {"DarEzid", "ZoruDevu"}, {}};
    auto end = End(RunFinishedEventType::RunCompleted, SagaRun(), progress);
    AnalyticsFields fields;
    hub->SetCommonLevelEndData(fields, end);
    int birdKeys = 0;
    for (const auto& [key, value] : fields) {
        // The rfind call with position 0 is a starts-with test. The level_birds_used keys don't
        // match, as they have an s where the prefix has its underscore; level_bird_back does match
        // and has to be excluded by name.
        if (key.rfind("level_bird_", 0) == 0 && key != "level_bird_back") {
            ++birdKeys;
            EXPECT_EQ(*value, "0") << key;
        }
    }
    // This counts keys, not birds: one bird can have several, such as level_bird_korrin_used and
    // level_bird_korrin_ability_used. They are present with "0" although no shot was recorded, so
    // a change to the set of bird keys changes this number.
    EXPECT_EQ(birdKeys, 23);
    for (const auto& [key, value] : fields) {
        // The run brought and shot no spells, so the back key is the one spell key allowed here.
        if (key != "level_spell_back") {
            EXPECT_NE(key.rfind("level_spell_", 0), 0u) << key;
        }
    }
    EXPECT_EQ(*fields.at("level_birds_used_r1"), "1");
    EXPECT_EQ(*fields.at("level_birds_used_r2"), "2");
    EXPECT_EQ(*fields.at("level_birds_used_r3"), "0");
    EXPECT_FALSE(fields.Contains("level_birds_used_r4"));
    // The value is not the number of per-room bird lists, which is three here.
    EXPECT_EQ(*fields.at("level_rooms"), "2");
    EXPECT_EQ(*fields.at("level_outcome_reason"), "");

    // Spells brought and shot: their keys appear, each count once.
    progress->SpellsBroughtIntoRun = {"Chili", "Chili", "Fireworks"};
    // The flag tells whether the ability was used. DarEzid was shot twice, once with its ability,
    // which gives korrin_used 2 and korrin_ability_used 1; the key does not carry the id of the
    // entry. The end event shares this progress object, so it need not be built again.
    progress->UsedShootableEntries = {{"Chili", false}, {"DarEzid", true}, {"DarEzid", false}};
    // A new bag, so that the missing blizzard key shows what this call leaves out.
    AnalyticsFields withSpells;
    hub->SetCommonLevelEndData(withSpells, end);
    EXPECT_EQ(*withSpells.at("level_spell_chili_selected"), "2");
    EXPECT_EQ(*withSpells.at("level_spell_chili_used"), "1");
    EXPECT_FALSE(withSpells.Contains("level_spell_blizzard_selected"));
    EXPECT_EQ(*withSpells.at("level_bird_korrin_used"), "2");
    EXPECT_EQ(*withSpells.at("level_bird_korrin_ability_used"), "1");
}

TEST_F(AnalyticsPlayTests, RunEndedReasonIsTheOneRecordedInTheContext) {
    // The reason does not travel in the end event. It is stored in the shared contexts, and the
    // hub reads it from there while it builds the fields; with no reason recorded the field is
    // empty, as the test before shows.
    Run::RunEndedAnalytics(contexts).SetQuitFromPauseAsEndReason();
    AnalyticsFields fields;
    hub->SetCommonLevelEndData(fields, End(RunFinishedEventType::RunFailed, SagaRun()));
    EXPECT_EQ(*fields.at("level_outcome_reason"), "QUIT");
}

TEST_F(AnalyticsPlayTests, RoomTerrainIsACompactObjectByRoomIndexWithNullForAMissingId) {
    AnalyticsFields fields;
    Analytics::SetRoomTerrainData(fields,
                                  *SagaRun(Run::RunType::Normal, {"t0", "t1"})->LevelDefinition->m_roomDefinitions);
    EXPECT_EQ(*fields.at("room_terrain"), R"({"0":"t0","1":"t1"})");
    // An empty terrain id counts as missing. It becomes a bare JSON null, not an empty string, and
    // the room keeps its index 1.
    AnalyticsFields missing;
    Analytics::SetRoomTerrainData(missing,
                                  *SagaRun(Run::RunType::Normal, {"t0", ""})->LevelDefinition->m_roomDefinitions);
    EXPECT_EQ(*missing.at("room_terrain"), R"({"0":"t0","1":null})");
}

TEST_F(AnalyticsPlayTests, StartTimeIsWrittenInTheInvariantGeneralForm) {
    auto info = SagaRun();
    // The single-digit month, day, minute and second show the zero padding, the hour 13 shows the
    // 24-hour clock, and 07/04 for the fourth of July shows that the month comes first.
    info->StartRunTime = Runtime::DateTime(2024, 7, 4, 13, 5, 9);
    AnalyticsFields fields;
    Analytics::SetStartTimeData(fields, End(RunFinishedEventType::RunCompleted, info));
    EXPECT_EQ(*fields.at("time_started"), "07/04/2024 13:05:09");
}

TEST_F(AnalyticsPlayTests, WithoutSeedsTheSeedKeysAreLeftOut) {
    auto info = SagaRun();
    // SagaRun puts one seed in, so it has to be removed for this case.
    info->RandomizationSeeds.clear();
    AnalyticsFields fields;
    Analytics::SetCommonLevelSeedData(fields, *info);
    Analytics::SetExtendedLevelSeedData(fields, *info);
    EXPECT_EQ(*fields.at("level_guid"), "L1");
    // The prefix covers the plain, combined and tower slot keys at once. The level's id, checked
    // above, does not depend on a seed.
    for (const auto& [key, value] : fields) EXPECT_NE(key.rfind("level_seed", 0), 0u) << key;

    info->RandomizationSeeds = {Run::RunSeed(42)};
    AnalyticsFields seeded;
    Analytics::SetCommonLevelSeedData(seeded, *info);
    Analytics::SetExtendedLevelSeedData(seeded, *info);
    EXPECT_EQ(*seeded.at("level_seed"), "42");
    // The expected texts are computed from the same seed, so these lines check which derived
    // number goes under which key and leave the derivation itself to RunSeed.
    EXPECT_EQ(*seeded.at("level_seed_combined"), std::to_string(Run::RunSeed(42).LossyCombinedSeed()));
    EXPECT_EQ(*seeded.at("level_seed_towerslot"), std::to_string(Run::RunSeed(42).TowerSlotSeed()));
}

TEST_F(AnalyticsPlayTests, OutcomeKeysFollowTheRunEndAndTheRunType) {
    struct Case {
        const char* name;
        RunFinishedEventType type;
        Run::RunType runType;
        const char* outcome;
        // True where the level_boss_health key must be present. It takes both a boss level and a
        // failed run: a won boss level has no such key, and neither does a lost normal one.
        bool bossHealth;
    } cases[] = {
        {"won saga level", RunFinishedEventType::RunCompleted, Run::RunType::Normal, "victory", false},
        {"lost saga level", RunFinishedEventType::RunFailed, Run::RunType::Normal, "fail", false},
        {"lost boss level", RunFinishedEventType::RunFailed, Run::RunType::Boss, "fail", true},
        {"won boss level", RunFinishedEventType::RunCompleted, Run::RunType::Boss, "victory", false},
    };
    for (const auto& c : cases) {
        AnalyticsFields fields;
        hub->SetNormalLevelEndData(fields, End(c.type, SagaRun(c.runType)));
        EXPECT_EQ(*fields.at("level_outcome"), c.outcome) << c.name;
        EXPECT_EQ(fields.Contains("level_boss_health"), c.bossHealth) << c.name;
        EXPECT_EQ(*fields.at("level_attempts_nice"), "0") << c.name << ": no saved score";
    }
    // The difficulty is the truncated mean of the rooms' maxima.
    auto progress = std::make_shared<Run::RunProgress>();
    // The maxima 3 and 4 average to 3.5, which is written as 3; rounding would give 4.
    progress->DifficultyRooms = {{0, 3}, {1, 4}};
    AnalyticsFields fields;
    hub->SetNormalLevelEndData(fields, End(RunFinishedEventType::RunCompleted, SagaRun(), progress));
    EXPECT_EQ(*fields.at("level_difficulty"), "3");
}

TEST_F(AnalyticsPlayTests, AttemptsNiceCountsTheFailsBeyondThoseAllowedUntilTheLevelIsCompleted) {
    Player::Storage::Testing::TemporaryFolder folder;
    Player::Testing::FacadeFixture player(folder.Path());
    ASSERT_EQ(player.Setup(), "success");
    auto score = std::make_shared<Player::LevelScore>();
    // The score is matched to the run by level id, so this has to equal the id SagaRun sets.
    score->LevelID = "L1";
    score->TimesFailed = 5;
    score->Stars = 2;
    player.controller->GetProgress()->NewLevelScores.Add(score);
    // The hub works on the snapshot it was last given, so the player set here has no effect until
    // Serve passes it on.
    services.Player = player.controller;
    Serve();
    auto info = SagaRun();
    // With 5 failures and 3 allowed, level_attempts_nice is 5 - 3 = 2.
    info->LevelDefinition->m_numberOfFailsBeforeGettingExtraTNT = 3;

    AnalyticsFields fields;
    hub->SetNormalLevelEndData(fields, End(RunFinishedEventType::RunFailed, info));
    EXPECT_EQ(*fields.at("level_attempts_nice"), "2");
    EXPECT_EQ(*fields.at("previous_stars"), "2");
    EXPECT_EQ(*fields.at("level_successful_completes"), "0");

    // The stored score is this same object, so the hub sees the completion without another Serve.
    // The attempts drop to 0 although TimesFailed is still 5.
    score->TimesCompleted = 1;
    AnalyticsFields completed;
    hub->SetNormalLevelEndData(completed, End(RunFinishedEventType::RunCompleted, info));
    EXPECT_EQ(*completed.at("level_attempts_nice"), "0");
    EXPECT_EQ(*completed.at("level_successful_completes"), "1");
}

TEST_F(AnalyticsPlayTests, ArenaOutcomeIsVictoryFromRatioOneAndTheRatioKeepsItsPointInEveryCulture) {
    const auto& before = Runtime::CultureInfo::CurrentCulture();
    Runtime::CultureInfo::SetCurrentCulture(Runtime::CultureInfo::GetCultureInfo("de-DE"));
    AnalyticsFields exact;
    // A ratio of exactly 1 is the lowest that counts as a victory. Both ends have the type
    // ArenaCompleted, so the outcome comes from the ratio and not from the type.
    Analytics::SetArenaLevelEndData(exact, End(RunFinishedEventType::ArenaCompleted, SagaRun(), nullptr, 1.0f));
    AnalyticsFields below;
    Analytics::SetArenaLevelEndData(below, End(RunFinishedEventType::ArenaCompleted, SagaRun(), nullptr, 0.75f));
    // A control value, formatted while de-DE is in force. Its comma shows that the point in
    // score_ratio does not come from a culture that writes points anyway.
    const std::string cultureDecimal = Runtime::ToString(1.5f);
    Runtime::CultureInfo::SetCurrentCulture(before);

    EXPECT_EQ(*exact.at("level_outcome"), "victory");
    EXPECT_EQ(*exact.at("score_ratio"), "1");
    EXPECT_EQ(*below.at("level_outcome"), "fail");
    EXPECT_EQ(*below.at("score_ratio"), "0.75");
    EXPECT_EQ(cultureDecimal, "1,5") << "the culture in force writes a decimal comma";
}

// ---- The run end ----

class FixedGoldenPig final : public Events::IGoldenPigEvents {
public:
    std::optional<std::string> HeaderLocalizationKey(const std::string&) const override { return std::nullopt; }
    // Knows the one event id "gp". A price of 0 is a real answer and differs from no answer, which
    // is what other ids get.
    std::optional<int32_t> PriceEntryPaid(const std::string& eventId) const override {
        if (eventId == "gp") return price;
        return std::nullopt;
    }
    // The test changes this between run ends. The hub holds the same object, so no further Serve
    // is needed.
    int32_t price = 0;
};

TEST_F(AnalyticsPlayTests, TheRunEndIsLoggedOnceAfterTheFrameEndsAndClearsBothRunContexts) {
    // Both contexts belong to the run that is about to end. They are set before the event so that
    // the checks below can show the run end removing them.
    contexts->SetContext(std::make_shared<Run::RunEndedAnalyticsContext>());
    contexts->SetContext(std::make_shared<Competitive::PickYourFlock::PickYourFlockAnalyticsRunContext>());
    events->Send(End(RunFinishedEventType::RunCompleted, SagaRun()));
    EXPECT_TRUE(Logged("level_finished").empty()) << "nothing before the frame's end";
    // The event only starts a routine, and the first step lets it log. The second step is there to
    // show that it does not log again.
    Frame();
    Frame();
    const auto finished = Logged("level_finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(ValueOf(finished[0], "level_outcome"), "victory");
    // For a saga run the key is present with empty text. That differs from the daily run below,
    // which lacks the key; ValueOf would return "<absent>" in that case.
    EXPECT_EQ(ValueOf(finished[0], "level_booster"), "") << "a saga run";
    EXPECT_EQ(ValueOf(finished[0], "bird_strike"), "");
    EXPECT_FALSE(contexts->HasContext<Run::RunEndedAnalyticsContext>());
    EXPECT_FALSE(contexts->HasContext<Competitive::PickYourFlock::PickYourFlockAnalyticsRunContext>());

    events->Send(End(RunFinishedEventType::RunFailed, SagaRun(Run::RunType::Daily)));
    Frame();
    ASSERT_EQ(Logged("level_finished").size(), 2u);
    // Logged keeps the order of sending, so index 1 is the daily run.
    EXPECT_FALSE(HasKey(Logged("level_finished")[1], "level_booster")) << "a daily run";
    EXPECT_EQ(ValueOf(Logged("level_finished")[1], "level_outcome"), "fail");
}

TEST_F(AnalyticsPlayTests, BeforeTheSessionIsKnownARunEndLogsNothingAndKeepsTheContexts) {
    auto unknown = MakeHub();  // not launched: the session counter is -1
    contexts->SetContext(std::make_shared<Run::RunEndedAnalyticsContext>());
    contexts->SetContext(std::make_shared<Competitive::PickYourFlock::PickYourFlockAnalyticsRunContext>());
    // Called directly and not sent, because the fixture's own hub listens on the same bus. It
    // knows its session and would clear both contexts itself.
    unknown->OnGameRunChange(End(RunFinishedEventType::RunCompleted, SagaRun()));
    Frame();
    EXPECT_TRUE(contexts->HasContext<Run::RunEndedAnalyticsContext>());
    EXPECT_TRUE(contexts->HasContext<Competitive::PickYourFlock::PickYourFlockAnalyticsRunContext>());
}

TEST_F(AnalyticsPlayTests, AnArenaCleanUpLogsNothingButClearsTheRunEndedContext) {
    auto info = std::make_shared<StartEventRunInfo>();
    info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    info->LevelDefinition->m_runType = Run::RunType::Event;
    info->EventType = Run::EventRunType::NewArena;
    contexts->SetContext(std::make_shared<Run::RunEndedAnalyticsContext>());
    contexts->SetContext(std::make_shared<Competitive::PickYourFlock::PickYourFlockAnalyticsRunContext>());
    // A clean-up is not a result, so nothing is logged. It also clears less than a normal end: the
    // run-ended context goes, while the pick-your-flock context stays for later.
    events->Send(End(RunFinishedEventType::CleanUpRun, info));
    Frame();
    EXPECT_TRUE(Logged("level_finished").empty());
    EXPECT_FALSE(contexts->HasContext<Run::RunEndedAnalyticsContext>());
    EXPECT_TRUE(contexts->HasContext<Competitive::PickYourFlock::PickYourFlockAnalyticsRunContext>());

    // A finished arena run is reported with its counts; missing counts are 0.
    info->Metadata["usedRestartMatchCount"] = 2;
    events->Send(End(RunFinishedEventType::ArenaCompleted, info, nullptr, 1.25f));
    Frame();
    const auto finished = Logged("level_finished");
    ASSERT_EQ(finished.size(), 1u);
    // A ratio above 1 is reported as it is and is not cut down to 1.
    EXPECT_EQ(ValueOf(finished[0], "score_ratio"), "1.25");
    EXPECT_EQ(ValueOf(finished[0], "restart_count"), "2");
    EXPECT_EQ(ValueOf(finished[0], "reload_room_count"), "0");
    EXPECT_EQ(ValueOf(finished[0], "level_booster"), "");
}

TEST_F(AnalyticsPlayTests, AGoldenPigRunReportsItsEntryPrice) {
    auto goldenPig = std::make_shared<FixedGoldenPig>();
    services.GoldenPigEvents = goldenPig;
    Serve();
    auto info = std::make_shared<StartEventRunInfo>();
    info->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();
    info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    info->EventId = "gp";
    info->EventType = Run::EventRunType::Gameplay;
    // A price above zero makes the entry "paid". With 0 it is "free", and the value is still
    // reported.
    for (int32_t price : {50, 0}) {
        goldenPig->price = price;
        events->Send(End(RunFinishedEventType::RunCompleted, info));
        Frame();
        // This has to be a copy: Logged returns a new vector, which is gone at the end of the
        // statement.
        const auto last = Logged("level_finished").back();
        EXPECT_EQ(ValueOf(last, "entry_type"), price == 50 ? "paid" : "free");
        EXPECT_EQ(ValueOf(last, " entry_value"), std::to_string(price));
    }
}

// Two chapters of two levels each, "L1" to "L4".
std::shared_ptr<Level::Testing::TextAssetLoader> PlayLevelTestsTwoChapters() {
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    // A minimal level: its id and one room with default values.
    auto level = [](const std::string& id) { return R"({"ID": ")" + id + R"(", "m_roomDefinitions": [{}]})"; };
    for (const char* id : {"L1", "L2", "L3", "L4"}) loader->Add(std::string("Levels/") + id, level(id));
    loader->Add("Chapters/C1", R"({"ID": "C1", "LevelDefinitions": ["Levels/L1", "Levels/L2"]})");
    loader->Add("Chapters/C2", R"({"ID": "C2", "LevelDefinitions": ["Levels/L3", "Levels/L4"]})");
    // The offsets are positions in the Metadata list: C1 starts at 0 and C2 at 2, because C1 holds
    // two levels. Adding a level to C1 means changing both the list and the second offset.
    loader->Add("ReferenceFiles/Levels/LevelMetadata",
                R"({"Chapters": ["Chapters/C1", "Chapters/C2"], "ChapterIndexOffset": [0, 2], "Metadata": [)"
                R"({"ID": "L1"}, {"ID": "L2"}, {"ID": "L3"}, {"ID": "L4"}]})");
    loader->Add(Saga::LevelCatalogue::kLevelZeroPath, level("L0"));
    loader->Add("ReferenceFiles/Levels/ThemeDefinitionCollection", R"({"Themes": [{"ThemeId": "Meadow"}]})");
    return loader;
}

// Registers a catalogue in the global service locator for the length of a test. The destructor
// takes it out again, so that a later test does not find the levels of this one.
class CatalogueScope {
public:
    CatalogueScope() : catalogue(std::make_shared<Saga::LevelCatalogue>(PlayLevelTestsTwoChapters())) {
        ::ServiceLocator<Saga::LevelCatalogue>::SetService(catalogue);
    }
    ~CatalogueScope() { ::ServiceLocator<Saga::LevelCatalogue>::SetService(nullptr); }
    std::shared_ptr<Saga::LevelCatalogue> catalogue;
};

TEST_F(AnalyticsPlayTests, CompletingTheVeryLastLevelLogsAllContentPlayedAfterTheLevelEnd) {
    CatalogueScope scope;
    // An assertion that stops the test, since back() on an empty list would be undefined
    // behaviour. The extra level zero adds no chapter to the count.
    ASSERT_EQ(scope.catalogue->GetChapters().size(), 2u);
    auto info = SagaRun();
    info->ChapterSettings = scope.catalogue->GetChapters().back();
    info->LevelDefinition->ID = "L4";
    // Failing the last level does not count as having played everything, so the level end stands
    // alone.
    events->Send(End(RunFinishedEventType::RunFailed, info));
    Frame();
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"level_finished"}));

    events->Send(End(RunFinishedEventType::RunCompleted, info));
    Frame();
    // The list holds the names since the start of the test, so the first level_finished is the
    // failed attempt.
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"level_finished", "level_finished", "all_content_played"}));

    // L3 lies in the last chapter but is not its last level. One more level_finished makes four
    // names; a second all_content_played would make five.
    info->LevelDefinition->ID = "L3";
    events->Send(End(RunFinishedEventType::RunCompleted, info));
    Frame();
    EXPECT_EQ(service->Names().size(), 4u) << "not the last level";
}

TEST_F(AnalyticsPlayTests, SwapsAndShufflesAddUpUntilTheNextRunStarts) {
    events->Send(Run::SpellSwapEventArgs{"Chili", "Blizzard", 10});
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"swap_card"}));
    EXPECT_EQ(ValueOf(service->Last(), "swap_cost_gems"), "10");
    // Adds to the same totals as the swap: one swap and one shuffle count as 2, and 10 + 25 gems
    // make 35.
    events->Send(RunScreens::ShuffleDeckEventArgs{25});
    EXPECT_EQ(service->Names().size(), 1u) << "a shuffle is only counted";
    AnalyticsFields fields;
    hub->SetCommonLevelEndData(fields, End(RunFinishedEventType::RunCompleted, PlayLevelTestsSagaRunOf("L1")));
    EXPECT_EQ(*fields.at("swap_card_total_swaps"), "2");
    EXPECT_EQ(*fields.at("swap_card_total_gems"), "35");

    // The totals live in the hub and are set back when a run starts. The event carries no run
    // here, so the reset does not depend on one.
    events->Send(Run::RunStartedEventArgs{nullptr});
    AnalyticsFields next;
    hub->SetCommonLevelEndData(next, End(RunFinishedEventType::RunCompleted, PlayLevelTestsSagaRunOf("L1")));
    EXPECT_EQ(*next.at("swap_card_total_swaps"), "0");
    EXPECT_EQ(*next.at("swap_card_total_gems"), "0");
}

TEST_F(AnalyticsPlayTests, AFinishedRunWithTheBrandedSpellReportsWhatBecameOfIt) {
    auto end = End(RunFinishedEventType::RunCompleted, SagaRun());
    // Only two of the flags are set. One that is missing from the metadata, such as the one behind
    // spellUsed, is reported as "False".
    end.RunMetaData["brandedSpellWasGiven"] = true;
    end.RunMetaData["brandedSpellBannerShown"] = true;
    events->Send(end);
    Frame();
    // The spell event follows the level end, and both are written by the same frame.
    ASSERT_EQ(service->Names(), (std::vector<std::string>{"level_finished", "branded_spell"}));
    const auto& spell = service->Last();
    EXPECT_EQ(Keys(spell), (std::vector<std::string>{"session_id", "network_type", "config_name", "giftGiven",
                                                     "selectSpell", "levelWithSpellStarted", "spellCardShown",
                                                     "spellUsed", "bannerShown", "bannerClicked"}));
    EXPECT_EQ(ValueOf(spell, "spellUsed"), "False");
    EXPECT_EQ(ValueOf(spell, "bannerShown"), "True");
}

// ---- Game states, screens and the run flow ----

std::shared_ptr<GameStates::RunStateInfo> PlayLevelTestsStateOf(std::shared_ptr<Run::StartRunInfo> info) {
    return std::make_shared<GameStates::RunStateInfo>(std::move(info));
}

TEST_F(AnalyticsPlayTests, TheStartScreenLeavesTheLobbyContextBeforeItsScreenEvent) {
    contexts->SetContext(std::make_shared<ScoreTournament::AQBLobbyAnalyticsContext>(7));
    events->Send(::GameStateChangeEventArgs(GameState::Menu, nullptr));
    // The hub has to drop the lobby context before it builds this event. In the other order the
    // start screen would still carry season_id 7, as the menu event does.
    events->Send(::GameStateChangeEventArgs(GameState::StartScreen, nullptr));
    const auto screens = Logged("screen_entered");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(ValueOf(screens[0], "screen_entered_name"), "menu");
    EXPECT_EQ(ValueOf(screens[0], "season_id"), "7");
    EXPECT_EQ(ValueOf(screens[1], "screen_entered_name"), "start");
    EXPECT_FALSE(HasKey(screens[1], "season_id"));
    EXPECT_FALSE(contexts->HasContext<ScoreTournament::AQBLobbyAnalyticsContext>());
}

TEST_F(AnalyticsPlayTests, EpisodeStartedRepeatsUntilTheChaptersFirstLevelHasAScore) {
    CatalogueScope scope;
    Player::Storage::Testing::TemporaryFolder folder;
    Player::Testing::FacadeFixture player(folder.Path());
    ASSERT_EQ(player.Setup(), "success");
    services.Player = player.controller;
    Serve();
    auto info = SagaRun();
    info->ChapterSettings = scope.catalogue->GetChapters().front();
    // Sent twice while no score exists: the hub keeps no note of its own that the episode was
    // reported, so both sends log it.
    events->Send(Run::RunStartedEventArgs{info});
    events->Send(Run::RunStartedEventArgs{info});
    EXPECT_EQ(Logged("episode_started").size(), 2u);

    // A score entry with nothing but the level id is enough to stop the event; no stars or
    // completions are needed.
    auto score = std::make_shared<Player::LevelScore>();
    score->LevelID = "L1";
    player.controller->GetProgress()->NewLevelScores.Add(score);
    events->Send(Run::RunStartedEventArgs{info});
    // L2 has no score, but it is not the first level of its chapter. Neither of the last two
    // starts logs anything, so the count stays at 2.
    info->LevelDefinition->ID = "L2";
    events->Send(Run::RunStartedEventArgs{info});
    EXPECT_EQ(Logged("episode_started").size(), 2u) << "a scored first level, then not the first level";
}

TEST_F(AnalyticsPlayTests, ASagaRunStartsWithItsLevelAndARestartThroughThePortIsARetry) {
    auto runInfo = std::make_shared<Run::RunInfo>(events);
    services.RunInfo = runInfo;
    Serve();
    auto info = SagaRun();
    events->Send(::GameStateChangeEventArgs(GameState::Run, PlayLevelTestsStateOf(info)));
    ASSERT_EQ(Logged("level_started").size(), 1u);
    auto started = Logged("level_started")[0];
    EXPECT_EQ(ValueOf(started, "level_guid"), "L1");
    EXPECT_EQ(ValueOf(started, "level_retry"), "False");
    EXPECT_EQ(ValueOf(started, "room_terrain"), R"({"0":"t0","1":"t1"})");
    EXPECT_LT(IndexOf(started, "level_retry"), IndexOf(started, "level_booster"));
    EXPECT_EQ(hub->RunState().LastPlayedRunType, Run::RunType::Normal);

    // The retry flag follows the replay count: it was "False" before this and is "True" with one
    // replay.
    runInfo->SetReplays(1);
    // The interface leads to the same hub without using the bus, so the start is logged through a
    // direct call.
    GameStates::IRunStateChangeAnalytics& port = *hub;
    port.NotifyGameStateChange(GameState::Run, PlayLevelTestsStateOf(info));
    ASSERT_EQ(Logged("level_started").size(), 2u);
    EXPECT_EQ(ValueOf(Logged("level_started")[1], "level_retry"), "True");

    // A run state without chapter settings logs nothing and keeps the run state.
    auto noChapter = SagaRun();
    noChapter->ChapterSettings.reset();
    events->Send(::GameStateChangeEventArgs(GameState::Run, PlayLevelTestsStateOf(noChapter)));
    EXPECT_EQ(Logged("level_started").size(), 2u);
    EXPECT_EQ(hub->RunState().RunInfo, info);
    // RunInfo and the last played type do not move together: at this point the hub still holds the
    // earlier run, while the type is None.
    EXPECT_EQ(hub->RunState().LastPlayedRunType, Run::RunType::None);
}

TEST_F(AnalyticsPlayTests, AnArenaStartIsARestartWhenItsMetadataCountsRestarts) {
    struct Case {
        const char* name;
        // Without a value the metadata key is left out altogether, which has to give the same
        // result as a count of 0.
        std::optional<int32_t> restarts;
        const char* event;
        bool booster;
    } cases[] = {
        {"first start", 0, "level_started", true},
        {"restarted twice", 2, "level_restarted", false},
        {"count missing", std::nullopt, "level_started", true},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the list of names holds just the event of this one.
        service->events.clear();
        auto info = std::make_shared<StartEventRunInfo>();
        info->LevelDefinition = SagaRun()->LevelDefinition;
        info->EventType = Run::EventRunType::NewArena;
        if (c.restarts) info->Metadata["usedRestartMatchCount"] = *c.restarts;
        events->Send(::GameStateChangeEventArgs(GameState::EventRun, PlayLevelTestsStateOf(info)));
        ASSERT_EQ(service->Names(), (std::vector<std::string>{c.event})) << c.name;
        EXPECT_EQ(HasKey(service->Last(), "level_booster"), c.booster) << c.name;
        // The level definition taken from SagaRun has the run type Normal, so Event cannot come
        // from there.
        EXPECT_EQ(hub->RunState().LastPlayedRunType, Run::RunType::Event) << c.name;
    }
}

class ScoredRun final : public Run::Testing::FakeRun {
public:
    // Hands out a plain pointer; the member below owns the progress, so the pointer is good as
    // long as this run lives.
    Run::RunProgress* RunProgress() const override { return progress.get(); }
    std::shared_ptr<Run::RunProgress> progress = std::make_shared<Run::RunProgress>();
};

TEST_F(AnalyticsPlayTests, TheArenaScoreRatioIsOneWithoutAShownOpponentScore) {
    auto runInfo = std::make_shared<Run::RunInfo>(events);
    ScoredRun run;
    runInfo->SetCurrentRun(&run);
    services.RunInfo = runInfo;
    Serve();
    auto info = std::make_shared<StartEventRunInfo>();
    info->EventType = Run::EventRunType::NewArena;
    // Makes the arena run the hub's current one before the ratio is asked for.
    events->Send(::GameStateChangeEventArgs(GameState::EventRun, PlayLevelTestsStateOf(info)));

    // A shown score of 0 would mean a division by zero, so the ratio is fixed at 1.
    run.Meta["arenaOpponentCurrentScoreShown"] = 0;
    AnalyticsFields zero;
    hub->TryAddArenaInfo(zero);
    EXPECT_EQ(*zero.at("score_ratio"), "1");
    run.Meta["arenaOpponentCurrentScoreShown"] = 4;
    run.progress->DebugDestructionAddScore(10);
    AnalyticsFields shown;
    hub->TryAddArenaInfo(shown);
    // The expected text uses the total the progress reports and does not assume it is the 10 just
    // added. A total of 10 would give 10 / 4 = 2.5.
    EXPECT_EQ(*shown.at("score_ratio"), Runtime::ToStringInvariant(run.progress->GetTotalScore() / 4.0f));
    // The run info was given the address of a local object, so it is cleared before that object
    // goes out of scope.
    runInfo->SetCurrentRun(nullptr);
}

TEST_F(AnalyticsPlayTests, ACustomRunsEndIsALevelFinishedWithItsKeyAsContext) {
    Pet::CustomRunLevelFinishedEventArgs finished;
    finished.CustomRunKey = "jetpack";
    finished.Score = 120;
    finished.Outcome = "win";
    // No frame is stepped here: unlike the end of a normal run, this event is logged at once.
    events->Send(finished);
    ASSERT_EQ(service->Names(), (std::vector<std::string>{"level_finished"}));
    EXPECT_EQ(ValueOf(service->Last(), "context"), "jetpack");
    // No event id was set, so the text of a default Guid is expected and not a missing key.
    EXPECT_EQ(ValueOf(service->Last(), "event_id"), Runtime::Guid().ToString());
    EXPECT_EQ(ValueOf(service->Last(), "level_score"), "120");
    EXPECT_EQ(ValueOf(service->Last(), "level_outcome"), "win");
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Hub
