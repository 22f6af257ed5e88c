// What the reward system keeps for the next start: a reward shown and saved comes back as the
// player saw it, and a hand-out that failed for a reason that can pass leaves its reward saved.

#include <gtest/gtest.h>

#include <set>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "commons/net/ServerException.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/factories/CostumeAndFeatherRewardFactories.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/tests/HandoutTestSupport.h"
#include "runtime/net/HttpMessageHandler.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace HandoutTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Tezra = ::Brask::Tezra;

// The next start: a new reward system over what the device saved.
class RewardSystemRestartTest : public HandoutTest {
protected:
    RewardSystemRestartTest() { ServiceLocator<Tezra::SeasonPass::IQuestActionProcessor>::SetService(quests); }
    ~RewardSystemRestartTest() override {
        ServiceLocator<Tezra::SeasonPass::IQuestActionProcessor>::SetService(nullptr);
    }

    // The start-up's claim of the saved rewards, run to its end.
    void Claim() {
        Runtime::Task<bool> claim =
            RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(system->ClaimUnclaimedRewards()));
        RunUntilDone(claim);
        EXPECT_TRUE(claim.IsCompletedSuccessfully());
    }

    std::shared_ptr<HandoutQuests> quests = std::make_shared<HandoutQuests>();
};

// A paid chest whose hand-out fails, while it is prepared (its quest report) or while it is shown:
// a failure that can pass keeps it saved, and the next start hands it out once; a failure for good
// drops it, so that it does not fail again at every start.
TEST_F(RewardSystemRestartTest, AChestWhoseHandoutFailsForAPassingReasonStaysSavedForTheNextStart) {
    const std::exception_ptr timeOut = std::make_exception_ptr(Runtime::TaskCanceledException(
        "The request was canceled due to the configured HttpClient.Timeout of 2 seconds elapsing.",
        std::make_exception_ptr(Runtime::TimeoutException("The operation was canceled."))));
    const std::exception_ptr noConnection =
        std::make_exception_ptr(Runtime::Net::HttpRequestException("Connection refused"));
    const std::exception_ptr serverError =
        std::make_exception_ptr(Brask::Commons::System::Net::ServerException("Bad Gateway"));
    const std::exception_ptr forGood = std::make_exception_ptr(Runtime::InvalidOperationException("no such card"));
    struct Case {
        const char* name;
        bool whilePrepared;  // else while shown
        std::exception_ptr error;
        bool kept;
    };
    const Case cases[] = {
        {"prepared, no connection", true, noConnection, true}, {"prepared, server error", true, serverError, true},
        {"prepared, for good", true, forGood, false},          {"shown, time-out", false, timeOut, true},
        {"shown, no connection", false, noConnection, true},   {"shown, for good", false, forGood, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver({});
        quests->failure = c.whilePrepared ? c.error : nullptr;
        quests->reports = 0;
        if (!c.whilePrepared) screen->whileShowing = [&c](RewardPtr) { std::rethrow_exception(c.error); };
        {
            ::TestSupport::ExpectLoggedErrors expected("The reward handout failed");
            Runtime::Task<void> failed =
                Give({factory->CreateReward(Kind::PremiumGacha, 1, RewardSource::GachaShop)}, RewardSource::GachaShop);
            RunUntilDone(failed);
            EXPECT_TRUE(failed.IsFaulted()) << "a failed hand-out is not a stopped one (cancelled)";
            EXPECT_FALSE(FaultOf(failed).empty());
            EXPECT_EQ(expected.Count(), 1u);
        }
        EXPECT_FALSE(screen->open);
        EXPECT_EQ(system->NumRegisteredRewards(), 0) << "the failed chest leaves the queue";
        EXPECT_EQ(Persisted(),
                  c.kept ? std::vector<std::string>{"PremiumGacha@GachaShop"} : std::vector<std::string>{});
        EXPECT_THAT(Entries("consume:"), IsEmpty());

        // The next start, with the server answering.
        quests->failure = nullptr;
        screen->whileShowing = nullptr;
        StartOver(section->data->UnclaimedRewards);
        Claim();
        EXPECT_EQ(Entries("consume:card").size(), c.kept ? 1u : 0u) << "the chest's pick is handed out";
        EXPECT_EQ(quests->reports, c.kept ? 2 : 1) << "the chest prepared again reports its opening again";
        EXPECT_THAT(Persisted(), IsEmpty());

        // And the start after it has nothing to hand out.
        StartOver(section->data->UnclaimedRewards);
        Claim();
        EXPECT_THAT(Entries("consume:"), IsEmpty());
    }
}

// The quest report's request running out of time ends the report cancelled, and a cancelled
// preparation ends its wait: the chest is handed out at once, nothing waits for the next start.
TEST_F(RewardSystemRestartTest, AChestWhoseQuestReportRunsOutOfTimeIsHandedOutAtOnce) {
    quests->failure = std::make_exception_ptr(Runtime::TaskCanceledException(
        "The request was canceled due to the configured HttpClient.Timeout of 2 seconds elapsing.",
        std::make_exception_ptr(Runtime::TimeoutException("The operation was canceled."))));
    Runtime::Task<void> given =
        Give({factory->CreateReward(Kind::PremiumGacha, 1, RewardSource::GachaShop)}, RewardSource::GachaShop);
    RunUntilDone(given);
    EXPECT_TRUE(given.IsCompletedSuccessfully());
    EXPECT_EQ(quests->reports, 1);
    EXPECT_EQ(Entries("consume:card").size(), 1u);
    EXPECT_THAT(Persisted(), IsEmpty());
}

// ---- Feathers whose bird was chosen when they were made ----

class RewardSystemRestartTestsPlayer final : public Tezra::Player::IRewardPlayerController {
public:
    std::shared_ptr<Tezra::Player::IWallet> GetWallet() override { return nullptr; }
    int32_t GetMaxCardLevel() override { return 7; }
    void ConsumeFeathers(int32_t amount, const std::string& birdId, RewardSource, RewardType,
                         const std::optional<Rewards::RepickInfo>&,
                         const std::optional<std::map<std::string, std::string>>&) override {
        feathers.push_back(std::to_string(amount) + ":" + birdId);
    }
    std::vector<std::string> feathers;
};

class RewardSystemRestartTestsUnlocked final : public Tezra::Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& id) override { return id == "DarEzid" || id == "VudariZizu" || id == "birdA"; }
};

class RewardSystemRestartTestsNoMeters final : public Tezra::Events::IFeatherMeterEventController {
public:
    bool HasRunningEvent(const std::string&) override { return false; }
    bool HasParticipatedExpiredEvent(const std::string&) override { return false; }
    std::shared_ptr<const Tezra::Events::FeatherMeterEvent> GetRunningEvent(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Tezra::Events::Content::FeatherMeterEventData> GetEventData(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Tezra::Events::Content::FeatherMeterEventData> SetEventSeen(
        const Tezra::Events::FeatherMeterEvent&) override {
        return nullptr;
    }
};

class RewardSystemRestartTestsTuning final : public Rewards::Classes::IRewardTuning {
public:
    std::shared_ptr<const Tezra::Configuration::TweakDataConfiguration> TweakData() override { return tweak; }
    std::shared_ptr<Tezra::Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Tezra::Configuration::TweakDataConfiguration>();
};

// Draws the last index of the range.
class RewardSystemRestartTestsLastDraw final : public Tezra::Commons::Stagebind::IRandom {
public:
    int32_t Range(int32_t, int32_t max) override { return max - 1; }
    float Range(float, float maxInclusive) override { return maxInclusive; }
};

// The real feather factory: the player's core birds DarEzid (40 tokens), VudariZizu (12) and birdA
// (30); a random draw takes birdA, the fewest tokens give VudariZizu.
class RewardSystemRestartFeathersTest : public RewardSystemRestartTest {
protected:
    RewardSystemRestartFeathersTest() {
        auto birds = std::make_shared<Tezra::Cards::CardSpecificationCollection>();
        for (const auto& [name, tokens] :
             {std::pair<const char*, int32_t>{"DarEzid", 40}, {"VudariZizu", 12}, {"birdA", 30}}) {
            auto card = std::make_shared<Tezra::Cards::CardSpecification>(name, 1);
            card->Tokens = tokens;
            birds->Add(card);
        }
        Rewards::Factories::FeatherRewardFactory::Services services;
        services.eventController = std::make_shared<FakeEventController>();
        services.playerController = player;
        services.unlockedBirds = std::make_shared<RewardSystemRestartTestsUnlocked>();
        services.featherMeterEvents = std::make_shared<RewardSystemRestartTestsNoMeters>();
        services.coreBirds = [birds] { return birds; };
        services.guestBirds = [] { return std::make_shared<Tezra::Cards::CardSpecificationCollection>(); };
        services.tuning = std::make_shared<RewardSystemRestartTestsTuning>();
        services.birdOfTheDay =
            std::make_shared<Rewards::Factories::BirdOfTheDayRewardIdentifierProvider>(services.coreBirds);
        services.makeRandom = [] { return std::make_shared<RewardSystemRestartTestsLastDraw>(); };
        auto feathers = std::make_shared<Rewards::Factories::FeatherRewardFactory>(
            std::move(services), std::make_shared<StubInnerFactory>(std::vector{Kind::RainbowFeathers}));
        factory = std::make_shared<Rewards::RewardFactory>(
            std::make_shared<RecordingReplacementController>(),
            std::vector<std::shared_ptr<Rewards::UI::IInnerRewardFactory>>{
                feathers, std::make_shared<StubInnerFactory>(std::vector{Kind::RainbowFeathers})});
        StartOver({});
    }

    std::shared_ptr<RewardSystemRestartTestsPlayer> player = std::make_shared<RewardSystemRestartTestsPlayer>();
};

TEST_F(RewardSystemRestartFeathersTest, FeathersOfARandomBirdSavedAndRestoredGoToTheBirdTheyShowed) {
    RewardData random = Data("Feathers", 50);
    random.insert_or_assign("FeatherProviderMode", Box("Random"));
    auto card = std::dynamic_pointer_cast<Rewards::Classes::FeatherReward>(
        factory->CreateReward(random, RewardSource::FreeGacha));
    ASSERT_TRUE(card);
    ASSERT_EQ(card->Identifier(), "birdA") << "the bird the card shows";
    // Picked from the chest's table: registered, saved, and the application closed before the
    // hand-out.
    system->RegisterReward(card, Source(RewardSource::FreeGacha), true);
    EXPECT_THAT(Persisted(), ElementsAre("birdA@FreeGacha"));

    StartOver(section->data->UnclaimedRewards);
    Claim();
    EXPECT_THAT(player->feathers, ElementsAre("50:birdA"));
    EXPECT_THAT(Persisted(), IsEmpty());
}

TEST_F(RewardSystemRestartFeathersTest, FeathersSavedWithoutTheirBirdStillGoToTheBirdWithTheFewestTokens) {
    // As an earlier version saved a random bird's feathers.
    RewardData earlier = Data("Feathers", 50);
    earlier.insert_or_assign("Identifier", Box(""));
    earlier.insert_or_assign("RewardSource", Box("FreeGacha"));
    StartOver({Rewards::RewardDataJson::ToJson(earlier)});
    Claim();
    EXPECT_THAT(player->feathers, ElementsAre("50:VudariZizu"));
    EXPECT_THAT(Persisted(), IsEmpty());
}

}  // namespace
