// The platform achievements: the default table and the kind table, the user's lifecycle, the
// platform mapping, and the kinds' conditions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "game/birds/BirdComponents.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/ports/progression/BirdSwitchedInHand.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RunEvents.h"
#include "progression/AchievementEvents.h"
#include "progression/achievements/Achievements.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Progression {
namespace {

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

class Platform final : public IPlatformGames {
public:
    // Keeps every report in order, so a test can check both how many were sent and what they held.
    void ReportProgress(const std::string& platformId, double progress) override {
        reports.emplace_back(platformId, progress);
    }
    void ShowAchievementsUI() override {}
    std::vector<std::pair<std::string, double>> reports;
};

class User final : public IAchievementUser {
public:
    bool IsAuthenticated() const override { return authenticated; }
    std::string UserId() const override { return id; }
    void Subscribe(std::function<void()> onChanged) override { changed = std::move(onChanged); }
    void Unsubscribe() override { changed = nullptr; }
    // Sets both fields before the callback, because the controller reads them back through
    // IsAuthenticated and UserId while it handles the change.
    void Become(bool isAuthenticated, std::string userId) {
        authenticated = isAuthenticated;
        id = std::move(userId);
        // Empty before Subscribe and after Unsubscribe, so a change of user is then silent.
        if (changed) changed();
    }
    bool authenticated = false;
    std::string id;
    std::function<void()> changed;
};

class AchievementsTest : public EngineTests::EngineTest {
protected:
    AchievementsTest() {
        services.EventManager = events;
        // The lambdas read the fixture's fields when they are called, so a test can change
        // grunthar or chapters after the controller has been made.
        services.ActiveBossIsGrunthar = [this] { return grunthar; };
        services.ChapterStars = [this] { return chapters; };
        events->RegisterHandler<AchievementReportedDoneEvent>(
            [this](const AchievementReportedDoneEvent& e) { done.push_back(e.Id); });
    }
    // Only constructs the controller. A test must call Init and then sign a user in with a
    // non-empty id before any achievement listens.
    std::unique_ptr<AchievementController> Make() {
        return std::make_unique<AchievementController>(
            [] { return AchievementsConfiguration().AchievementsSpecs; }, user,
            std::make_shared<PlatformAchievementSystem>(platform, logger), services, logger);
    }
    std::vector<std::string> LiveIds(const AchievementController& controller) {
        std::vector<std::string> ids;
        for (const auto& live : controller.LiveAchievements()) ids.push_back(live->Id());
        return ids;
    }
    Run::Shootable* Shot(bool spell) {
        Engine::GameObject* object = Make("shot");
        object->SetActive(false);
        auto* shootable = object->AddComponent<Run::Shootable>();
        shootable->IsSpell = spell;
        return shootable;
    }
    // Sends only the shootable and the card identifier; tests that don't care about the card leave
    // the identifier empty.
    void Fire(Run::Shootable* shootable, const std::string& identifier = "") {
        Run::FireSlingshotEventArgs fired;
        fired.Shootable = shootable;
        fired.Card.Identifier = identifier;
        events->Send(fired);
    }
    using EngineTest::Make;

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Platform> platform = std::make_shared<Platform>();
    std::shared_ptr<User> user = std::make_shared<User>();
    AchievementServices services;
    bool grunthar = false;
    // One entry per chapter: its number, then the stars of each level, where nullopt stands for a
    // level without a star count.
    std::vector<std::pair<int32_t, std::vector<std::optional<int32_t>>>> chapters;
    std::vector<std::string> done;
};

TEST_F(AchievementsTest, TheDefaultsMakeThirtyNineLiveAchievementsForASignedInUser) {
    const auto specs = AchievementsConfiguration().AchievementsSpecs;
    // The table holds 42 entries but only 39 become live: numbers 39, 40 and 42 are in the table
    // and have no live achievement.
    ASSERT_EQ(specs.size(), 42u);
    EXPECT_EQ(specs[0].Id, "tezra_achievement_01");
    EXPECT_EQ(specs[22].Amount, 9);
    EXPECT_EQ(specs[31].Amount, 9);
    EXPECT_EQ(specs[41].Id, "tezra_achievement_42");

    auto controller = Make();
    controller->Init();
    EXPECT_TRUE(controller->LiveAchievements().empty()) << "nobody signed in";
    user->Become(true, "");
    EXPECT_TRUE(controller->LiveAchievements().empty()) << "an empty id is the id seen last";

    user->Become(true, "player-1");
    const auto ids = LiveIds(*controller);
    ASSERT_EQ(ids.size(), 39u);
    for (const char* absent : {"tezra_achievement_39", "tezra_achievement_40", "tezra_achievement_42"})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), absent), 0) << absent;
    EXPECT_EQ(ids.back(), "tezra_achievement_41");
    // The address identifies the object: if the same user's second sign-in rebuilt the list, the
    // first element would be expected to be a new one.
    const GameAchievement* first = controller->LiveAchievements().front().get();
    user->Become(true, "player-1");
    EXPECT_EQ(controller->LiveAchievements().front().get(), first) << "the same user changes nothing";

    // Sign-out shuts every live achievement down: four switches report nothing.
    user->Become(false, "");
    events->Send(Run::RunStartedEventArgs{});
    // Four switches are one more than the three that are still too few, so a listener left over
    // from before the sign-out would show up in done.
    for (int i = 0; i < 4; ++i) events->Send(BirdSwitchedInHandEventArgs{});
    EXPECT_TRUE(done.empty());
    controller->Shutdown();
    // Shutdown must unsubscribe, which clears the stored callback.
    EXPECT_FALSE(user->changed);
}

TEST_F(AchievementsTest, EachAchievementReportsOnceAndAnUnmappedIdIsLogged) {
    auto controller = Make();
    controller->Init();
    user->Become(true, "player-1");
    events->Send(Run::RunStartedEventArgs{});
    for (int i = 0; i < 3; ++i) events->Send(BirdSwitchedInHandEventArgs{});
    EXPECT_TRUE(done.empty()) << "three switches are not more than three";
    // Brings the total to six. The fourth switch passes the limit and reports; the fifth and sixth
    // must add nothing, which the list of exactly one id proves.
    for (int i = 0; i < 3; ++i) events->Send(BirdSwitchedInHandEventArgs{});
    EXPECT_EQ(done, std::vector<std::string>{"tezra_achievement_04"});
    ASSERT_EQ(platform->reports.size(), 1u);
    EXPECT_EQ(platform->reports[0].second, 100.0);
    // Checks the length and the first 16 characters, leaving the last two open.
    EXPECT_EQ(platform->reports[0].first.size(), 18u);
    EXPECT_EQ(platform->reports[0].first.substr(0, 16), "TzR4achvPlaceh0l");

    // A system of its own reaches the unmapped path directly, since no live achievement would
    // report this id. The platform's report count staying at 1 shows that the id is logged and not
    // sent on.
    PlatformAchievementSystem system(platform, logger);
    system.ReportUnlocked("tezra_achievement_39");
    EXPECT_EQ(logger->Errors(), std::vector<std::string>{"No mapping defined for tezra_achievement_39."});
    EXPECT_EQ(platform->reports.size(), 1u);
    // Walks all 42 numbers, so a gap in the mapping other than the three expected ones fails as
    // well.
    for (int n = 1; n <= 42; ++n) {
        auto id = PlatformAchievementId(n);
        EXPECT_EQ(id.has_value(), n != 39 && n != 40 && n != 42) << n;
    }
}

TEST_F(AchievementsTest, SpellsInARowCountOnlyUnbrokenSpellShots) {
    auto controller = Make();
    controller->Init();
    user->Become(true, "player-1");
    auto* spell = Shot(true);
    auto* bird = Shot(false);
    events->Send(Run::RunStartedEventArgs{});
    // The longest unbroken row here is two, and the bird cuts it, leaving a row of one after the
    // last spell.
    for (auto* shot : {spell, spell, bird, spell}) Fire(shot);
    EXPECT_TRUE(std::find(done.begin(), done.end(), "tezra_achievement_15") == done.end());
    // The row grows from one to three, which reports number 15. Number 19 counts spells without
    // regard to the bird, so it was due at the third spell of the first batch; a count of 1 after
    // five spells shows that it did not repeat.
    for (auto* shot : {spell, spell}) Fire(shot);
    EXPECT_EQ(std::count(done.begin(), done.end(), "tezra_achievement_15"), 1);
    EXPECT_EQ(std::count(done.begin(), done.end(), "tezra_achievement_19"), 1) << "three spells in the run";

    // A cold strategist needs the blue bird right after "Blizzard".
    Fire(spell, "Blizzard");
    // Another spell between "Blizzard" and the bird breaks the pair, so the first attempt must
    // fail although both parts were fired.
    Fire(spell, "Other");
    Fire(bird, "ZoruDevu");
    EXPECT_EQ(std::count(done.begin(), done.end(), "tezra_achievement_20"), 0);
    Fire(spell, "Blizzard");
    Fire(bird, "ZoruDevu");
    EXPECT_EQ(std::count(done.begin(), done.end(), "tezra_achievement_20"), 1);
}

// A minimal boss pig for death events; it answers not alive because it is only used as one that
// has died.
class Boss final : public Run::IPig {
public:
    bool IsBossPig() const override { return true; }
    Run::PigType GetPigType() const override { return Run::PigType::Boss; }
    bool IsPigAlive() const override { return false; }
};

// Fills in just the chapter number and the run type that the boss test varies; the remaining
// arguments are null, zero or empty.
GameStates::RunFinishedEventArgs Completed(int32_t chapter, Level::RunType type) {
    auto info = std::make_shared<Run::StartRunInfo>();
    info->ChapterSettings = std::make_shared<Level::ChapterDefinition>();
    info->ChapterSettings->ChapterNumber = chapter;
    info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    info->LevelDefinition->m_runType = type;
    return GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted, info, nullptr, false, 0,
                                            nullptr, {}, 0.0f);
}

TEST_F(AchievementsTest, AChapterBossLevelCountsOnlyWithAGruntharBossDeathInItsRun) {
    auto controller = Make();
    controller->Init();
    user->Become(true, "player-1");
    Boss boss;
    Run::DestructibleDiedEventArgs died;
    // The event holds a plain pointer to the local boss, so the boss must live until the last
    // send.
    died.Pig = &boss;
    const auto count = [this] { return std::count(done.begin(), done.end(), "tezra_achievement_27"); };

    // No boss has died yet, so the right chapter and the right run type are not enough.
    events->Send(Completed(4, Level::RunType::Boss));
    grunthar = true;
    events->Send(died);
    // The service is asked when the death arrives, so switching the field between sends makes the
    // same pig count as Grunthar's death or as another boss's.
    grunthar = false;
    events->Send(died);  // another boss clears the flag
    events->Send(Completed(4, Level::RunType::Boss));
    grunthar = true;
    events->Send(died);
    events->Send(Completed(4, Level::RunType::Normal));
    // A fresh death comes before each completion, so the two failing cases each differ in one
    // thing only: a Normal run in chapter 4, then a Boss run in chapter 3.
    events->Send(died);
    events->Send(Completed(3, Level::RunType::Boss));
    EXPECT_EQ(count(), 0);
    events->Send(died);
    events->Send(Completed(4, Level::RunType::Boss));
    EXPECT_EQ(count(), 1);
}

TEST_F(AchievementsTest, AllStarsNeedEveryLevelOfTheChaptersUpToTheTarget) {
    auto controller = Make();
    controller->Init();
    user->Become(true, "player-1");
    for (int32_t chapter = 1; chapter <= 10; ++chapter) chapters.push_back({chapter, {3, 3, 3}});
    // Index 4 is chapter 5 and index 1 its second level, so one level out of three has two stars
    // instead of three.
    chapters[4].second[1] = 2;
    chapters[9].second[0] = std::nullopt;  // chapter 10 does not matter
    const auto count = [this](const char* id) { return std::count(done.begin(), done.end(), id); };
    // A completed run is what triggers the check. Chapter 1 is full, so number 22 is reported,
    // while the gap in chapter 5 holds number 23 back.
    events->Send(Completed(1, Level::RunType::Normal));
    EXPECT_EQ(count("tezra_achievement_22"), 1) << "chapter 1 alone";
    EXPECT_EQ(count("tezra_achievement_23"), 0) << "a level of chapter 5 lacks a star";
    // With chapter 5 full and the gap in chapter 10 still there, number 23 is reported, so its
    // target covers chapter 5 but not chapter 10. The stars are read anew at each completed run.
    chapters[4].second[1] = 3;
    events->Send(Completed(1, Level::RunType::Normal));
    EXPECT_EQ(count("tezra_achievement_23"), 1);
}

TEST_F(AchievementsTest, AnEpicFailCountsDeadBirdsThatAreNoReplicasUntilAPigPops) {
    auto controller = Make();
    controller->Init();
    user->Become(true, "player-1");
    // A bird, a copy made in flight (the shootable's flag) and one whose bird component is a copy.
    auto* bird = Shot(false);
    // These shootables carry a Bird component, so the replica flags are what sets the copies apart
    // from a real bird.
    bird->GameObject()->AddComponent<Run::Bird>();
    auto* inFlightCopy = Shot(false);
    inFlightCopy->GameObject()->AddComponent<Run::Bird>();
    inFlightCopy->IsReplica = true;
    auto* copy = Shot(false);
    copy->GameObject()->AddComponent<Run::Bird>()->m_isReplica = true;
    const auto died = [this](Run::Shootable* shootable) {
        Run::ShootableDiedEventArgs e;
        e.Shootable = shootable;
        events->Send(e);
    };
    const auto count = [this] { return std::count(done.begin(), done.end(), "tezra_achievement_21"); };

    events->Send(Run::RunStartedEventArgs{});
    for (int i = 0; i < 9; ++i) died(bird);
    Run::DestructibleDiedEventArgs pig;
    // The pig is marked by Type alone here; the Pig pointer is left unset, unlike in the boss
    // test.
    pig.Type = Run::DestructibleType::Pig;
    events->Send(pig);
    // Nine deaths on each side of the pig, then ten copies. Without the restart the count would
    // reach 18, and with copies counted it would reach 19; either would pass the limit of ten.
    for (int i = 0; i < 9; ++i) died(bird);
    for (int i = 0; i < 5; ++i) {
        died(inFlightCopy);
        died(copy);
    }
    EXPECT_EQ(count(), 0) << "a popped pig starts again and copies never count";
    // The tenth real bird since the pig popped, which is the first moment the achievement is due.
    died(bird);
    EXPECT_EQ(count(), 1);
}

}  // namespace
}  // namespace Brask::Tezra::Progression
