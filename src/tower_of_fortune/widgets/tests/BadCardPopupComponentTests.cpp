// The bad-card popup made from its shipped template on a real popup stack: the layout follows the
// presenter, the continue button pays and continues, the countdown runs on real frame time, and a
// popup destroyed while counting stops cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "flock/tests/FlockTestSupport.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "rewards/ports/store/GemShop.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/ShopBundleHandler.h"
#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/widgets/tests/TestPriceLabel.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup {
namespace {

namespace Psa = Compliance::PaymentServicesAct;

// A run whose discount of 10 s counts on the popup's own frames.
struct FrameOffer final : IBadCardContinueOffer {
    // Worked out on each call, so the cost changes from 10 to 20 as the clock passes endsAt, with
    // no event to announce it.
    int32_t GetContinueCost() const override { return IsDiscountActive() ? 10 : 20; }
    int32_t GetDefaultContinueCost() const override { return 20; }
    // The end lies the 10 s plus the caller's extra after now, so the run's discount can outlast
    // the time the popup displays.
    void StartDiscountTimer(float extra) override { endsAt = Now() + 10.0f + extra; }
    void StopDiscountTimer() override {}
    bool IsDiscountActive() const override { return Now() < endsAt; }
    float GetDiscountTimeLeftSeconds() const override { return endsAt - Now(); }
    float GetDiscountTimeSeconds() const override { return 10.0f; }
    bool ShouldShowGemBundle() const override { return showGemBundle; }
    // Unscaled engine time moves as the tests run frames, so the offer and the popup's countdown
    // share one clock.
    static float Now() { return Engine::Time::UnscaledTime(); }
    // A negative end lies before any clock reading, so the discount is off until
    // StartDiscountTimer runs.
    float endsAt = -1.0f;
    bool showGemBundle = false;
};

// Takes the gems without looking at the balance and always reports success, so a lack of gems has
// to be noticed by the caller before it withdraws.
struct ComponentPlayer final : Tezra::Player::IPlayerTransactions {
    std::shared_ptr<Tezra::Player::Wallet> GetWallet() override { return wallet; }
    Tezra::Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Tezra::Player::InventoryChangeType,
                                                       const std::string&) override {
        wallet->Gems -= amount;
        return Tezra::Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Tezra::Player::Wallet> wallet = std::make_shared<Tezra::Player::Wallet>();
};

// The shop's task is already complete when returned, so code that awaits the shop goes on at once.
struct NoShop final : Shop::IGemShopFactory {
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType) override {
        return Runtime::CompletedTask();
    }
};

// Keeps only the status of closings reported with a context and a cost; the other three calls
// leave no trace here.
struct QuietAnalytics final : Tezra::Analytics::IPopupAnalytics {
    void LogPopupShown(const Tezra::Analytics::PopupShownContext&) override {}
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Tezra::Analytics::PopupClosedContext&) override {}
    void LogPopupClosed(const std::string&, int32_t, const std::string& status) override { closed.push_back(status); }
    std::vector<std::string> closed;
};

// The base gets no dependencies, which works because the one question asked of it is overridden;
// with consent off, a purchase goes ahead without a confirmation step.
struct NoConsentChecker final : Psa::PaymentServiceActFeatureChecker {
    NoConsentChecker() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return false; }
};

// Builds real popups under a root object and replaces only their services. Each test gets its own
// wallet, offer and analytics, while time moves only through the frame loop.
class BadCardPopupComponentTest : public EngineTests::EngineTest {
protected:
    BadCardPopupComponentTest() {
        // All component types are registered before the first Show, because the popup's template
        // names its components and they are looked up in the registry.
        Engine::RegisterUiComponents();
        Tezra::UI::RegisterUISceneComponents();
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        // The popup's layout carries the store's bundle strip and purchase confirmation.
        Engine::ComponentRegistry::Register<Shop::ShopBundleHandler>("ShopBundleHandler");
        Engine::ComponentRegistry::Register<Shop::GUIPurchaseConfirmation>("GUIPurchaseConfirmation");
        // Puts the recording price label in place, which is what lets LastPrice read back the
        // number the popup has set.
        UI::Testing::RegisterTestPriceLabel();
        RegisterTowerOfFortuneSceneComponents();
        Tezra::UI::UI::Initialize();
        // 15 gems cover the discounted price of 10 but not the regular 20, so a successful payment
        // also proves that the discounted price was charged.
        player->wallet->Gems = 15;
    }
    GUICasinoBadCardPopup* Show(int32_t charges) { return stack.Show<GUICasinoBadCardPopup>(Context(charges)); }
    std::shared_ptr<GUICasinoBadCardPopup::InitContext> Context(int32_t charges) {
        auto context = std::make_shared<GUICasinoBadCardPopup::InitContext>();
        // The second value is the floor and the third the number of detector charges, the only one
        // the tests vary.
        context->popup = {false, 4, charges, false};
        // The members are given by position, so the order must follow Services. The last three
        // switch the tutorials off and leave out their provider and the callback for their end.
        context->services = Services{
            offer,
            player,
            bus,
            std::make_shared<NoShop>(),
            analytics,
            std::make_shared<Psa::UI::ConfirmationHandlerFactory>(std::make_shared<NoConsentChecker>(), nullptr),
            false,
            nullptr,
            nullptr};
        return context;
    }
    // An empty reference counts as inactive, so a check for false does not tell a hidden object
    // from one that was never bound.
    static bool Active(const Engine::Ref<Engine::GameObject>& object) {
        return object.Get() != nullptr && object->ActiveSelf();
    }
    // Gives -1 if the label is missing or is not the recording kind; no price here is negative, so
    // the comparison then fails instead of crashing.
    static int32_t LastPrice(const Engine::Ref<Shop::GUIPriceLabel>& label) {
        auto* recording = dynamic_cast<UI::Testing::TestPriceLabel*>(label.Get());
        return recording != nullptr ? recording->Last() : -1;
    }

    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    // Must stay declared before the stack, which takes the coordinator in its initialiser; members
    // are initialised in the order of their declaration.
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    Tezra::UI::FullScreenPopupStack stack{[this] { return root->Transform(); }, coordinator};
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<FrameOffer> offer = std::make_shared<FrameOffer>();
    std::shared_ptr<ComponentPlayer> player = std::make_shared<ComponentPlayer>();
    std::shared_ptr<QuietAnalytics> analytics = std::make_shared<QuietAnalytics>();
};

// With no charges and a running discount, the paid button and the timer show while the free,
// disabled and default variants stay hidden.
TEST_F(BadCardPopupComponentTest, TheLayoutShowsTheDiscountedOfferAndContinuePays) {
    GUICasinoBadCardPopup* popup = Show(0);
    ASSERT_NE(popup, nullptr) << "made from the mapped template";
    ASSERT_NE(popup->Presenter(), nullptr);
    int continues = 0;
    // Set once the popup is already shown but before the click, so the count starts at zero and
    // covers only that click.
    popup->SetCallbacks([&] { ++continues; }, nullptr, nullptr);

    EXPECT_TRUE(Active(popup->m_continuePriceContainer));
    EXPECT_FALSE(Active(popup->m_freeContinueContainer));
    EXPECT_FALSE(Active(popup->m_disabledContinueContainer));
    EXPECT_TRUE(Active(popup->m_discountTimerContainer));
    EXPECT_FALSE(Active(popup->m_continueButtonDefaultLabel));
    EXPECT_FALSE(Active(popup->m_pigDetectorChargesContainer)) << "no charges on continue";
    EXPECT_EQ(LastPrice(popup->m_priceLabel), 10);
    EXPECT_EQ(LastPrice(popup->m_discountOriginalPriceLabel), 20);
    // A search from the back limited to position 0 is a starts-with test: the text must begin with
    // the message key, and whatever follows is left open.
    EXPECT_EQ(popup->DiscountTimerText().rfind(GUICasinoBadCardPopup::DISCOUNT_MESSAGE_KEY, 0), 0u);

    ASSERT_NE(popup->m_continueButton.Get(), nullptr);
    popup->m_continueButton->PerformClick();
    // The outcome is read after two frames, which gives work started by the click time to finish.
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(continues, 1);
    // 15 gems less the discounted 10 leave 5.
    EXPECT_EQ(player->wallet->Gems, 5);
    EXPECT_EQ(analytics->closed, (std::vector<std::string>{"Success"}));
}

TEST_F(BadCardPopupComponentTest, TheCountdownEndsOnRealTimeAndTheRegularPriceFollows) {
    GUICasinoBadCardPopup* popup = Show(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active(popup->m_pigDetectorChargesContainer));
    ASSERT_NE(popup->m_pigDetectorChargesLabel.Get(), nullptr);
    EXPECT_EQ(popup->m_pigDetectorChargesLabel->Text(), "+2");
    // Taken before any frame runs, so the later comparison shows that the warning colour really
    // differs from the one the label began with.
    const Engine::Color plain = popup->m_discountTimerLabel->Color();

    // After 6.5 s the displayed time is below the 5 s limit while the countdown still runs. The
    // cast drops any fraction, so the run can be a frame short, which the margin absorbs.
    loop.RunFrames(static_cast<int>(6.5f / kFrame), kFrame);
    EXPECT_EQ(popup->m_discountTimerLabel->Color(), popup->m_timeWarningColor) << "warning colour at 5 s";
    EXPECT_NE(plain, popup->m_timeWarningColor);
    EXPECT_TRUE(popup->Presenter()->IsDiscountTimerActive());

    // This makes 11.5 s in all, past both the end of the displayed countdown and the later end of
    // the run's own discount.
    loop.RunFrames(static_cast<int>(5.0f / kFrame), kFrame);
    EXPECT_FALSE(popup->Presenter()->IsDiscountTimerActive());
    EXPECT_EQ(LastPrice(popup->m_priceLabel), 20) << "the regular price once the run's discount ended";
}

// Runs the same set-up with and without an offered bundle; the strip must end up hidden both
// times, but only the offered case may log an error.
TEST_F(BadCardPopupComponentTest, ItsOwnBundleStripHidesWhenNoBundleIsOfferedOrTheStoreCannotSetItUp) {
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(testing::Message() << "offered " << offered);
        offer->showGemBundle = offered;
        Engine::GameObject* object = Make("badCardPopup");
        // Assembled by hand instead of from the template, so the strip and both buttons have to be
        // assigned before Init is called.
        auto* popup = object->AddComponent<GUICasinoBadCardPopup>();
        Engine::GameObject* strip = Make("bundleStrip");
        strip->Transform()->SetParent(object->Transform());
        popup->m_bundleHandler = strip->AddComponent<Shop::ShopBundleHandler>();
        popup->m_continueButton = Make("continue")->AddComponent<Tezra::UI::GUI::AnimatedButton>();
        popup->m_forfeitButton = Make("forfeit")->AddComponent<Tezra::UI::GUI::AnimatedButton>();
        // The test has no store on the service locator.
        TestSupport::ExpectLoggedErrors failed("[GUICasinoBadCardPopup] The gem bundle could not be set up: ");
        popup->Init(Context(0), stack, coordinator);
        EXPECT_FALSE(strip->ActiveSelf());
        // Without an offer the store is not tried and nothing is logged; with one, the single
        // failed attempt logs once. The counter is created anew in each pass, so the passes do not
        // add up.
        EXPECT_EQ(failed.Count(), offered ? 1u : 0u);
        EXPECT_NE(popup->Presenter(), nullptr) << "the popup offers its continue all the same";
        // Clears this pass's popup, and the frames let the destruction take effect before the next
        // pass builds its own.
        Engine::Object::Destroy(object);
        loop.RunFrames(2, kFrame);
    }
}

TEST_F(BadCardPopupComponentTest, APopupDestroyedWhileCountingStopsCleanly) {
    GUICasinoBadCardPopup* popup = Show(0);
    ASSERT_NE(popup, nullptr);
    loop.RunFrames(10, kFrame);
    Engine::Object::Destroy(popup->GameObject());
    // 3 s reach well past the time of the first countdown tick, so a timer that outlived its popup
    // would run here.
    loop.RunFrames(static_cast<int>(3.0f / kFrame), kFrame);
    EXPECT_EQ(root->Transform()->ChildCount(), 0);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup
