/*
 * Checks promo code claims at two levels. One fixture sends claims through the real controller and
 * API service to a scripted HTTP server, and compares the request path and the state made from the
 * answer. The other drives the popup presenter with fakes that answer at once; screens, advisor
 * and view write into one shared log, so a single vector comparison proves both the steps and
 * their order. Popup events from the bus go into a separate list, which keeps growing through a
 * test while the log is cleared for each submission.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/rest/tests/RestTestSupport.h"
#include "store/billing/PromoCodes.h"
#include "store/billing/PurchaseFlow.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "store/tests/StoreScreenFakes.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::PromoCodes {
namespace {

using Online::Testing::RestStack;
using StoreTesting::PresetRewardFactory;
using StoreTesting::RecordingRewardSystem;

// The RestStack base is built before the members, so urls, v1Handle and v2 exist when api is
// initialised from them. The controller is declared after api and factory because its initialiser
// takes both.
struct PromoCodeHttp : ::testing::Test, RestStack {
    std::shared_ptr<PromoCodeApiService> api = std::make_shared<PromoCodeApiService>(urls, v1Handle, v2);
    std::shared_ptr<PresetRewardFactory> factory = [] {
        auto made = std::make_shared<PresetRewardFactory>();
        made->buildFromData = true;
        return made;
    }();
    PromoCodeController controller{api, factory};

    // Finish has to report the task as done before its result is read. Claims take the scripted
    // answers in order.
    PromoCodeClaimResult Claim(const std::string& code) {
        auto task = controller.ClaimPromoCode(code);
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }
};

// Sent as they are, the slash would begin another path segment and the question mark the query, so
// the request must carry a%2Fb%3Fc.
TEST_F(PromoCodeHttp, TheCodeIsOneEscapedSegmentAndTheStatusBecomesTheState) {
    // Status 0 gives Claimed, 1 AlreadyClaimed, 2 CodeExpired and 3 InvalidCode. Status 7 comes
    // with a successful HTTP code but has no state of its own, and the 404 carries no status at
    // all, so both must end as Error.
    server.Script({{200, R"({"Status":0,"ClaimedCode":{"Id":3,"Name":"a/b?c","Rewards":[)"
                         R"({"Type":"HardCurrency","Quantity":25,"RewardData":[]}]}})"},
                   {200, R"({"Status":1})"},
                   {200, R"({"Status":2})"},
                   {200, R"({"Status":3})"},
                   {200, R"({"Status":7})"},
                   {404, R"({"errorCode":4,"message":"no"})"}});
    PromoCodeClaimResult claimed = Claim("a/b?c");
    EXPECT_EQ(claimed.State, PromoCodeClaimState::Claimed);
    ASSERT_EQ(claimed.Rewards.size(), 1u);
    EXPECT_EQ(claimed.Rewards[0]->Amount(), 25);
    EXPECT_EQ(factory->sources, (std::vector<GameServer::Common::Models::Rewards::RewardSource>{
                                    GameServer::Common::Models::Rewards::RewardSource::PromoCode}));

    EXPECT_EQ(Claim("x").State, PromoCodeClaimState::AlreadyClaimed);
    EXPECT_EQ(Claim("x").State, PromoCodeClaimState::CodeExpired);
    EXPECT_EQ(Claim("x").State, PromoCodeClaimState::InvalidCode);
    PromoCodeClaimResult unknown = Claim("x");
    EXPECT_EQ(unknown.State, PromoCodeClaimState::Error) << "a status outside 0 to 3";
    EXPECT_TRUE(unknown.Rewards.empty());
    EXPECT_EQ(Claim("x").State, PromoCodeClaimState::Error) << "an unsuccessful answer";

    const auto sent = server.Sent();
    // The HTTP stack may retry the failed answer.
    ASSERT_GE(sent.size(), 6u);
    // Starting at 1 skips the escaped code. Each later request, a retry included, asks for the
    // same target.
    for (size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i].Target, "/game/1/promocodes/claim/x");
    EXPECT_EQ(sent[0].Method, "GET");
    EXPECT_EQ(sent[0].Target, "/game/1/promocodes/claim/a%2Fb%3Fc");
    EXPECT_TRUE(sent[0].Body.empty());
}

// Returns finished tasks, so a whole submission runs inside the call to SubmitCode.
class ScriptedController final : public IPromoCodeController {
public:
    Runtime::Task<PromoCodeClaimResult> ClaimPromoCode(std::string code) override {
        codes.push_back(code);
        // The error travels inside the returned task; the call itself does not throw. The
        // presenter meets it when it takes the result.
        if (throws)
            return Runtime::FromException<PromoCodeClaimResult>(
                std::make_exception_ptr(Runtime::InvalidOperationException("broken answer")));
        return Runtime::FromResult(result);
    }
    PromoCodeClaimResult result;
    bool throws = false;
    std::vector<std::string> codes;
};

class PromoCodeTestsScreens final : public Payment::IPurchaseFlowScreens {
public:
    // True means the player is offline and the submission must stop. The check itself leaves no
    // line in the log.
    Runtime::Task<bool> TryBlockOffline() override { return Runtime::FromResult(offline); }
    void ShowConnectingPopup() override { log->push_back("connecting"); }
    Runtime::Task<void> CloseConnectingPopup() override {
        log->push_back("connected");
        return Runtime::CompletedTask();
    }
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationPresenter> CreateConfirmation()
        override {
        return nullptr;
    }
    std::shared_ptr<Payment::IPassPurchasePresenter> CreatePassPurchase(const std::string&) override { return nullptr; }
    bool offline = false;
    // Null until the fixture's constructor sets it, and used without a check, so this fake can't
    // log on its own.
    std::shared_ptr<std::vector<std::string>> log;
};

class PromoCodeTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    // Side, character, offset and duration are the same for each promo code message, so they are
    // checked here and only the key goes into the log.
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3> offset) override {
        EXPECT_EQ(side, StartScreen::AdvisorSide::Right);
        EXPECT_EQ(character, "DarEzid");
        EXPECT_FALSE(offset.has_value());
        EXPECT_FLOAT_EQ(seconds, 3.0f);
        log->push_back("advisor " + key);
    }
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::shared_ptr<std::vector<std::string>> log;
};

class PromoCodeTestsView final : public IPromoCodePopupView {
public:
    // A plain pointer without ownership; the fixture's unique_ptr holds the presenter.
    void SetPresenter(PromoCodePopupPresenter* p) override { presenter = p; }
    Runtime::Task<bool> Show() override {
        log->push_back("shown");
        return Runtime::FromResult(true);
    }
    void ToggleSubmitButton(bool visible) override { log->push_back(visible ? "submit on" : "submit off"); }
    void CloseAfterClaim() override { log->push_back("closed"); }
    PromoCodePopupPresenter* presenter = nullptr;
    std::shared_ptr<std::vector<std::string>> log;
};

struct PromoCodeTestsPopupAnalytics {
    std::vector<std::string> events;
};

class PromoCodePopupTest : public ::testing::Test {
protected:
    PromoCodePopupTest() {
        // The members are already initialised when the constructor body runs, so all three fakes
        // get the same vector.
        screens->log = advisor->log = view->log = log;
        // The text joins id, state and origin, as in "closed PromoCode_CODE AlreadyClaimed
        // PromoCode_Settings".
        bus->RegisterHandler<Tezra::UI::PopupClosedEvent>([this](const Tezra::UI::PopupClosedEvent& e) {
            analytics.push_back("closed " + e.AnalyticsPopupId + " " + e.AnalyticsPopupState + " " + e.AnalyticsOrigin);
        });
        bus->RegisterHandler<Tezra::UI::PopupShownEvent>([this](const Tezra::UI::PopupShownEvent& e) {
            analytics.push_back("shown " + e.AnalyticsPopupId + " " + e.AnalyticsPopupState + " " +
                                e.AnalyticsEntryPoint);
        });
        // The presenter receives shared pointers, so a test can still change a fake, such as the
        // controller's result, after the presenter is built.
        PromoCodePopupPresenter::Services s;
        s.Controller = controller;
        s.Screens = screens;
        s.Advisor = advisor;
        s.RewardSystem = rewards;
        s.Analytics = std::make_shared<PromoCodeAnalyticsService>(bus);
        s.CloudSync = [this] {
            log->push_back("cloud sync");
            return Runtime::CompletedTask();
        };
        presenter = std::make_unique<PromoCodePopupPresenter>(std::move(s), view);
    }

    // The log of one submission, and whether its operation finished.
    std::vector<std::string> Submit(const std::string& code) {
        // Clearing first limits the returned copy to this submission. Codes and analytics are
        // kept.
        log->clear();
        auto operation = presenter->SubmitCode(code);
        // No fake waits for anything, so the operation must be over as soon as SubmitCode returns,
        // whatever the outcome.
        EXPECT_TRUE(operation->HasFinished());
        return *log;
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ScriptedController> controller = std::make_shared<ScriptedController>();
    std::shared_ptr<PromoCodeTestsScreens> screens = std::make_shared<PromoCodeTestsScreens>();
    std::shared_ptr<PromoCodeTestsAdvisor> advisor = std::make_shared<PromoCodeTestsAdvisor>();
    std::shared_ptr<RecordingRewardSystem> rewards = std::make_shared<RecordingRewardSystem>();
    std::shared_ptr<PromoCodeTestsView> view = std::make_shared<PromoCodeTestsView>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::vector<std::string> analytics;
    // Declared last and therefore destroyed first, before the fixture lets go of the view and the
    // services.
    std::unique_ptr<PromoCodePopupPresenter> presenter;
};

TEST_F(PromoCodePopupTest, EachRefusalIsToldAndThePopupStaysOpen) {
    // Building the presenter is enough to attach it to the view; Show has not been called yet.
    EXPECT_EQ(view->presenter, presenter.get());
    struct Case {
        PromoCodeClaimState state;
        std::string key;
    };
    // The steps are equal for the four states and only the advisor's key differs. Ending with
    // "submit on" and without "closed" is what lets the player try again.
    for (const Case& c : {Case{PromoCodeClaimState::AlreadyClaimed, "Promo-Code-Advisor-Claimed"},
                          Case{PromoCodeClaimState::CodeExpired, "Promo-Code-Advisor-Expired"},
                          Case{PromoCodeClaimState::InvalidCode, "Promo-Code-Advisor-Invalid"},
                          Case{PromoCodeClaimState::Error, "Generic-Error-Message"}}) {
        controller->result.State = c.state;
        EXPECT_EQ(Submit("CODE"),
                  (std::vector<std::string>{"submit off", "connecting", "connected", "advisor " + c.key, "submit on"}));
    }
    // The list holds one entry for each pass of the loop, so the first belongs to AlreadyClaimed.
    // The submitted code becomes part of the popup id.
    EXPECT_EQ(analytics.front(), "closed PromoCode_CODE AlreadyClaimed PromoCode_Settings");
    EXPECT_TRUE(rewards->handouts.empty());

    // An empty code is not sent; offline nothing is sent and the button returns.
    EXPECT_EQ(Submit(""), (std::vector<std::string>{"submit off", "advisor Promo-Code-Advisor-Invalid", "submit on"}));
    screens->offline = true;
    // There is no "submit off" here: the offline check comes before the button is switched off.
    EXPECT_EQ(Submit("CODE"), (std::vector<std::string>{"submit on"}));
    // The four codes come from the loop; neither the empty code nor the offline try reached the
    // controller.
    EXPECT_EQ(controller->codes.size(), 4u);
}

TEST_F(PromoCodePopupTest, AClaimHandsOutTheRewardsSyncsAndClosesWithOnlyTheClaimEvent) {
    controller->result.State = PromoCodeClaimState::Claimed;
    controller->result.Rewards = {
        std::make_shared<StoreTesting::PlainReward>(GameServer::Common::Models::Rewards::RewardType::HardCurrency, 25)};
    // Writing the handout into the shared log fixes its place: after the connecting popup has
    // closed, and before the sync and the view's closing.
    rewards->onHandout = [this] { log->push_back("handout"); };
    // The "shown" line this writes is wiped by Submit, but the analytics entry stays and is
    // compared below.
    EXPECT_EQ(presenter->Show().Result(), true);
    EXPECT_EQ(Submit("GIFT"),
              (std::vector<std::string>{"submit off", "connecting", "connected", "handout", "cloud sync", "closed"}));
    ASSERT_EQ(rewards->handouts.size(), 1u);
    EXPECT_EQ(rewards->handouts[0].source, GameServer::Common::Models::Rewards::RewardSource::PromoCode);
    EXPECT_EQ(rewards->handouts[0].renderQueue, -1);
    EXPECT_TRUE(rewards->handouts[0].registers);
    // A claim closes the popup with one closed event, so no Discarded entry may follow it here.
    EXPECT_EQ(analytics, (std::vector<std::string>{"shown PromoCode success PromoCode_Settings",
                                                   "closed PromoCode_GIFT Claimed PromoCode_Settings"}));
    // Called directly, this reports Discarded under the plain id, without a code.
    presenter->ViewClosed();
    EXPECT_EQ(analytics.back(), "closed PromoCode Discarded PromoCode_Settings");
}

TEST_F(PromoCodePopupTest, AClaimThatThrowsLeavesThePopupUsable) {
    controller->throws = true;
    EXPECT_EQ(Submit("CODE"), (std::vector<std::string>{"submit off", "connecting", "connected",
                                                        "advisor Generic-Error-Message", "submit on"}));
    // The same presenter is used again, so anything the failed claim left locked would stop this
    // second submission.
    controller->throws = false;
    controller->result.State = PromoCodeClaimState::InvalidCode;
    EXPECT_EQ(Submit("CODE").back(), "submit on") << "the next try runs";
}

}  // namespace
}  // namespace Brask::Tezra::PromoCodes
