/*
 * Plays the costume reward screen frame by frame and checks what has happened at chosen moments. A
 * test puts parts into the owned data, calls Start to initialize the screen and launch its
 * coroutine, then uses RunFor to move time on. The costume controller, the slingshot animator and
 * the clan controller share one event bus, on which the fixture records costume changes and
 * set-completed sounds, while other sounds go to a recording audio port. Ownership has to be in
 * place before Start, because the screen compares the hat with what is owned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "costumes/tests/CostumeCardFakes.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "costumes/visualizations/GUICostumeRewardVisualization.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/power/PowerChangeAnimators.h"
#include "rewards/classes/CostumeRewards.h"
#include "social/clans/ClanController.h"
#include "social/clans/tests/ClanTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/ports/audio/SetCompletedAudioEvent.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Costumes::Visualizations {
namespace {

using namespace ::Brask::Tezra::Costumes::Testing;
using CostumeVisualizationTestsSource = GameServer::Common::Models::Rewards::RewardSource;
using CostumeVisualizationTestsType = GameServer::Common::Models::Rewards::RewardType;

// Wires the screen with real costume and clan controllers on top of a scripted clan service and
// recording audio, so the tests see decisions and timing without a server or sound output.
class CostumeVisualizationTest : public EngineTests::EngineTest {
protected:
    CostumeVisualizationTest() {
        costumes.gameData->costumes->Tiers["Legendary"] = Tier(CostumeTierId::Legendary, 5.0f);
        // The sets differ in tier so that hats can be ranked: Royal is Rare and outranks the
        // Common Pirate, and Crown is the Legendary one that concerns the clan.
        costumes.loader->sets["Pirate"] = MakeSet("Pirate", {"DarEzid", "ZoruDevu"});
        costumes.loader->sets["Royal"] = MakeSet("Royal", {"DarEzid", "ZoruDevu"});
        costumes.loader->sets["Crown"] = MakeSet("Crown", {"DarEzid", "ZoruDevu"});
        costumes.Library({Released("Pirate", CostumeTierId::Common), Released("Royal", CostumeTierId::Rare),
                          Released("Crown", CostumeTierId::Legendary)});
        Audio::AudioManagerPort::Bind(sounds);

        visualization = MakeWith<GUICostumeRewardVisualization>("hat");
        // Well above the 0.06 seconds after which the first test looks, so a pause before the tier
        // panel is visible to it.
        visualization->m_showFlockBeforeNewTier = 0.5f;
        visualization->m_birdsContainer = Make("birds");
        visualization->cardParent = Make("card parent");
        visualization->m_hatTierRoot = Make("tier");
        visualization->m_flockPower = Make("power")->AddComponent<Engine::Widgets::Label>();
        // The animator is not passed through the screen's services; it sits on the same game
        // object. It gets the shared bus, so its set-completed event reaches the handler
        // registered below.
        slingshot = visualization->GameObject()->AddComponent<BuildYourDeck::GUISlingshotLevelupAnimator>();
        BuildYourDeck::FlockpowerChangeServices slingshotServices;
        slingshotServices.Events = costumes.bus;
        slingshot->SetServices(slingshotServices);

        Social::ClanController::Services clanServices;
        clanServices.ClanService = clanService;
        clanServices.EventManager = costumes.bus;
        clans = std::make_shared<Social::ClanController>(std::move(clanServices));
        GUICostumeRewardVisualization::Services services;
        services.Events = costumes.bus;
        services.CostumeController = costumes.controller;
        services.EvolutionController = costumes.evolution;
        services.Clans = clans;
        visualization->SetServices(services);

        costumes.bus->RegisterHandler<CostumeChangedEventArgs>([this](const CostumeChangedEventArgs& e) {
            changed.push_back(e.costumePartId.SetId + "/" + e.costumePartId.BirdId);
        });
        costumes.bus->RegisterHandler<Audio::SetCompletedAudioEventArgs>(
            [this](const Audio::SetCompletedAudioEventArgs& e) { slingshotSounds.push_back(e.EventName); });
    }
    // The audio port is global, so the recorder is unbound here; otherwise it would stay bound
    // after the test that made it.
    ~CostumeVisualizationTest() override { Audio::AudioManagerPort::Bind(nullptr); }

    // The source decides the course of the screen: the default arena reward goes straight to the
    // hat, while a costume chest shows a card first.
    static std::shared_ptr<Rewards::Classes::CostumeReward> Hat(
        const std::string& set, const std::string& bird,
        CostumeVisualizationTestsSource source = CostumeVisualizationTestsSource::ArenaReward) {
        auto reward = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
        reward->SetCostumePartId(CostumePartId(set, bird));
        reward->SetRewardSource(source);
        return reward;
    }
    // Initialize has to come before Visualize, which relies on the reward it was given. Calling
    // Start again reuses the same screen and does not clear done, so a test that checks done twice
    // must reset it.
    void Start(const Rewards::RewardPtr& reward) {
        visualization->Initialize(nullptr, reward, 3000);
        visualization->StartCoroutine(Track(visualization->Visualize()));
    }
    // Waits for the whole inner routine before setting the flag, so done means that the screen has
    // finished, not just started. The routine is taken by value and so lives in this coroutine's
    // own frame.
    Engine::Routine Track(Engine::Routine routine) {
        co_yield std::move(routine);
        done = true;
    }
    void RunFor(double seconds) {
        // Time moves in whole frames, rounded up. The small tolerance stops a rounding error from
        // adding a frame: if kFrame were 0.1, ten additions would give just under 1.0, and
        // RunFor(1.0) would step an eleventh time.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }

    Testing::Costumes costumes;
    std::shared_ptr<CardTesting::CardRecordingAudio> sounds = std::make_shared<CardTesting::CardRecordingAudio>();
    std::shared_ptr<SocialTests::ScriptedClanService> clanService =
        std::make_shared<SocialTests::ScriptedClanService>();
    std::shared_ptr<Social::ClanController> clans;
    GUICostumeRewardVisualization* visualization = nullptr;
    BuildYourDeck::GUISlingshotLevelupAnimator* slingshot = nullptr;
    std::vector<std::string> changed;
    std::vector<std::string> slingshotSounds;
    bool done = false;
};

TEST_F(CostumeVisualizationTest, TheBestHatIsEquippedAndAWeakerOneOnlyAnnouncedAndACompleteSetUpgradesTheSlingshot) {
    // In the first case the two owned parts complete Pirate, so the hat is worn and the slingshot
    // upgraded. In the second the Royal hat outranks the reward and Pirate lacks ZoruDevu, so
    // neither happens.
    struct Case {
        const char* name;
        std::vector<CostumePartId> owned;
        bool equipped;
        bool slingshot;
    };
    const CostumePartId part("Pirate", "DarEzid");
    for (const Case& c : {Case{"completes the set", {{"Pirate", "DarEzid"}, {"Pirate", "ZoruDevu"}}, true, true},
                          Case{"weaker than the worn", {{"Pirate", "DarEzid"}, {"Royal", "DarEzid"}}, false, false}}) {
        SCOPED_TRACE(c.name);
        costumes.section->data = std::make_shared<PersistentCostumeData>();
        // The owned data has just been replaced, and the controller caches the best hat, so
        // without this the second case could be judged by the hat of the first.
        costumes.controller->EmptyBestHatCache();
        for (const CostumePartId& owned : c.owned) costumes.Own(owned.SetId, owned.BirdId);
        changed.clear();
        slingshotSounds.clear();
        done = false;
        TestSupport::ExpectLoggedErrors noFlockRow("flock row template");

        Start(Hat(part.SetId, part.BirdId));
        // Read before any frame is stepped: whether the slingshot goes up is settled during Start,
        // not when its animation plays.
        EXPECT_EQ(visualization->UpgradedSlingshot(), c.slingshot);
        RunFor(0.06);
        EXPECT_EQ(costumes.controller->IsPartEquipped(part), c.equipped);
        if (!c.equipped) {
            // A hat that is not worn still raises one change event, carrying the rewarded part and
            // not the one being worn.
            EXPECT_EQ(changed, std::vector<std::string>{"Pirate/DarEzid"});
        }
        EXPECT_EQ(visualization->m_hatTierRoot->ActiveSelf(), !c.equipped)
            << "a new best hat shows the tier panel after the pause, another one at the unlock";
        // 0.06 and 0.9 seconds make 0.96, just short of the one-second wait; the next 0.2 make
        // 1.16, just past it.
        RunFor(0.9);
        EXPECT_TRUE(slingshotSounds.empty()) << "the slingshot waits a second";
        RunFor(0.2);
        EXPECT_EQ(slingshotSounds, c.slingshot ? std::vector<std::string>{"SetComplete"} : std::vector<std::string>{});

        // More than 13 seconds in, the animations have had ample time, so an unfinished routine
        // shows that it is held by the wait for continue alone.
        RunFor(12.0);
        EXPECT_TRUE(visualization->m_hatTierRoot->ActiveSelf());
        EXPECT_FALSE(done) << "it waits for continue";
        // Fast forward doubles as the continue button. The screen resets it when it uses it, so
        // one press cannot also skip a later wait.
        visualization->SetFastForward(true);
        RunFor(0.1);
        EXPECT_TRUE(done);
        EXPECT_FALSE(visualization->FastForward()) << "continue is taken";
        EXPECT_EQ(std::count(sounds->posts.begin(), sounds->posts.end(), "other Interface/WinScreen/Counter"), 1);
        // The recorder lives for the whole test, so the counter sound of this case would otherwise
        // be counted again in the next.
        sounds->posts.clear();
    }
}

TEST_F(CostumeVisualizationTest, ALegendaryHatSendsOneHubMessageWhoseFailureIsLogged) {
    // The controller is given a clan first, so that there is one to receive the message.
    clans->UpdateClanModels(SocialTests::ClanFixture::ClanOf(1, {}), std::nullopt);
    costumes.Own("Crown", "DarEzid");
    Start(Hat("Crown", "DarEzid"));
    RunFor(0.1);
    EXPECT_EQ(clanService->calls, std::vector<std::string>{"SendHubMessage"});

    // Set up before the pending request is completed, because the error is logged only once the
    // refusal arrives.
    TestSupport::ExpectLoggedErrors failure("legendary hat failed: offline");
    Online::HttpResponse<std::string> refused;
    refused.Error = Online::DetailedErrorResponse{};
    refused.Error->message = "offline";
    clanService->text->InternalComplete(refused);
    RunFor(0.1);

    // Cleared so that the check below sees only calls caused by the Common hat.
    clanService->calls.clear();
    Start(Hat("Pirate", "DarEzid"));
    RunFor(0.1);
    EXPECT_TRUE(clanService->calls.empty()) << "only a legendary hat tells the clan";
}

TEST_F(CostumeVisualizationTest, AHatFromTheCostumeChestShowsItsCardForAWhileBeforeItUnlocks) {
    auto cards = std::make_shared<CardTesting::JournalCards>();
    auto rewards = CardTesting::CardRewardFactory();
    // Both slots are filled before Start, since the card is created and captured during Start,
    // before the first frame.
    CardTesting::CardLocatorSlot<RezidEdUrereru::IGUIMadnessCardFactory> cardSlot(cards);
    CardTesting::CardLocatorSlot<Rewards::IRewardFactory> rewardSlot(rewards);
    costumes.Own("Pirate", "DarEzid");
    const CostumePartId part("Pirate", "DarEzid");

    Start(Hat("Pirate", "DarEzid", CostumeVisualizationTestsSource::CostumeChest));
    EXPECT_EQ(cards->journal->at(0), "init 3000");
    EXPECT_EQ(cards->journal->at(1), "capture 18") << "the card is 1.8 times its size";
    EXPECT_FALSE(visualization->m_birdsContainer->ActiveSelf()) << "the card hides the birds";
    // At 0.76 seconds the card still covers the screen and the hat is not worn; by 0.86 the card
    // is gone, the birds are back and the hat is on. Without a card the hat is already worn after
    // 0.06 seconds.
    RunFor(0.76);
    EXPECT_FALSE(costumes.controller->IsPartEquipped(part));
    EXPECT_TRUE(visualization->Card()->GameObject()->ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(visualization->Card()->GameObject()->ActiveSelf());
    EXPECT_TRUE(visualization->m_birdsContainer->ActiveSelf());
    EXPECT_TRUE(costumes.controller->IsPartEquipped(part));
}

// The reward carries the Costume type but is a plain BaseReward, so the refusal goes by the
// object's class and not by its type field. It comes from Initialize, before any coroutine starts.
TEST_F(CostumeVisualizationTest, ARewardOfAnotherClassIsRefused) {
    try {
        visualization->Initialize(
            nullptr, std::make_shared<Rewards::BaseReward>(CostumeVisualizationTestsType::Costume, 1, "", "", ""),
            3000);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Reward is not a CostumeReward");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Costumes::Visualizations
