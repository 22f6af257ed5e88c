// The start-up queue's claim of the saved rewards over the real reward system: a saved chest whose
// hand-out fails again at the next start ends that action alone, so the later actions and the last
// list still run, and the chest stays saved until a start whose hand-out works gives it once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/net/ServerException.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/shell/config/StartupConfiguration.h"
#include "rewards/tests/HandoutTestSupport.h"
#include "runtime/net/HttpMessageHandler.h"
#include "shell/startup/RewardClaimStartupActions.h"
#include "shell/startup/StartupController.h"
#include "shell/tests/ShellFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/testing/FakeUICore.h"

namespace SavedRewardStartupClaimTesting {

using namespace HandoutTesting;
using ::testing::IsEmpty;
namespace Tezra = ::Brask::Tezra;
namespace StartScreen = Tezra::StartScreen;

constexpr const char* kClaim = "ActionClaimUnclaimedRewards";
constexpr const char* kCoreBird = "ActionClaimCoreBirdUnlock";

// Stands for the actions after the claim: writes its id to the run log, takes one frame.
class SavedRewardStartupClaimLaterAction final : public StartScreen::StartupAction {
public:
    explicit SavedRewardStartupClaimLaterAction(std::shared_ptr<std::vector<std::string>> ran)
        : m_ran(std::move(ran)) {}
    bool ConditionPassed() override { return true; }
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext>) override {
        return Run(m_ran, Config.Id);
    }

private:
    static Engine::Routine Run(std::shared_ptr<std::vector<std::string>> ran, std::string entry) {
        ran->push_back(std::move(entry));
        co_yield nullptr;
    }
    std::shared_ptr<std::vector<std::string>> m_ran;
};

class SavedRewardStartupClaimHost final : public Engine::Behaviour {};

// As the start screen runs the queue after its menu is shown: the after-menu list, the last list,
// then what follows the queue.
Engine::Routine SavedRewardStartupClaimAfterMenu(StartScreen::StartupController* controller,
                                                 std::shared_ptr<std::vector<std::string>> ran) {
    co_yield controller->ExecuteActionsAfterMenu();
    co_yield controller->ExecuteActionsLast();
    ran->push_back("after the queue");
}

class SavedRewardStartupClaimTest : public HandoutTest {
protected:
    SavedRewardStartupClaimTest() {
        ServiceLocator<Tezra::SeasonPass::IQuestActionProcessor>::SetService(quests);
        configuration->value.ActionsBeforeMenuShown.clear();
        configuration->value.ActionsAfterMenuShown = {{kClaim, false, 0, 0}, {kCoreBird, false, 0, 0}};
        configuration->value.ActionsLast = {{kCoreBird, false, 0, 0}};
        registry->Register(kClaim, [this](Runtime::DI::IObjectResolver*) {
            StartScreen::ActionClaimUnclaimedRewards::Services services;
            services.RewardData = [provider = section] { return provider->data; };
            services.RewardSystem = system;
            return std::make_shared<StartScreen::ActionClaimUnclaimedRewards>(std::move(services));
        });
        registry->Register(kCoreBird, [this](Runtime::DI::IObjectResolver*) {
            return std::make_shared<SavedRewardStartupClaimLaterAction>(ran);
        });
        time->now = Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    }
    ~SavedRewardStartupClaimTest() override {
        Engine::Object::DestroyImmediate(host->GameObject());
        ServiceLocator<Tezra::SeasonPass::IQuestActionProcessor>::SetService(nullptr);
    }

    // A new start, with the run log emptied as well.
    void StartOver(std::vector<Runtime::Json::JsonValue> saved) {
        HandoutTest::StartOver(std::move(saved));
        ran->clear();
    }
    // Runs the queue after the menu; true when everything after it ran too.
    bool RunAfterMenu() {
        host->StartCoroutine(SavedRewardStartupClaimAfterMenu(&controller, ran));
        for (int i = 0; i < 200 && (ran->empty() || ran->back() != "after the queue"); ++i) loop.Step(0.1);
        return !ran->empty() && ran->back() == "after the queue";
    }

    std::shared_ptr<HandoutQuests> quests = std::make_shared<HandoutQuests>();
    std::shared_ptr<std::vector<std::string>> ran = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<StartScreen::StartupActionRegistry> registry =
        std::make_shared<StartScreen::StartupActionRegistry>();
    std::shared_ptr<
        Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<StartScreen::StartupConfiguration>>
        configuration = std::make_shared<
            Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<StartScreen::StartupConfiguration>>();
    std::shared_ptr<Tezra::Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Tezra::Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    std::shared_ptr<Tezra::UI::Testing::FakeUICore> ui = std::make_shared<Tezra::UI::Testing::FakeUICore>();
    StartScreen::StartupController controller{
        configuration, std::make_shared<Tezra::ShellTests::HeldSection<Tezra::Player::StartupData>>(),
        time,          nullptr,
        nullptr,       ui,
        nullptr,       nullptr,
        registry};
    SavedRewardStartupClaimHost* host = Engine::GameObject::Create("Host")->AddComponent<SavedRewardStartupClaimHost>();
};

TEST_F(SavedRewardStartupClaimTest, AChestWhoseHandoutFailsAgainAtStartUpStaysSavedAndTheQueueGoesOn) {
    // The after-menu list's action after the claim, the last list's, then what follows the queue.
    const std::vector<std::string> wholeRun = {kCoreBird, kCoreBird, "after the queue"};
    struct Case {
        const char* name;
        std::exception_ptr error;
    };
    const Case cases[] = {
        {"no connection", std::make_exception_ptr(Runtime::Net::HttpRequestException("Connection refused"))},
        {"server error",
         std::make_exception_ptr(Brask::Commons::System::Net::ServerException("Internal Server Error"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hand-out after the purchase failed: the chest waits in the saved list.
        StartOver({});
        quests->failure = c.error;
        quests->reports = 0;
        {
            ::TestSupport::ExpectLoggedErrors expected("The reward handout failed");
            Runtime::Task<void> failed =
                Give({factory->CreateReward(Kind::PremiumGacha, 1, RewardSource::GachaShop)}, RewardSource::GachaShop);
            RunUntilDone(failed);
            EXPECT_TRUE(failed.IsFaulted());
            EXPECT_FALSE(FaultOf(failed).empty());
        }
        ASSERT_EQ(Persisted(), std::vector<std::string>{"PremiumGacha@GachaShop"});

        // The next start, while the cause lasts: the claim fails, the queue goes on.
        StartOver(section->data->UnclaimedRewards);
        {
            ::TestSupport::ExpectLoggedErrors handout("The reward handout failed");
            ::TestSupport::ExpectLoggedErrors claim("The hand-out of the saved rewards failed");
            EXPECT_TRUE(RunAfterMenu()) << "the queue and what follows it end";
            EXPECT_EQ(handout.Count(), 1u);
            EXPECT_EQ(claim.Count(), 1u);
        }
        EXPECT_EQ(*ran, wholeRun) << "the actions after the claim and the last list still run";
        EXPECT_FALSE(controller.IsInteractionLocked()) << "the start screen takes input again";
        EXPECT_FALSE(screen->open);
        EXPECT_EQ(quests->reports, 2) << "the chest was prepared again";
        EXPECT_THAT(Entries("consume:"), IsEmpty());
        EXPECT_EQ(Persisted(), std::vector<std::string>{"PremiumGacha@GachaShop"}) << "the chest stays saved";

        // A start with the cause gone hands it out once.
        quests->failure = nullptr;
        StartOver(section->data->UnclaimedRewards);
        EXPECT_TRUE(RunAfterMenu());
        EXPECT_EQ(*ran, wholeRun);
        EXPECT_EQ(Entries("consume:card").size(), 1u) << "the chest's pick is handed out";
        EXPECT_THAT(Persisted(), IsEmpty());

        // And the start after it has nothing to hand out.
        StartOver(section->data->UnclaimedRewards);
        EXPECT_TRUE(RunAfterMenu());
        EXPECT_EQ(*ran, wholeRun);
        EXPECT_THAT(Entries("consume:"), IsEmpty());
    }
}

}  // namespace SavedRewardStartupClaimTesting
