/*
 * Checks the payment services act wiring from the container to the texts on the widgets. Wired
 * registers fakes for consents, configuration, player and popup stack, runs the installer and
 * builds the scope; its destructor empties the static service locators so that one test's services
 * do not reach the next. ConfirmationStack builds the real views over fake widgets and keeps those
 * widgets, which is where the tests read what was shown. Leaving out the stack or the locale must
 * still give a scope that builds, with the error raised only when the feature is used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/PaymentServicesActViews.h"
#include "backend/tests/ComplianceFakes.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "store/billing/BillingInstallers.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra::Compliance::PaymentServicesAct;
using namespace Brask::Tezra::Compliance::PaymentServicesAct::UI;
using namespace ComplianceTests;

class ColoredLabel final : public Brask::Tezra::UI::Ports::IColoredLabelWidget {
public:
    void SetText(const std::string& value) override { text = value; }
    void SetColor(Engine::Color value) override { color = value; }
    std::string text;
    // Optional, so that a test can tell a colour that was never set from any colour value.
    std::optional<Engine::Color> color;
};

// Makes each confirmation view over fake widgets in a popup of its own.
class ConfirmationStack final : public Brask::Tezra::UI::Ports::IPopupStack {
public:
    std::shared_ptr<FakePopup> popup = std::make_shared<FakePopup>();
    std::shared_ptr<ColoredLabel> price = std::make_shared<ColoredLabel>();
    std::shared_ptr<FakeLabel> free = std::make_shared<FakeLabel>();
    std::shared_ptr<FakeLabel> paid = std::make_shared<FakeLabel>();
    std::shared_ptr<FakeLabel> total = std::make_shared<FakeLabel>();
    int made = 0;

protected:
    // Types are compared by address, which relies on TypeOf returning the same object for a type
    // each time. A view is initialized with the popup before it is handed back, and a type other
    // than these two gives null.
    std::shared_ptr<void> CreateAndInitView(const Runtime::TypeInfo& type) override {
        if (&type == &Runtime::TypeOf<PsaGemInfoView>()) {
            auto view = std::make_shared<PsaGemInfoView>(PsaGemInfoView::Widgets{free, paid, total});
            view->Initialize(popup);
            return view;
        }
        if (&type != &Runtime::TypeOf<Spending::ConfirmationView>()) return nullptr;
        // Counted after the type checks, so gem breakdown views do not add to it.
        ++made;
        Spending::ConfirmationView::Widgets widgets;
        // The other widgets stay default-constructed. If the confirmation view comes to depend on
        // another one, it has to be supplied here as well.
        widgets.priceLabel = price;
        auto view = std::make_shared<Spending::ConfirmationView>(std::move(widgets));
        view->Initialize(popup);
        return view;
    }
};

class Transactions final : public Brask::Tezra::Player::IPlayerTransactions {
public:
    // Returns the member as it is at the time of the call, so a test can swap the wallet after the
    // scope is built.
    std::shared_ptr<Brask::Tezra::Player::Wallet> GetWallet() override { return wallet; }
    // Refuses without touching the wallet; no test here depends on a withdrawal going through.
    Brask::Tezra::Player::PurchaseStatus RequestGemWithdrawal(int32_t, Brask::Tezra::Player::InventoryChangeType,
                                                              const std::string&) override {
        return Brask::Tezra::Player::PurchaseStatus::Failed;
    }
    std::shared_ptr<Brask::Tezra::Player::Wallet> wallet = std::make_shared<Brask::Tezra::Player::Wallet>();
};

class Strategy final : public Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "gems"; }
    std::string ButtonTextKey() const override { return "Button"; }
    std::string DescriptionTextKey() const override { return "Description"; }
    // Leaves the view alone and completes at once, so the price text a test finds was not written
    // by the strategy.
    Runtime::Task<void> ExecuteAsync(Spending::IConfirmationView&) override { return Runtime::CompletedTask(); }
};

struct Wired {
    std::shared_ptr<FakeConsentsAdapter> consents = std::make_shared<FakeConsentsAdapter>();
    std::shared_ptr<ConfirmationStack> stack = std::make_shared<ConfirmationStack>();
    std::shared_ptr<Transactions> player = std::make_shared<Transactions>();
    std::shared_ptr<Runtime::DI::LifetimeScope> scope;

    // The fakes stay reachable as members after the build, which lets a test change consents or
    // wallet on a live scope. A false flag leaves the registration out altogether instead of
    // registering a null. The installer adds its own registrations to the same builder, so it has
    // to run before Build.
    explicit Wired(bool withStack, bool withLocale = true) {
        consents->psaApplicable = true;
        Runtime::DI::ContainerBuilder builder;
        if (withLocale)
            builder.RegisterInstance(std::make_shared<FakeLocale>())
                .As<Brask::Tezra::Frameworks::Localization::ILocale>();
        builder.RegisterInstance(consents).As<Brask::Tezra::Commons::Vantor::IConsentsAdapter>();
        builder.RegisterInstance(std::make_shared<FakeConfigurationDataProvider<PaymentServiceActConfiguration>>())
            .As<Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<PaymentServiceActConfiguration>>();
        builder.RegisterInstance(player).As<Brask::Tezra::Player::IPlayerTransactions>();
        if (withStack) builder.RegisterInstance(stack).As<Brask::Tezra::UI::Ports::IPopupStack>();
        Brask::Tezra::BillingSystem::Wirework::PaymentServiceActInstaller().Install(builder);
        scope = builder.Build();
    }
    // The locators are static and outlive this object. The body runs before the members are
    // destroyed, so they let go of their services while the scope still exists.
    ~Wired() {
        ::ServiceLocator<ConfirmationHandlerFactory>::SetService(nullptr);
        ::ServiceLocator<PaymentServiceActFeatureChecker>::SetService(nullptr);
        ::ServiceLocator<PaymentServiceActNoticeProvider>::SetService(nullptr);
        ::ServiceLocator<IConfirmationPresenterFactory>::SetService(nullptr);
    }
};

TEST(PaymentServiceActWiringTests, TheLocatedHandlerShowsAConfirmationOnThePopupStackOverThePlayersWallet) {
    Wired wired(true);
    // Read from the locator before this test resolves anything, so building the scope must already
    // have filled it. The comparisons that follow require the located services to be the scope's
    // own instances, not second copies.
    auto factory = ::ServiceLocator<ConfirmationHandlerFactory>::Service();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory, wired.scope->Resolve<ConfirmationHandlerFactory>());
    EXPECT_EQ(::ServiceLocator<PaymentServiceActFeatureChecker>::Service(),
              wired.scope->Resolve<PaymentServiceActFeatureChecker>());
    EXPECT_EQ(::ServiceLocator<PaymentServiceActNoticeProvider>::Service(),
              wired.scope->Resolve<PaymentServiceActNoticeProvider>());
    EXPECT_EQ(::ServiceLocator<IConfirmationPresenterFactory>::Service(),
              wired.scope->Resolve<IConfirmationPresenterFactory>());

    // The document's wallet is replaced after start-up; the confirmation reads the current one.
    wired.player->wallet = std::make_shared<Brask::Tezra::Player::Wallet>();
    wired.player->wallet->Gems = 10;
    // The wallet holds 10 gems against a price of 20. The colour check only asks that some colour
    // was set on the price label, not which one.
    auto answer = factory->Create()->ShowConfirmationAsync(std::make_shared<Strategy>(), 20);
    EXPECT_EQ(wired.stack->made, 1);
    EXPECT_EQ(wired.stack->price->text, "20");
    EXPECT_TRUE(wired.stack->price->color.has_value());
    ASSERT_TRUE(wired.stack->popup->back);
    // Going back counts as a refusal, so the pending answer ends as false. The answer is read only
    // after the back action has finished, since nothing else in this test completes it.
    wired.stack->popup->back().Wait();
    EXPECT_FALSE(answer.Result());
}

TEST(PaymentServiceActWiringTests, AConfirmationWithoutAPopupStackFailsClearlyAndAnActOffSpendNeedsNone) {
    Wired wired(false);
    auto handler = wired.scope->Resolve<ConfirmationHandlerFactory>()->Create();
    auto answer = handler->ShowConfirmationAsync(std::make_shared<Strategy>(), 20);
    // The failure arrives in the returned task; the call itself does not throw.
    ASSERT_TRUE(answer.IsFaulted());
    try {
        answer.Wait();
        ADD_FAILURE();
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            // Wait wraps the failure in an AggregateException, so the inner one is rethrown to
            // check its type and message.
            std::rethrow_exception(aggregate.InnerExceptions().at(0));
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.Message()),
                      "The spending confirmation needs a popup stack; none is registered.");
        }
    }
    // The callback form raises the same error, buys nothing and finishes the spend's operation.
    auto operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
    bool bought = false;
    // Unlike the task form, this one throws the error directly, without an aggregate around it.
    EXPECT_THROW(handler->ShowConfirmation(operation, std::make_shared<Strategy>(), 20, [&bought] { bought = true; }),
                 Runtime::InvalidOperationException);
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_FALSE(bought);
    // Flipped on the same handler, which shows that consents are looked at on each call and not
    // fixed when the handler is created. With the act off the answer is true at once, without a
    // stack.
    wired.consents->psaApplicable = false;
    EXPECT_TRUE(handler->ShowConfirmationAsync(std::make_shared<Strategy>(), 20).Result());
}

TEST(PaymentServiceActWiringTests, TheGemBreakdownShowsOnThePopupStackOverThePlayersWalletAndFailsClearlyWithoutIt) {
    {
        // The block ends this Wired, and so clears the locators, before the cases below build
        // their own.
        Wired wired(true);
        auto factory = wired.scope->Resolve<IPsaGemInfoPresenterFactory>();
        wired.player->wallet = std::make_shared<Brask::Tezra::Player::Wallet>();
        wired.player->wallet->Gems = 120;
        // Gems is the total and includes the paid ones, so the free label shows 120 - 20 = 100.
        wired.player->wallet->PaidGems = 20;
        factory->Create()->Show().Wait();
        EXPECT_EQ(wired.stack->free->text, "100");
        EXPECT_EQ(wired.stack->paid->text, "20");
        EXPECT_EQ(wired.stack->total->text, "120");
        EXPECT_EQ(wired.stack->popup->shows, 1);
    }
    struct Case {
        bool withStack;
        bool withLocale;
        const char* error;
    };
    for (const Case& c : {Case{false, true, "The gem breakdown needs a popup stack; none is registered."},
                          Case{true, false, "The gem breakdown needs the locale."}}) {
        // Built outside the try: a missing dependency must not stop the scope from being built,
        // only the use of the factory.
        Wired wired(c.withStack, c.withLocale);
        try {
            wired.scope->Resolve<IPsaGemInfoPresenterFactory>()->Create();
            ADD_FAILURE() << c.error;
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.Message()), c.error);
        }
    }
}

}  // namespace
