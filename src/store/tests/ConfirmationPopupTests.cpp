/*
 * Checks the texts of the confirmation popup and whether the notice link is shown, with fakes
 * standing in for the services. The fixture registers the fakes in the global service locator,
 * builds the popup with its labels and badge, and empties the locator again after each test. The
 * checker's flag decides whether the link button reads a notice, and the notice provider counts
 * those reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/compliance/PaymentServicesAct.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "store/billing/ConfirmationPopup.h"
#include "store/tests/StoreScreenFakes.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Compliance::PaymentServicesAct;

// Answers from a plain flag that a test can switch between two buttons; the override uses none of
// the base's collaborators, so they are passed as null.
class ConfirmationPopupTestsChecker final : public PaymentServiceActFeatureChecker {
public:
    ConfirmationPopupTestsChecker() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return applies; }
    bool applies = false;
};

class Notices final : public PaymentServiceActNoticeProvider {
public:
    Notices() : PaymentServiceActNoticeProvider(nullptr, nullptr) {}
    PaymentServiceActNotice Get() override {
        // The count lets a test tell a notice that was never fetched from one that was fetched and
        // then hidden.
        ++reads;
        return {"Notice", "https://example.invalid/notice"};
    }
    int reads = 0;
};

class ConfirmationPopupTest : public EngineTests::EngineTest {
protected:
    // The fakes have initialisers at their declarations, so they exist before this body runs and
    // the locator never receives a null here.
    ConfirmationPopupTest() {
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
        ::ServiceLocator<PaymentServiceActFeatureChecker>::SetService(checker);
        ::ServiceLocator<PaymentServiceActNoticeProvider>::SetService(notices);
        popup = Make("Popup")->AddComponent<Compliance::PaymentServicesAct::UI::ConfirmationPopup>();
        price = Make("Price")->AddComponent<Engine::Widgets::Label>();
        discount = Make("Discount")->AddComponent<Engine::Widgets::Label>();
        badge = Make("Badge");
        popup->m_price = price;
        popup->m_discount = discount;
        popup->m_discountBadge = badge;
    }
    // The locator is shared by the whole process; without this, the next test would find the fakes
    // of the previous one.
    ~ConfirmationPopupTest() override {
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<PaymentServiceActFeatureChecker>::SetService(nullptr);
        ::ServiceLocator<PaymentServiceActNoticeProvider>::SetService(nullptr);
    }
    std::shared_ptr<StoreTesting::BracketLocalization> localization =
        std::make_shared<StoreTesting::BracketLocalization>();
    std::shared_ptr<ConfirmationPopupTestsChecker> checker = std::make_shared<ConfirmationPopupTestsChecker>();
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    Compliance::PaymentServicesAct::UI::ConfirmationPopup* popup = nullptr;
    Engine::Widgets::Label* price = nullptr;
    Engine::Widgets::Label* discount = nullptr;
    Engine::GameObject* badge = nullptr;
};

// Bracketed text is a localization key that went through the fake, so an empty price is shown as
// the localized free label while "$1.99" passes through unchanged. The multiplier is put in front:
// 2 gives "2x" and then the localized word.
TEST_F(ConfirmationPopupTest, AnEmptyPriceIsFreeAndADiscountShowsTheMultiplier) {
    popup->SetPriceText("");
    EXPECT_EQ(price->Text(), "[Button-Free-For-Now]");
    popup->SetPriceText("$1.99");
    EXPECT_EQ(price->Text(), "$1.99");
    popup->ActivateDiscount(2);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(discount->Text(), "2x [Generic-Value]");
}

TEST_F(ConfirmationPopupTest, TheLinkButtonShowsTheNoticeOnlyWhereTheActApplies) {
    // The order matters because the read count carries over: it must still be 0 after the round
    // with false and reaches 1 in the round with true.
    for (bool applies : {false, true}) {
        checker->applies = applies;
        auto* link = Make("Link")->AddComponent<Compliance::PaymentServicesAct::UI::PaymentServiceActLinkButton>();
        auto* url = Make("Url")->AddComponent<Brask::Tezra::UI::GUI::UrlButton>();
        link->m_urlButton = url;
        // Called directly once the flag and the URL button are set, since both must be in place
        // when the button decides what to show.
        link->Start();
        EXPECT_EQ(link->GameObject()->ActiveSelf(), applies);
        EXPECT_EQ(notices->reads, applies ? 1 : 0);
        EXPECT_EQ(url->Url(), applies ? "https://example.invalid/notice" : "");
    }
}

}  // namespace
