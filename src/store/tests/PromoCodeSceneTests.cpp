/*
 * Drives the promo code popup from typed text to claim, refusal, failure or discard. The fixture
 * fills PromoCodeFactoryServices with fakes, the factory makes a presenter and its popup from
 * them, and a test then works the input field and buttons as a player would. Effects are read back
 * from what the fakes and the event bus recorded: sent codes, advisor messages, handouts, syncs
 * and popup events. The fakes defined here answer with finished tasks, so a click runs its claim
 * through at once, while closing the popup needs the loop to run frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "store/billing/PromoCodeViews.h"
#include "store/billing/PurchaseFlow.h"
#include "store/tests/StoreScreenFakes.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::PromoCodes {
namespace {

namespace PromoCodeSceneTestsProducts = GameServer::Common::Models::Products;
using Log = std::shared_ptr<std::vector<std::string>>;

class ScriptedApi final : public IPromoCodeApiService {
public:
    Runtime::Task<Online::HttpResponse<PromoCodeClaimResponse>> ClaimCode(std::string code) override {
        // Recorded before the failure branch, so codes also counts tries that raise.
        codes.push_back(code);
        // The error travels inside the returned task. The call itself does not throw, so the
        // caller meets the exception when it awaits the answer.
        if (throws)
            return Runtime::FromException<Online::HttpResponse<PromoCodeClaimResponse>>(
                std::make_exception_ptr(Runtime::InvalidOperationException("broken answer")));
        Online::HttpResponse<PromoCodeClaimResponse> response;
        response.Response.Status = status;
        // A claimed code is attached for this status alone, with one HardCurrency reward of 25.
        // Rewards is optional and has to be emplaced before an entry can be added.
        if (status == PromoCodeSceneTestsProducts::PromoCodeClaimStatus::Claimed) {
            PromoCodeSceneTestsProducts::PromoCode claimed;
            claimed.Rewards.emplace();
            claimed.Rewards->emplace_back();
            claimed.Rewards->back().Type = GameServer::Common::Models::Rewards::RewardType::HardCurrency;
            claimed.Rewards->back().Quantity = 25;
            response.Response.ClaimedCode = std::move(claimed);
        }
        return Runtime::FromResult(std::move(response));
    }
    PromoCodeSceneTestsProducts::PromoCodeClaimStatus status =
        PromoCodeSceneTestsProducts::PromoCodeClaimStatus::CannotClaim;
    bool throws = false;
    std::vector<std::string> codes;
};

class PromoCodeSceneTestsScreens final : public Payment::IPurchaseFlowScreens {
public:
    Runtime::Task<bool> TryBlockOffline() override { return Runtime::FromResult(false); }
    void ShowConnectingPopup() override { ++open; }
    Runtime::Task<void> CloseConnectingPopup() override {
        --open;
        return Runtime::CompletedTask();
    }
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Purchasing::ConfirmationPresenter> CreateConfirmation()
        override {
        return nullptr;
    }
    std::shared_ptr<Payment::IPassPurchasePresenter> CreatePassPurchase(const std::string&) override { return nullptr; }
    // Connecting popups opened minus closed; back at 0 after a try, none was left on screen.
    int open = 0;
};

// Logs the key given to Show. A message sent through ShowLocalized leaves no trace in log, and
// waiting for the bird ends at once.
class PromoCodeSceneTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float, StartScreen::AdvisorSide, const std::string&,
              std::optional<Engine::Vector3>) override {
        log->push_back("advisor " + key);
    }
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    Log log = std::make_shared<std::vector<std::string>>();
};

// The shipped popup template on a real popup stack, made by the factory.
class PromoCodeSceneTest : public ::testing::Test {
protected:
    // The members declared further down are already built when this body runs, so services can
    // take them here.
    PromoCodeSceneTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        Tezra::UI::RegisterUISceneComponents();
        RegisterPromoCodeComponents();
        Tezra::UI::UI::Initialize();
        // Joins id and state into one string, as in "PromoCode Discarded". The handler captures
        // this, so no popup event may arrive once the fixture is gone.
        bus->RegisterHandler<Tezra::UI::PopupClosedEvent>([this](const Tezra::UI::PopupClosedEvent& e) {
            analytics.push_back(e.AnalyticsPopupId + " " + e.AnalyticsPopupState);
        });
        services.ApiService = api;
        // The lambda is called on the spot and yields the factory itself. With buildFromData set,
        // rewards come from the claim's answer, which the expected amount of 25 relies on.
        services.RewardFactory = [] {
            auto made = std::make_shared<StoreTesting::PresetRewardFactory>();
            made->buildFromData = true;
            return made;
        }();
        services.Screens = screens;
        services.Advisor = advisor;
        services.EventManager = bus;
        services.RewardSystem = rewards;
        services.CloudSync = [this] {
            ++synced;
            return Runtime::CompletedTask();
        };
        services.PopupStack = [this] { return stack.get(); };
    }
    ~PromoCodeSceneTest() override {
        // The stack is emptied in the body, while the members that the event handler and service
        // callbacks use still exist, and the two frames give the teardown time to finish. Resource
        // root and UI are set through static calls and outlive the fixture, so they are reset for
        // the next test.
        stack->ClearEverything();
        loop.RunFrames(2, kFrame);
        Engine::Resources::SetRoot("");
        Tezra::UI::UI::Initialize();
    }

    // Null while no promo code popup is on the stack. SubmitShown follows the pointer unchecked,
    // so call it only while the popup is up.
    UI::PromoCodePopupView* Popup() const { return stack->Find<UI::PromoCodePopupView>(); }
    bool SubmitShown() const { return Popup()->m_submitButton->GameObject()->ActiveSelf(); }

    // Declared first and therefore destroyed last, after the stack and the services.
    Engine::EngineLoop loop;
    static constexpr double kFrame = 0.02;
    // The initializer of stack reads coordinator, so this member must stay declared before it.
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    std::shared_ptr<Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Tezra::UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<ScriptedApi> api = std::make_shared<ScriptedApi>();
    std::shared_ptr<PromoCodeSceneTestsScreens> screens = std::make_shared<PromoCodeSceneTestsScreens>();
    std::shared_ptr<PromoCodeSceneTestsAdvisor> advisor = std::make_shared<PromoCodeSceneTestsAdvisor>();
    std::shared_ptr<StoreTesting::RecordingRewardSystem> rewards =
        std::make_shared<StoreTesting::RecordingRewardSystem>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    PromoCodeFactoryServices services;
    std::vector<std::string> analytics;
    int synced = 0;
};

TEST_F(PromoCodeSceneTest, TheFieldDrivesTheSubmitButtonARefusalKeepsThePopupAndBackDiscardsIt) {
    std::shared_ptr<PromoCodePopupPresenter> presenter = PromoCodeFactory(services).CreatePopupPresenter();
    EXPECT_EQ(Popup(), nullptr) << "made hidden";
    Runtime::Task<bool> gone = presenter->Show();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(SubmitShown()) << "nothing typed yet";

    Engine::Widgets::TextInput* input = Popup()->m_inputField.Get();
    // Type enters text as a player does, after the field is selected; SetValue replaces the text
    // from code. The submit button has to follow both.
    input->Select();
    input->Type("a/b?c");
    EXPECT_TRUE(SubmitShown());
    input->SetValue("");
    EXPECT_FALSE(SubmitShown());
    // The leading space, the slash and the question mark show that the code reaches the service
    // neither trimmed nor escaped.
    input->SetValue(" a/b?c");

    // A refusal: told, and the popup stays for another try.
    Popup()->m_submitButton->PerformClick();
    EXPECT_EQ(api->codes, (std::vector<std::string>{" a/b?c"})) << "the text goes as typed";
    EXPECT_EQ(*advisor->log, (std::vector<std::string>{"advisor Promo-Code-Advisor-Claimed"}));
    // A refusal sends a popup event although the popup stays open. The event id carries the code,
    // and the service's CannotClaim appears as AlreadyClaimed.
    EXPECT_EQ(analytics, (std::vector<std::string>{"PromoCode_ a/b?c AlreadyClaimed"}));
    EXPECT_TRUE(SubmitShown());

    // A claim that raises: the connecting popup closes, the player is told, the popup stays usable.
    api->throws = true;
    Popup()->m_submitButton->PerformClick();
    EXPECT_EQ(screens->open, 0);
    EXPECT_EQ(advisor->log->back(), "advisor Generic-Error-Message");
    EXPECT_TRUE(SubmitShown());
    api->throws = false;
    // A raised error must not leave the popup stuck: codes then holds the refused try, the raised
    // one and this one.
    Popup()->m_submitButton->PerformClick();
    EXPECT_EQ(api->codes.size(), 3u) << "the next try is sent";

    std::weak_ptr<PromoCodePopupPresenter> weak = presenter;
    presenter.reset();
    EXPECT_FALSE(weak.expired()) << "the popup keeps its presenter";
    // Drops the events of the earlier tries, so the list checked below holds the closing event
    // alone.
    analytics.clear();
    Popup()->BackButton()->PerformClick();
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(analytics, (std::vector<std::string>{"PromoCode Discarded"}));
    // ASSERT comes first because the result can be read only from a finished task. It is true even
    // though the player discarded the popup.
    ASSERT_TRUE(gone.IsCompletedSuccessfully()) << "Show ends when the popup is gone";
    EXPECT_TRUE(gone.Result());
    EXPECT_TRUE(weak.expired()) << "dropped with the popup";
}

TEST_F(PromoCodeSceneTest, AClaimHandsOutSyncsAndClosesThePopup) {
    api->status = PromoCodeSceneTestsProducts::PromoCodeClaimStatus::Claimed;
    Runtime::Task<void> shown = PromoCodeFactory::ShowPopupAsync(services);
    ASSERT_NE(Popup(), nullptr);
    Popup()->m_inputField->SetValue("GIFT");
    Popup()->m_submitButton->PerformClick();
    // No frame has run since the click, so the handout and the sync happen within it; the closing
    // alone waits for the loop. Both ASSERTs guard the indexing that follows.
    ASSERT_EQ(rewards->handouts.size(), 1u);
    ASSERT_EQ(rewards->handouts[0].rewards.size(), 1u);
    EXPECT_EQ(rewards->handouts[0].rewards[0]->Amount(), 25);
    EXPECT_EQ(synced, 1);
    loop.RunFrames(5, kFrame);
    EXPECT_EQ(Popup(), nullptr) << "closed after the claim";
    EXPECT_EQ(analytics, (std::vector<std::string>{"PromoCode_GIFT Claimed"})) << "no discard event";
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(PromoCodeSceneTest, WithoutAPopupStackTheFactoryFailsClearly) {
    // Replaces the fixture's getter before the factory receives services. The failure comes at
    // creation, so no presenter exists that could be shown without a stack.
    services.PopupStack = [] { return static_cast<Tezra::UI::IFullScreenPopupStack*>(nullptr); };
    EXPECT_THROW(PromoCodeFactory(services).CreatePopupPresenter(), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::PromoCodes
