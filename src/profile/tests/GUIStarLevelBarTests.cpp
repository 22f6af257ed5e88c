/*
 * Tests a bar that shows a player's rank and the stars gained within it, counts new stars up over
 * time and pauses for a popup at a rank-up. Required gives the total stars at which a rank is
 * left, so rank 3 runs from Required(2) = 25 to Required(3) = 45. The fixture feeds rank, stars
 * and popup state through lambdas, and the bus handlers log events together with the meter text at
 * that moment. Animations and delays move on when the engine loop runs frames, so the tests choose
 * the passing time. The stars waiting to be shown live in a player preference, which the fixture
 * sets before a test and deletes after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "profile/info_bars/GUIStarLevelBar.h"
#include "rewards/core/IReward.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile::InfoBars;
using Brask::Tezra::Profile::GUIPlayerInfoState;

// First rank-up at 10 stars, 5 more for every rank after.
int32_t Required(int32_t rank) { return rank * 10 + 5 * rank * (rank - 1) / 2; }

class StarLevelBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        // Logs the meter text as it stands when the event arrives, which shows whether the event
        // comes before or after the meter moves.
        bus->RegisterHandler<GiveStarsEventArgs>(std::function<void(const GiveStarsEventArgs&)>(
            [this](const GiveStarsEventArgs&) { log.push_back("star at " + meterLabel->Text()); }));
        bus->RegisterHandler<StarsLevelUpEventArgs>(std::function<void(const StarsLevelUpEventArgs&)>(
            [this](const StarsLevelUpEventArgs&) { log.push_back("level up"); }));
        Engine::GameObject* object = Engine::GameObject::Create("stars");
        bar = object->AddComponent<GUIStarLevelBar>();
        GUIStarLevelBar::Parts parts;
        parts.starLevelLabel = rankLabel = Engine::GameObject::Create("rank")->AddComponent<Engine::Widgets::Label>();
        parts.starLevelProgressLabel = meterLabel =
            Engine::GameObject::Create("meter text")->AddComponent<Engine::Widgets::Label>();
        parts.starLevelProgressBar = meter =
            Engine::GameObject::Create("meter")->AddComponent<Engine::Widgets::ProgressBar>();
        // At 0.05 s a frame, as the tests run it, this takes about four frames.
        parts.animationDuration = 0.2f;
        bar->ConfigureParts(std::move(parts));
        // The services are given by position. The popup service returns a function that the bar
        // asks again and again; it gives true while the popup is open, and the last three services
        // stay empty.
        bar->SetServices({&Required, [this] { return rank; }, [this] { return stars; },
                          [this](int32_t newRank) {
                              log.push_back("popup " + std::to_string(newRank) + " at " + meterLabel->Text());
                              popupOpen = true;
                              return std::function<bool()>([this] { return popupOpen; });
                          },
                          [this] { return showNextReward; }, nullptr, nullptr, nullptr});
        // Three stars are waiting at the start of each test, so a test that needs none has to set
        // this to 0 itself.
        Engine::PlayerPrefs::SetInt(StarsGainedPreference, 3);
    }
    void TearDown() override {
        // Preferences and the service locator are not part of the fixture, so both are cleared to
        // keep their state out of the next test.
        Engine::PlayerPrefs::DeleteKey(StarsGainedPreference);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    int32_t rank = 3;
    // Rank 3 starts at 25 stars, so 37 stars are 12 of the 20 this rank needs.
    int32_t stars = 37;
    bool popupOpen = false;
    bool showNextReward = true;
    std::vector<std::string> log;
    Engine::Widgets::Label* rankLabel = nullptr;
    Engine::Widgets::Label* meterLabel = nullptr;
    Engine::Widgets::ProgressBar* meter = nullptr;
    GUIStarLevelBar* bar = nullptr;
};

TEST_F(StarLevelBarTest, TheMeterShowsTheStarsWithinTheRank) {
    bar->Init(GUIPlayerInfoState::MainMenu);
    EXPECT_EQ(bar->PreviousLevelStarRequirement(), 25);
    EXPECT_EQ(bar->NextLevelStarRequirement(), 45);
    EXPECT_EQ(bar->StarsNeededForNextRank(), 20);
    EXPECT_EQ(rankLabel->Text(), "3");
    EXPECT_EQ(meterLabel->Text(), "12/20");
    EXPECT_FLOAT_EQ(meter->Value(), 0.6f);
}

TEST_F(StarLevelBarTest, GivingStarsPastARankCountsOpensThePopupAndCarriesOn) {
    // Two short of the 45 that end rank 3, so the meter starts at 18/20 and adding 3 crosses into
    // rank 4.
    stars = 43;
    bar->Init(GUIPlayerInfoState::MainMenu);
    std::vector<int32_t> completed;
    bar->AddStars(3, [&](int32_t levels) { completed.push_back(levels); });
    // One second of frames, long enough for the count to reach the rank-up and then stand still
    // behind the popup.
    loop.RunFrames(20, 0.05);
    // The two stars up to the rank are counted in one go, to 45.
    EXPECT_EQ(log, (std::vector<std::string>{"star at 18/20", "star at 18/20", "level up", "popup 4 at 20/20"}));
    // The rank service still returns 3, so the bar keeps its own rank while it counts.
    EXPECT_EQ(bar->CurrentRank(), 4);
    EXPECT_TRUE(completed.empty());  // waits while the popup is open

    // Nothing notifies the bar; it finds the popup closed the next time it asks.
    popupOpen = false;
    loop.RunFrames(20, 0.05);
    // The star event comes before the meter moves. The total is now 46, which is 1 of the 70 - 45
    // = 25 stars of rank 4.
    EXPECT_EQ(log.back(), "star at 0/25");  // the meter was reset for the new rank
    EXPECT_EQ(meterLabel->Text(), "1/25");
    // The callback receives the number of ranks gained, not the number of stars.
    EXPECT_EQ(completed, std::vector<int32_t>{1});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(StarsGainedPreference, -1), 3);  // the popup clears it
}

TEST_F(StarLevelBarTest, GivingNoStarsClearsTheWaitingStarsAndCompletesWithZero) {
    bar->Init(GUIPlayerInfoState::MainMenu);
    std::vector<int32_t> completed;
    // The callback still runs with nothing to count, so a caller waiting for it is not left
    // hanging.
    bar->AddStars(0, [&](int32_t levels) { completed.push_back(levels); });
    loop.RunFrames(2, 0.05);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(completed, std::vector<int32_t>{0});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(StarsGainedPreference, -1), 0);
}

TEST_F(StarLevelBarTest, RemovingStarsDropsTheRankByOneAtMost) {
    bar->Init(GUIPlayerInfoState::MainMenu);
    EXPECT_EQ(bar->RemoveStars(30), 2);  // 7 stars: below ranks 2 and 1
    // 37 - 30 = 7 stars measured from the start of rank 2 at 10 give -3, out of 25 - 10 = 15.
    EXPECT_EQ(meterLabel->Text(), "-3/15");
}

TEST_F(StarLevelBarTest, TheNextRewardShowsOnlyOnTheMapWithNoStarsWaiting) {
    // SetUp leaves 3 stars waiting, which would hide the reward.
    Engine::PlayerPrefs::SetInt(StarsGainedPreference, 0);
    // Three cases each break a single condition (in a run, not configured, stars waiting), so each
    // one is shown to hide the reward by itself.
    const struct {
        GUIPlayerInfoState state;
        bool configured;
        int32_t waiting;
        bool shown;
    } cases[] = {
        {GUIPlayerInfoState::MainMenu, true, 0, true},  {GUIPlayerInfoState::Launch, true, 0, true},
        {GUIPlayerInfoState::InRun, true, 0, false},    {GUIPlayerInfoState::MainMenu, false, 0, false},
        {GUIPlayerInfoState::MainMenu, true, 2, false},
    };
    for (const auto& c : cases) {
        bar->SetState(c.state);
        showNextReward = c.configured;
        Engine::PlayerPrefs::SetInt(StarsGainedPreference, c.waiting);
        EXPECT_EQ(bar->ShouldShowNextReward(), c.shown) << static_cast<int>(c.state) << c.configured << c.waiting;
    }
}

}  // namespace

namespace {

TEST_F(StarLevelBarTest, StarParticlesFlyAfterTheirDelayFromTheGivenPlaceOrTheOrigin) {
    std::vector<std::pair<int32_t, Engine::Vector3>> emitted;
    // Replaces the whole set from SetUp, so just the particle service is available in this test.
    GUIStarLevelBar::Services services;
    services.emitStarParticles = [&emitted](int32_t count, Engine::Vector3 from) { emitted.emplace_back(count, from); };
    bar->SetServices(std::move(services));
    Profile::IStarLevelBarView& view = *bar;
    view.PlayStarGainParticleSystems(3, 0.5f, Engine::Vector3(1, 2, 3));
    view.PlayStarGainParticleSystems(2, 0.5f);
    // 9 frames of 0.05 s are 0.45 s, short of the 0.5 s delay.
    loop.RunFrames(9, 0.05);
    EXPECT_TRUE(emitted.empty()) << "0.45 s is before the delay";
    // 12 frames make 0.60 s, past the delay even if the summed steps fall slightly short of 0.5.
    // Both calls fall due together and come out in the order they were made.
    loop.RunFrames(3, 0.05);
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[0].first, 3);
    EXPECT_EQ(emitted[0].second, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(emitted[1].first, 2);
    EXPECT_EQ(emitted[1].second, Engine::Vector3()) << "none given: the world origin";
}

TEST_F(StarLevelBarTest, TheNextRewardTagTakesTheNextRanksRewardInTheOldContainersPlace) {
    namespace Models = GameServer::Common::Models::Rewards;
    Engine::PlayerPrefs::SetInt(StarsGainedPreference, 0);
    // The anchor is what triggers the reward tag: it completes through AddDependency and Verify
    // below, and the tag is updated then.
    auto* anchor = bar->GameObject()->AddComponent<UI::AnimatedAnchor>();
    bar->Configure({.animatedAnchor = anchor});
    Engine::GameObject* tag = Engine::GameObject::Create("tag");
    Engine::GameObject* oldContainer = Engine::GameObject::Create("container");
    oldContainer->Transform()->SetParent(tag->Transform(), false);
    // An unusual position, so the check below can tell that the new container took it over from
    // the old one.
    oldContainer->Transform()->SetLocalPosition(Engine::Vector3(5, 6, 0));
    Engine::GameObject* oldGacha = Engine::GameObject::Create("gacha container");
    bar->ConfigureRewardTag({.rewardContainer = oldContainer, .gachaRewardContainer = oldGacha});
    std::vector<std::string> built;
    GUIStarLevelBar::Services services;
    services.starsRequiredForRank = &Required;
    services.currentRank = [this] { return rank; };
    services.showNextStarRankReward = [this] { return showNextReward; };
    // The bar asks for the rank after the current one: rank 3 asks for 4 and gets feathers, rank 7
    // asks for 8 and gets the gacha reward.
    services.rewardForRank = [](int32_t r) -> Rewards::RewardPtr {
        if (r <= 7) return std::make_shared<Rewards::BaseReward>(Models::RewardType::Feathers, 100, "", "", "");
        return std::make_shared<Rewards::BaseReward>(Models::RewardType::PremiumGacha, 1, "", "", "");
    };
    // Notes the amount and whether the gacha form was asked for, so the list shows both what was
    // built and how often.
    services.buildRewardContainer = [&built](const Rewards::RewardPtr& reward, bool gacha) {
        built.push_back(std::to_string(reward->Amount()) + (gacha ? " gacha" : ""));
        return Engine::GameObject::Create("built");
    };
    bar->SetServices(std::move(services));
    Engine::GameObject* screen = Engine::GameObject::Create("screen");

    bar->Init(GUIPlayerInfoState::InRun);
    bar->AddDependency(screen, false);
    EXPECT_TRUE(built.empty()) << "never in a run";

    bar->SetState(GUIPlayerInfoState::MainMenu);
    bar->Verify(false);  // the anchor completes again, now on the map
    ASSERT_EQ(built, std::vector<std::string>{"100"});
    EXPECT_EQ(bar->RewardContainer()->Transform()->Parent(), tag->Transform());
    EXPECT_EQ(bar->RewardContainer()->Transform()->LocalPosition(), Engine::Vector3(5, 6, 0));
    // The rank has not changed, so completing the anchor again must keep the container already
    // built.
    bar->Verify(false);
    EXPECT_EQ(built.size(), 1u) << "the same reward is not built again";

    rank = 7;
    // The bar holds its own rank, so it is initialised again after the field changes.
    bar->Init(GUIPlayerInfoState::MainMenu);
    bar->Verify(false);
    EXPECT_EQ(built, (std::vector<std::string>{"100", "1 gacha"}));
    EXPECT_NE(bar->GachaRewardContainer(), oldGacha);
    EXPECT_EQ(bar->ShownReward()->RewardType(), Models::RewardType::PremiumGacha);
    // Removed before the screen is destroyed, so the anchor no longer depends on it by then.
    bar->RemoveDependency(screen, false);
    loop.RunFrames(3, 0.05);
    Engine::Object::DestroyImmediate(screen);
}

}  // namespace
