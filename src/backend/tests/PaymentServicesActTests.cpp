/*
 * Exercises the payment-services compliance code: the feature check and its notice, the one-time
 * conversion of gems to paid gems, the gem info and badge, and the confirmation asked before gems
 * are spent. Real presenters, views and handlers run over in-memory fakes, so raising an event or
 * pressing a fake button drives the path synchronously. A confirmation stays open until a test
 * presses buy, goes back or destroys the view, which lets the state in between be checked. The
 * shared checker fixture starts with the act switched on and applicable, and tests turn off one of
 * the two to reach the other paths.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/PaymentServicesActViews.h"
#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "backend/tests/ComplianceFakes.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra::Compliance::PaymentServicesAct;
using namespace Brask::Tezra::Compliance::PaymentServicesAct::UI;
using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;
using ComplianceTests::FakeButton;
using ComplianceTests::FakeConsentsAdapter;
using ComplianceTests::FakeLabel;
using ComplianceTests::FakeLocale;
using ComplianceTests::FakeObject;
using ComplianceTests::FakePopup;

// Only gems and paid gems are stored; the other currencies read 0 and drop what is written. The
// gems field is the total and paid is a part of it, so 120 gems with 20 paid means 100 free ones.
class PaymentServicesActTestsWallet final : public Brask::Tezra::Player::IWallet {
public:
    int32_t GetGems() const override { return gems; }
    void SetGems(int32_t value) override { gems = value; }
    int32_t GetPaidGems() const override { return paid; }
    void SetPaidGems(int32_t value) override { paid = value; }
    int32_t GetSecondaryCurrency() const override { return 0; }
    void SetSecondaryCurrency(int32_t) override {}
    int32_t GetFreeBirdTokens() const override { return 0; }
    void SetFreeBirdTokens(int32_t) override {}
    int32_t GetTOFExpressTickets() const override { return 0; }
    void SetTOFExpressTickets(int32_t) override {}
    int32_t GetTOFEntryTickets() const override { return 0; }
    void SetTOFEntryTickets(int32_t) override {}
    int32_t GetArenaTickets() const override { return 0; }
    void SetArenaTickets(int32_t) override {}
    int32_t gems = 0;
    int32_t paid = 0;
};

class PaymentServicesActTestsPlayerState final : public Brask::Tezra::Player::IPaymentServiceActPlayerState {
public:
    bool GetIsPsaConverted() const override { return converted; }
    void SetIsPsaConverted(bool value) override { converted = value; }
    bool converted = false;
};

// Serves one purchase map to both the synchronous and the asynchronous read. With the fail switch
// set, the asynchronous read returns a faulted task instead of throwing, so the error reaches the
// caller through the task.
class PaymentServicesActTestsHistory final : public Brask::Tezra::Shop::IPurchaseHistoryService {
public:
    void Init(std::shared_ptr<Brask::Tezra::Commons::Vantor::IPlayerAdapter>) override {}
    Runtime::Task<void> InsertBillingPurchase(std::string, std::string) override { return Runtime::CompletedTask(); }
    Brask::Tezra::Shop::PurchaseHistory GetAllBillingPurchases() const override { return purchases; }
    Runtime::Task<std::map<std::string, std::vector<Runtime::DateTime>>> FetchBillingPurchasesAsync() override {
        ++fetches;
        if (fail)
            return Runtime::FromException<std::map<std::string, std::vector<Runtime::DateTime>>>(
                std::make_exception_ptr(Runtime::InvalidOperationException("offline")));
        return Runtime::FromResult(purchases);
    }
    std::map<std::string, std::vector<Runtime::DateTime>> purchases;
    bool fail = false;
    int fetches = 0;
};

// Members are initialised in declaration order, and the checker is built from the configuration
// and consents, so those two must stay above it. The tests change the fakes after construction and
// expect the next call to see the change.
struct PaymentServicesActTestsChecker {
    std::shared_ptr<FakeConfigurationDataProvider<PaymentServiceActConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<PaymentServiceActConfiguration>>();
    std::shared_ptr<FakeConsentsAdapter> consents = std::make_shared<FakeConsentsAdapter>();
    std::shared_ptr<PaymentServiceActFeatureChecker> checker =
        std::make_shared<PaymentServiceActFeatureChecker>(configuration, consents);
    PaymentServicesActTestsChecker() {
        configuration->value.IsEnable = true;
        consents->psaApplicable = true;
    }
};

TEST(PaymentServicesActTests, TheConfigurationSwitchesTheActOffWithoutAskingThePlatform) {
    PaymentServicesActTestsChecker c;
    EXPECT_TRUE(c.checker->UsePsaConsent());
    c.configuration->value.IsEnable = false;
    // The count is taken after the switch is off and compared after the next check. An equal count
    // proves that the configuration alone decided and the consents adapter was not asked.
    const int asked = c.consents->psaAsked;
    EXPECT_FALSE(c.checker->UsePsaConsent());
    EXPECT_EQ(c.consents->psaAsked, asked);
    c.configuration->value.IsEnable = true;
    // Now the switch is on but the platform says the act does not apply: both have to hold for the
    // consent to be used.
    c.consents->psaApplicable = false;
    EXPECT_FALSE(c.checker->UsePsaConsent());
    // A configuration that nobody filled in leaves the act switched on.
    EXPECT_TRUE(PaymentServiceActConfiguration{}.IsEnable);
}

TEST(PaymentServicesActTests, TheNoticeComesFromTheNoticeLinkSection) {
    PaymentServicesActTestsChecker c;
    PaymentServiceActNoticeProvider notice(c.checker, c.consents);
    // The try block replaces EXPECT_THROW because the message is compared as well; ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        notice.Get();
        ADD_FAILURE();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.Message()), "Not found a consent for PSA.");
    }
    c.consents->psaConsent.Id = "psa";
    // A consent that was found but has no notice section gives empty texts, not an error.
    EXPECT_EQ(notice.Get().LinkText, "");
    EXPECT_EQ(notice.Get().Url, "");
    // The wanted section is second on purpose: a provider that took the first one would return "x"
    // here.
    c.consents->psaConsent.Sections = {{"other", "x", "http://x", {}}, {"notice-link", "Notice", "https://n", {}}};
    EXPECT_EQ(notice.Get().LinkText, "Notice");
    EXPECT_EQ(notice.Get().Url, "https://n");
    // The consent is still present, so this error can only come from the switch, and its different
    // message tells the two failures apart.
    c.configuration->value.IsEnable = false;
    try {
        notice.Get();
        ADD_FAILURE();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.Message()), "PSA should be enabled to the get notice.");
    }
}

TEST(PaymentServicesActTests, ConversionMakesASpendersGemsPaidOnceAndWritesNothingWhenTheHistoryFails) {
    struct Case {
        bool spender;
        int32_t paidAfter;
    };
    // Both players start with 50 gems, 7 of them marked paid. The old mark is replaced, not added
    // to: without purchases paid becomes 0, and with one purchase it becomes the full 50.
    for (const Case& c : std::vector<Case>{{false, 0}, {true, 50}}) {
        auto state = std::make_shared<PaymentServicesActTestsPlayerState>();
        auto wallet = std::make_shared<PaymentServicesActTestsWallet>();
        wallet->gems = 50;
        wallet->paid = 7;
        auto history = std::make_shared<PaymentServicesActTestsHistory>();
        if (c.spender)
            history->purchases["gems_1"] = {Runtime::DateTime(2024, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc)};
        PaymentServiceActPlayerConverter converter(state, wallet, history);
        // Checked before converting, so that the false answer afterwards is known to come from the
        // conversion.
        ASSERT_TRUE(converter.Condition());
        converter.ExecuteConversionAsync().Wait();
        EXPECT_EQ(wallet->paid, c.paidAfter);
        EXPECT_TRUE(state->converted);
        EXPECT_FALSE(converter.Condition()) << "a converted player is never converted again";
    }
    auto state = std::make_shared<PaymentServicesActTestsPlayerState>();
    auto wallet = std::make_shared<PaymentServicesActTestsWallet>();
    wallet->gems = 50;
    wallet->paid = 7;
    auto history = std::make_shared<PaymentServicesActTestsHistory>();
    // With a failing history nobody can tell whether the player is a spender, so neither value may
    // be written: paid stays 7 and the converted mark stays false. Setting the mark here would
    // close the way to a later conversion.
    history->fail = true;
    PaymentServiceActPlayerConverter converter(state, wallet, history);
    auto conversion = converter.ExecuteConversionAsync();
    EXPECT_TRUE(conversion.IsFaulted());
    // Waiting on the faulted task wraps the history's error, hence the aggregate type and not the
    // one that was thrown.
    EXPECT_THROW(conversion.Wait(), Runtime::AggregateException);
    EXPECT_EQ(wallet->paid, 7);
    EXPECT_FALSE(state->converted);
}

class FakeGemInfoView final : public IPsaGemInfoView {
public:
    Runtime::Task<void> Show(std::string freeText, std::string paidText, std::string totalText) override {
        texts = {freeText, paidText, totalText};
        // Without a completion source the show ends at once; with one, it stays pending until the
        // test sets the result.
        return showing ? showing->Task() : Runtime::CompletedTask();
    }
    Runtime::EventSource<>& OnViewDestroyed() override { return destroyed; }
    std::vector<std::string> texts;
    Runtime::Event<> destroyed;
    // Set: the popup's show lasts until the test ends it.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> showing;
};

// The angle brackets prove that a number went through this locale: a text built with plain digits
// would not match. Asking for the culture throws, so a presenter that formats by another way fails
// the test.
class NumberedLocale final : public Brask::Tezra::Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override { return "<" + std::to_string(number) + ">"; }
    std::string CurrentLocale() override { return "ja"; }
    Brask::Tezra::Frameworks::Localization::SupportedLanguage GetLanguage() override { return {}; }
    const Runtime::CultureInfo& GetCultureInfo() override { throw std::logic_error("not used"); }
};

TEST(PaymentServicesActTests, TheGemInfoShowsFreePaidAndTotalFormattedByTheLocale) {
    auto view = std::make_shared<FakeGemInfoView>();
    auto wallet = std::make_shared<PaymentServicesActTestsWallet>();
    wallet->gems = 120;
    wallet->paid = 20;
    PsaGemInfoPresenter presenter(view, wallet, std::make_shared<NumberedLocale>());
    presenter.Show().Wait();
    // The free amount is derived: 120 in total less 20 paid gives 100.
    EXPECT_EQ(view->texts, (std::vector<std::string>{"<100>", "<20>", "<120>"}));
    // The view can outlive the presenter, so disposing must take the presenter's handler off the
    // view's destroyed event.
    presenter.Dispose();
    EXPECT_FALSE(view->destroyed.HasSubscribers());
}

class FakeBadgeView final : public IPsaGemBarBadgeView {
public:
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    Runtime::EventSource<>& ButtonClicked() override { return clicked; }
    Runtime::EventSource<>& ViewDestroyed() override { return destroyed; }
    bool shown = false;
    Runtime::Event<> clicked;
    Runtime::Event<> destroyed;
};

// Keeps only a weak pointer to the presenter it made, so the pointer expires as soon as nobody
// else owns it. The badge test reads ownership from that.
class InfoFactory final : public IPsaGemInfoPresenterFactory {
public:
    std::shared_ptr<PsaGemInfoPresenter> Create() override {
        ++made;
        auto presenter = std::make_shared<PsaGemInfoPresenter>(view, std::make_shared<PaymentServicesActTestsWallet>(),
                                                               std::make_shared<FakeLocale>());
        last = presenter;
        return presenter;
    }
    std::shared_ptr<FakeGemInfoView> view = std::make_shared<FakeGemInfoView>();
    std::weak_ptr<PsaGemInfoPresenter> last;
    int made = 0;
};

TEST(PaymentServicesActTests, TheBadgeShowsOnlyWhileTheActIsInUseAndOpensTheGemInfo) {
    PaymentServicesActTestsChecker c;
    auto view = std::make_shared<FakeBadgeView>();
    auto infos = std::make_shared<InfoFactory>();
    PsaGemBarBadgePresenter badge(view, c.checker, infos);
    // Applicability is changed between the two calls on one presenter, which shows that TryShow
    // asks the checker anew.
    c.consents->psaApplicable = false;
    badge.TryShow();
    EXPECT_FALSE(view->shown);
    c.consents->psaApplicable = true;
    badge.TryShow();
    EXPECT_TRUE(view->shown);
    // The fake view's show completes at once here, so by the time Raise returns the gem info has
    // been made, filled and let go.
    view->clicked.Raise();
    EXPECT_EQ(infos->made, 1);
    EXPECT_EQ(infos->view->texts.size(), 3u);
    EXPECT_TRUE(infos->last.expired()) << "a shown gem info is not kept by the badge";
    // Now the show stays pending, and the running show has to keep the presenter alive, because
    // the factory holds it only weakly.
    infos->view->showing = std::make_shared<Runtime::TaskCompletionSource<void>>();
    view->clicked.Raise();
    EXPECT_FALSE(infos->last.expired()) << "the gem info lives while it shows";
    // Setting the result runs the rest of the show before this call returns, so the release can be
    // checked on the next line.
    infos->view->showing->SetResult();
    EXPECT_TRUE(infos->last.expired());
    view->destroyed.Raise();
    EXPECT_FALSE(view->clicked.HasSubscribers()) << "the destroyed view's subscriptions are gone";
}

// ---- Spending confirmation ----

class ColoredLabel final : public Brask::Tezra::UI::Ports::IColoredLabelWidget {
public:
    void SetText(const std::string& value) override { text = value; }
    void SetColor(Engine::Color value) override { color = value; }
    std::string text;
    // Empty until a colour is set, so a test can tell a label that was never coloured from one
    // given some colour.
    std::optional<Engine::Color> color;
};

// Records the template and the scale it was asked for, and builds nothing.
class IconParent final : public Brask::Tezra::UI::Ports::IIconParentWidget {
public:
    void Instantiate(const std::string& assetTemplate, Engine::Vector3 scale) override {
        made.push_back(assetTemplate);
        lastScale = scale;
    }
    std::vector<std::string> made;
    Engine::Vector3 lastScale;
};

// A popup whose show waits until the test lets it end.
class Strategy final : public Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return key; }
    std::string ButtonTextKey() const override { return "psa_buy"; }
    std::string DescriptionTextKey() const override { return "psa_refill"; }
    // Must match the key of the entry in SpendingRig's asset mapper, or the view would find no
    // icon to make.
    std::string key = "energy";
};

// Puts a real confirmation view over fake widgets. The rig keeps its own pointers to the widgets,
// so a test can press and read them after the widget set has been moved into the view.
struct SpendingRig {
    std::shared_ptr<FakePopup> popup = std::make_shared<FakePopup>();
    std::shared_ptr<ColoredLabel> price = std::make_shared<ColoredLabel>();
    std::shared_ptr<FakeLabel> quantity = std::make_shared<FakeLabel>();
    std::shared_ptr<FakeObject> quantityObject = std::make_shared<FakeObject>();
    std::shared_ptr<FakeLabel> title = std::make_shared<FakeLabel>();
    std::shared_ptr<FakeLabel> buttonLabel = std::make_shared<FakeLabel>();
    std::shared_ptr<FakeButton> buy = std::make_shared<FakeButton>();
    std::shared_ptr<IconParent> icons = std::make_shared<IconParent>();
    std::shared_ptr<Spending::ConfirmationView> view;
    std::shared_ptr<PaymentServicesActTestsWallet> wallet = std::make_shared<PaymentServicesActTestsWallet>();

    SpendingRig() {
        Spending::ConfirmationView::Widgets widgets;
        widgets.priceLabel = price;
        widgets.rewardQuantityLabel = quantity;
        widgets.rewardQuantityObject = quantityObject;
        widgets.rewardTitleLabel = title;
        widgets.buttonLabel = buttonLabel;
        widgets.buyButton = buy;
        widgets.iconParent = icons;
        widgets.assetMapper = Spending::AssetMapper::ConfirmationAssetMapper({{"energy", "Icons/Energy", {2, 2, 1}}});
        view = std::make_shared<Spending::ConfirmationView>(std::move(widgets));
        // The popup is handed over after construction. Its back action, held by the fake popup, is
        // how the tests decline.
        view->Initialize(popup);
    }
};

class PresenterFactory final : public IConfirmationPresenterFactory {
public:
    std::shared_ptr<Spending::ConfirmationPresenter> Create() override {
        ++made;
        // Each presenter gets the same view and wallet, so the test reaches the widgets through
        // the rig whichever presenter is showing.
        auto presenter = std::make_shared<Spending::ConfirmationPresenter>(rig.view, rig.wallet);
        // Holding the presenter here hides lifetime errors, so the test about ownership turns this
        // off.
        if (keep) last = presenter;
        return presenter;
    }
    SpendingRig rig;
    std::shared_ptr<Spending::ConfirmationPresenter> last;
    // False: the handler alone owns the presenter, as a factory over the popup stack leaves it.
    bool keep = true;
    int made = 0;
};

TEST(PaymentServicesActTests, APriceAboveTheGemsTakesTheNotEnoughColourAndCanStillBeAccepted) {
    SpendingRig rig;
    // 10 gems against a price of 25: the colour warns about the shortage, but the buy button still
    // works and the answer is still yes.
    rig.wallet->gems = 10;
    Spending::ConfirmationPresenter presenter(rig.view, rig.wallet);
    bool accepted = false;
    presenter.PurchaseAccepted = [&] { accepted = true; };
    auto shown = presenter.ShowAsync(25, std::make_shared<Strategy>(), 0);
    EXPECT_EQ(rig.price->text, "25");
    EXPECT_TRUE(rig.price->color.has_value());
    EXPECT_FALSE(rig.quantityObject->active) << "amount 0 hides the quantity";
    EXPECT_EQ(rig.icons->made, std::vector<std::string>{"Icons/Energy"});
    // The scale comes from the mapper's entry {2, 2, 1}, not from the strategy.
    EXPECT_EQ(rig.icons->lastScale.x, 2.0f);
    // The task must still be pending here; otherwise the result below would not prove that the
    // press gave the answer.
    EXPECT_FALSE(shown.IsCompleted());
    rig.buy->Press();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    EXPECT_TRUE(accepted);
}

TEST(PaymentServicesActTests, AnAffordablePriceKeepsItsColourAndTheAmountIsShown) {
    SpendingRig rig;
    rig.wallet->gems = 30;
    Spending::ConfirmationPresenter presenter(rig.view, rig.wallet);
    auto shown = presenter.ShowAsync(25, std::make_shared<Strategy>(), 3);
    // 30 gems cover the price of 25, so SetColor is not called at all and the label keeps the
    // colour it came with.
    EXPECT_FALSE(rig.price->color.has_value());
    EXPECT_TRUE(rig.quantityObject->active);
    EXPECT_EQ(rig.quantity->text, "3");
    // Going back is itself a task; it is waited on first so that the popup has finished closing
    // before the answer is read.
    rig.popup->back().Wait();
    EXPECT_FALSE(shown.Result());
}

TEST(PaymentServicesActTests, AnUnknownIconKeyMakesNoIconAndTwoEntriesOfAKeyAreAnError) {
    SpendingRig rig;
    rig.view->CreateIcon("missing");
    EXPECT_TRUE(rig.icons->made.empty());
    // Building the mapper with a doubled key does not throw. The error appears when that key is
    // looked up, while a key that is absent just gives false.
    Spending::AssetMapper::ConfirmationAssetMapper doubled({{"a", "One", {1, 1, 1}}, {"a", "Two", {1, 1, 1}}});
    Spending::AssetMapper::ConfirmationAsset asset;
    EXPECT_THROW(doubled.TryGetAsset("a", asset), Runtime::InvalidOperationException);
    EXPECT_FALSE(doubled.TryGetAsset("b", asset));
}

TEST(PaymentServicesActTests, TheCallbackFormFinishesItsOperationOnEveryPath) {
    PaymentServicesActTestsChecker c;
    enum class Path { Accept, Back, Destroyed };
    // Each way of ending gets its own factory, handler and operation, so a finished operation
    // cannot carry over from the path before.
    for (Path path : {Path::Accept, Path::Back, Path::Destroyed}) {
        auto presenters = std::make_shared<PresenterFactory>();
        ConfirmationHandler handler(c.checker, presenters);
        auto operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
        int bought = 0;
        handler.ShowConfirmation(operation, std::make_shared<Strategy>(), 5, [&] {
            ++bought;
            // When accepted, the purchase callback finishes the operation. On the other two paths
            // the callback does not run, so the handler has to finish it or whoever waits on the
            // operation would wait forever.
            operation->MarkAsFinished();
        });
        // Guards the check below: an operation that was finished from the start would pass on all
        // three paths.
        EXPECT_FALSE(operation->HasFinished());
        if (path == Path::Accept) presenters->rig.buy->Press();
        if (path == Path::Back) presenters->rig.popup->back().Wait();
        // Stands for the view going away while the popup is still open, with neither button
        // pressed.
        if (path == Path::Destroyed) presenters->rig.view->OnDestroy();
        EXPECT_TRUE(operation->HasFinished()) << static_cast<int>(path);
        EXPECT_EQ(bought, path == Path::Accept ? 1 : 0) << static_cast<int>(path);
    }
}

TEST(PaymentServicesActTests, AnAnswerOutlivesThePresenterThatTheHandlerReleasesOnClose) {
    // Closing the popup ends the presenter's show, which releases the last
    // hold on it before the press has raised its action.
    PaymentServicesActTestsChecker c;
    // Four runs: the callback form and the task form, each accepted and declined. Both forms must
    // keep what they need for the answer without relying on the presenter.
    for (bool callbackForm : {true, false}) {
        for (bool accept : {true, false}) {
            auto presenters = std::make_shared<PresenterFactory>();
            // The factory lets go, so the handler's hold is the last one and the presenter really
            // dies during the close.
            presenters->keep = false;
            ConfirmationHandler handler(c.checker, presenters);
            auto operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
            int bought = 0;
            // Filled only by the task form; the callback form reports through the operation
            // instead.
            std::optional<Runtime::Task<void>> spend;
            if (callbackForm) {
                handler.ShowConfirmation(operation, std::make_shared<Strategy>(), 5, [&] {
                    ++bought;
                    operation->MarkAsFinished();
                });
            } else {
                spend =
                    handler.ShowConfirmationAsync(std::make_shared<Strategy>(), 5, true, [&]() -> Runtime::Task<void> {
                        ++bought;
                        return Runtime::CompletedTask();
                    });
            }
            if (accept) {
                // If the answer were lost along with the presenter, the purchase count would stay
                // 0 even though the popup had closed.
                presenters->rig.buy->Press();
            } else {
                presenters->rig.popup->back().Wait();
            }
            if (callbackForm) {
                EXPECT_TRUE(operation->HasFinished()) << accept;
            } else {
                // Fatal for this test, since a task that never completes shows that the answer was
                // lost.
                ASSERT_TRUE(spend->IsCompleted()) << accept;
            }
            EXPECT_EQ(bought, accept ? 1 : 0) << callbackForm << accept;
        }
    }
}

class FailingStrategy final : public Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "energy"; }
    std::string ButtonTextKey() const override { return "psa_buy"; }
    std::string DescriptionTextKey() const override { return "psa_refill"; }
    Runtime::Task<void> ExecuteAsync(Spending::IConfirmationView&) override {
        // Throws straight out of the call instead of returning a faulted task, so the failure
        // arrives before there is any task to wait on.
        throw Runtime::InvalidOperationException("The confirmation icon is missing.");
    }
};

TEST(PaymentServicesActTests, AConfirmationThatCannotBeShownFinishesItsOperationWithoutBuying) {
    PaymentServicesActTestsChecker c;
    auto presenters = std::make_shared<PresenterFactory>();
    ConfirmationHandler handler(c.checker, presenters);
    auto operation = std::make_shared<Brask::Tezra::UI::AsyncOperation>();
    std::vector<std::exception_ptr> logged;
    // The logger is process-wide and captures a local vector by reference, so it has to be reset
    // before this test returns.
    Runtime::SetUnhandledTaskLogger([&](std::exception_ptr error) { logged.push_back(error); });
    int bought = 0;
    handler.ShowConfirmation(operation, std::make_shared<FailingStrategy>(), 5, [&] { ++bought; });
    Runtime::SetUnhandledTaskLogger(nullptr);
    // The purchase callback never ran, so the handler must have finished the operation after the
    // failure.
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(logged.size(), 1u) << "the failure is not swallowed";
}

TEST(PaymentServicesActTests, WithoutTheActOrWithNothingToShowTheSpendGoesStraightThrough) {
    PaymentServicesActTestsChecker c;
    auto presenters = std::make_shared<PresenterFactory>();
    ConfirmationHandler handler(c.checker, presenters);
    int bought = 0;
    // The last argument says that there is nothing to confirm, so the callback runs at once
    // although the act applies. No operation is needed on this path, so null is passed.
    handler.ShowConfirmation(
        nullptr, std::make_shared<Strategy>(), 0, [&] { ++bought; }, false);
    EXPECT_EQ(bought, 1);
    c.consents->psaApplicable = false;
    // Here the last argument keeps its default and the act does not apply, which leads to the same
    // direct purchase.
    handler.ShowConfirmation(nullptr, std::make_shared<Strategy>(), 5, [&] { ++bought; });
    EXPECT_EQ(bought, 2);
    // Without a spend to run, the task form reports the go-ahead as true, already completed.
    EXPECT_TRUE(handler.ShowConfirmationAsync(std::make_shared<Strategy>(), 5).Result());
    // Covers all three calls: none of them even made a presenter, let alone showed a popup.
    EXPECT_EQ(presenters->made, 0);
}

TEST(PaymentServicesActTests, TheTaskFormsRunTheSpendOnlyWhenAccepted) {
    PaymentServicesActTestsChecker c;
    auto presenters = std::make_shared<PresenterFactory>();
    ConfirmationHandler handler(c.checker, presenters);
    int ran = 0;
    auto spend = [&]() -> Runtime::Task<void> {
        ++ran;
        return Runtime::CompletedTask();
    };
    auto declined = handler.ShowConfirmationAsync(std::make_shared<Strategy>(), 5, true, spend);
    presenters->rig.popup->back().Wait();
    // Declining is a normal end: the task completes without an error and the spend is simply not
    // run.
    declined.Wait();
    EXPECT_EQ(ran, 0);
    // The false flag skips the question. The spend runs during the call, and the presenter count
    // stays at 1, left by the declined call above.
    auto skipped = handler.ShowConfirmationAsync(std::make_shared<Strategy>(), 5, false, spend);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(presenters->made, 1);
}

}  // namespace

namespace {

// Unlike the badge test with fake views, this one runs the real badge and gem info views, so a
// press on the fake button has to travel through both presenters to the fake labels and popup.
TEST(PaymentServicesActTests, TheBadgeAndGemInfoViewsDriveTheirWidgets) {
    PaymentServicesActTestsChecker c;
    auto badge = std::make_shared<FakeObject>();
    auto buttonObject = std::make_shared<FakeObject>();
    auto button = std::make_shared<FakeButton>();
    auto view = std::make_shared<PsaGemBarBadgeView>(PsaGemBarBadgeView::Widgets{badge, buttonObject, button});
    auto infoLabels = std::vector<std::shared_ptr<FakeLabel>>{
        std::make_shared<FakeLabel>(), std::make_shared<FakeLabel>(), std::make_shared<FakeLabel>()};
    auto popup = std::make_shared<FakePopup>();
    // The view is a field set after construction and must be filled before the first press,
    // because Create passes it to each presenter. The wallet is made anew each time with 120 gems,
    // 20 of them paid.
    struct Infos final : IPsaGemInfoPresenterFactory {
        std::shared_ptr<PsaGemInfoPresenter> Create() override {
            auto wallet = std::make_shared<PaymentServicesActTestsWallet>();
            wallet->gems = 120;
            wallet->paid = 20;
            return std::make_shared<PsaGemInfoPresenter>(view, wallet, std::make_shared<FakeLocale>());
        }
        std::shared_ptr<PsaGemInfoView> view;
    };
    auto infos = std::make_shared<Infos>();
    infos->view =
        std::make_shared<PsaGemInfoView>(PsaGemInfoView::Widgets{infoLabels[0], infoLabels[1], infoLabels[2]});
    infos->view->Initialize(popup);
    {
        // The inner scope ends the presenter before the view is destroyed, which is the order that
        // the last line of the test checks.
        PsaGemBarBadgePresenter presenter(view, c.checker, infos);
        presenter.TryShow();
        EXPECT_TRUE(badge->active);
        button->Press();
        // Label order follows the widget set: free, paid, total, so 120 - 20 = 100 comes first.
        EXPECT_EQ(infoLabels[0]->text, "100");
        EXPECT_EQ(infoLabels[1]->text, "20");
        EXPECT_EQ(infoLabels[2]->text, "120");
        EXPECT_EQ(popup->shows, 1);
        presenter.Hide();
        EXPECT_FALSE(badge->active);
        EXPECT_FALSE(buttonObject->active);
        // Hiding also takes the handler off the button, so a late press could not open the gem
        // info.
        EXPECT_FALSE(button->click);
    }
    view->OnDestroy();  // the presenter's subscriptions went with it
}

}  // namespace
