/*
 * Checks the erasure, terms and Facebook popups by pressing their buttons and reading their
 * labels, with the fakes standing behind them. The fixture's helpers build a popup, initialise it
 * and show it; the test then clicks, and steps the engine loop so that the started operation can
 * advance. Results are read from the popup itself, from the fakes' records and from the event
 * manager. The fakes belong to the fixture, so popups built within one test share them and their
 * counters add up, while the next test starts with new ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/compliance/Consent.h"
#include "engine/EngineLoop.h"
#include "player/account/AccountPopups.h"
#include "player/controller/PlayerDataController.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "player/tests/AccountFakes.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra::Player::Account;
using AccountTests::FakeAdvisor;
using AccountTests::FakeConsentController;
using AccountTests::FakeLocalization;
using AccountTests::FakePopups;
using AccountTests::FakeUrlOpener;

// Answers a cancellation at once, or only when told.
class FakeErasure final : public IErasureActions {
public:
    void CancelErasure(std::function<void()> onSuccess, std::function<void()> onError) override {
        // The callbacks are only stored, so the operation stays pending and a test can look at the
        // state in between. A second cancellation replaces the callbacks of the first.
        ++Cancels;
        m_success = std::move(onSuccess);
        m_error = std::move(onError);
    }
    void OpenPrivacyWeb() override { ++PrivacyPages; }
    // Needs an earlier CancelErasure; without one both functions are empty and calling them
    // throws.
    void Answer(bool success) { success ? m_success() : m_error(); }
    int Cancels = 0, PrivacyPages = 0;

private:
    std::function<void()> m_success, m_error;
};

class AccountPopupsTest : public ::testing::Test {
protected:
    // Advances the loop by 0.02 seconds per frame, so Frames(3) covers 0.06 seconds. Button
    // operations need these frames to run on after a click.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_loop.Step(0.02);
    }
    std::shared_ptr<GUIDataErasurePopup> Erasure(bool permanent) {
        auto popup = std::make_shared<GUIDataErasurePopup>(consent, erasure, popups, advisor,
                                                           std::make_shared<FakeLocalization>(), "App Store");
        // Init comes before Show and fixes the kind of popup: true for a permanent erasure, false
        // for one that can still be aborted.
        popup->Init({permanent});
        popup->Show();
        return popup;
    }
    std::shared_ptr<GUITermsOfServicePopup> Terms(bool newUser) {
        auto popup = std::make_shared<GUITermsOfServicePopup>(consent, popups, opener, events);
        popup->Init({newUser});
        popup->Show();
        return popup;
    }

    // Declared first and so destroyed last, after the fakes that the popups work with.
    Engine::EngineLoop m_loop;
    std::shared_ptr<FakeConsentController> consent = std::make_shared<FakeConsentController>();
    std::shared_ptr<FakeErasure> erasure = std::make_shared<FakeErasure>();
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>();
    std::shared_ptr<FakeAdvisor> advisor = std::make_shared<FakeAdvisor>();
    std::shared_ptr<FakeUrlOpener> opener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<Brask::Tezra::Player::Storage::Testing::TestEventManager> events =
        std::make_shared<Brask::Tezra::Player::Storage::Testing::TestEventManager>();
};

TEST_F(AccountPopupsTest, APermanentErasurePopupHasNoAbortButtonAndNoTermsBubble) {
    // With a consent present, the missing bubble further down can only come from the erasure being
    // permanent.
    consent->SetTos("https://example.org/privacy");
    auto permanent = Erasure(true);
    EXPECT_FALSE(permanent->m_abortButton.Active);
    EXPECT_FALSE(permanent->m_speachBubble.Active);
    EXPECT_EQ(permanent->m_header.Text, "GDPR-Account-Deleted-Header");
    // The store name handed to the popup ends up as the format argument, which the fake
    // localisation appends after "|".
    EXPECT_EQ(permanent->m_infoMessage2.Text, "GDPR-Account-Deleted-Message4|App Store");
    // A click on an inactive button starts no operation and returns null instead.
    EXPECT_EQ(permanent->m_abortButton.Click(), nullptr);
    EXPECT_EQ(erasure->Cancels, 0) << "the hidden abort button cancels nothing";

    auto scheduled = Erasure(false);
    EXPECT_TRUE(scheduled->m_abortButton.Active);
    EXPECT_TRUE(scheduled->m_speachBubble.Active);
    EXPECT_EQ(scheduled->TermsButtonLabel, "Read the terms");
    EXPECT_EQ(scheduled->m_header.Text, "GDPR-Erasure-Request-Header");
    scheduled->m_termsOfServiceButton.Click();
    EXPECT_EQ(erasure->PrivacyPages, 1);

    // The bubble needs both a scheduled erasure and a terms consent; without the consent it is
    // hidden here too.
    consent->Tos.reset();
    EXPECT_FALSE(Erasure(false)->m_speachBubble.Active);
}

TEST_F(AccountPopupsTest, CancellingTheErasureClosesThePopupAfterSuccessAndKeepsItAfterAnError) {
    // Success has to run first: both passes share one fake, so Cancels reads 1 after the first
    // click and 2 after the second. The popup of the failed pass stays open for another try.
    for (bool success : {true, false}) {
        auto popup = Erasure(false);
        auto operation = popup->m_abortButton.Click();
        ASSERT_NE(operation, nullptr);
        Frames(2);
        EXPECT_EQ(erasure->Cancels, success ? 1 : 2);
        EXPECT_FALSE(operation->HasFinished());
        // The erasure popup is not in this count, since FakePopups only knows the popups it handed
        // out itself.
        EXPECT_EQ(popups->OpenCount(), 1) << "the connecting popup waits for the answer";
        erasure->Answer(success);
        Frames(2);
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_EQ(popups->OpenCount(), 0);
        EXPECT_EQ(popup->IsOpen(), !success);
    }
    // One line after two passes means that success is silent and only the error makes the advisor
    // speak.
    ASSERT_EQ(advisor->Lines.size(), 1u);
    EXPECT_EQ(advisor->Lines[0].Text, "Clan-Error-Message-Generic");
    EXPECT_EQ(advisor->Lines[0].Seconds, 2.0f);
}

TEST_F(AccountPopupsTest, TheTermsPopupShowsTheBodyForNewOrExistingPlayersAndOpensOnlyHttpsAddresses) {
    consent->SetTos("https://example.org/privacy");
    EXPECT_EQ(Terms(true)->m_infoLabel.Text, "body-new-player");
    auto existing = Terms(false);
    EXPECT_EQ(existing->m_infoLabel.Text, "body-existing-player");
    EXPECT_EQ(existing->m_headerLabel.Text, "Title");
    EXPECT_EQ(existing->TermsButtonLabel, "Read the terms");
    existing->m_termsOfServiceButton.Click();
    EXPECT_EQ(opener->Opened, std::vector<std::string>{"https://example.org/privacy"});

    // A plain http address is dropped without opening anything, so the count stays at the one
    // https address opened above.
    consent->SetTos("http://example.org/privacy");
    Terms(false)->OnTermsOfServicePressed();
    EXPECT_EQ(opener->Opened.size(), 1u);

    // Without a consent the popup shows its built-in text key and has no address, so a press on
    // the terms button opens nothing.
    consent->Tos.reset();
    auto builtIn = Terms(true);
    EXPECT_EQ(builtIn->m_infoLabel.Text, "GDPR-Terms-Popup-Message");
    EXPECT_TRUE(builtIn->PrivacyWebUrl().empty());
    builtIn->OnTermsOfServicePressed();
    EXPECT_EQ(opener->Opened.size(), 1u);
}

TEST_F(AccountPopupsTest, AFailedAcceptanceOffersARetryWhileTheTermsPopupStays) {
    int consentEvents = 0;
    // The lambda holds a reference to the local counter, so the handler is removed at the end
    // while that counter still exists.
    auto key = events->RegisterHandler<Brask::Tezra::Backend::Compliance::OnPlayerConsentEventArgs>(
        [&consentEvents](const auto&) { ++consentEvents; });
    consent->AcceptSucceeds = false;
    auto popup = Terms(false);
    auto operation = popup->m_acceptButton.Click();
    ASSERT_NE(operation, nullptr);
    Frames(3);
    // The click's operation ends although the acceptance failed; the next attempt starts from the
    // offline popup's retry and not from this operation.
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(consentEvents, 0);
    auto offline = popups->Last("offline");
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(popups->Last("connecting")->Open);

    consent->AcceptSucceeds = true;
    // Runs the retry as the player's press would. "tos" is sent a second time, and only now does
    // the popup close and the consent event go out, once.
    offline->OnRetry();
    Frames(3);
    EXPECT_EQ(consent->Accepted, (std::vector<std::string>{"tos", "tos"}));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(consentEvents, 1);
    EXPECT_FALSE(popups->Last("connecting")->Open);
    events->RemoveHandler<Brask::Tezra::Backend::Compliance::OnPlayerConsentEventArgs>(key);
}

TEST_F(AccountPopupsTest, TheFacebookPopupRemembersTheAnswerAndBackClearsTheFacebookFlag) {
    using Brask::Tezra::Player::PlayerDataController;
    auto back = std::make_shared<GUIFacebookConnectionPopup>(consent, erasure, std::make_shared<FakeLocalization>());
    back->Init();
    back->Show();
    EXPECT_EQ(back->m_linkText.Text, "GDPR-Terms-Popup-Link");
    // The flag is static and so outlives the popup. It is set to true first, so that reading false
    // later proves that cancelling cleared it.
    PlayerDataController::SetWasLoggedOnFacebook(true);
    back->CancelAndClose();
    EXPECT_FALSE(back->FacebookConnectAccepted());
    EXPECT_FALSE(PlayerDataController::WasLoggedOnFacebook());
    EXPECT_FALSE(back->IsOpen());

    auto connect = std::make_shared<GUIFacebookConnectionPopup>(consent, erasure, std::make_shared<FakeLocalization>());
    connect->Init();
    connect->OverrideHeader("Custom-Header");
    connect->Show();
    // Start is called by hand here. The overriding header is not there yet right after the call
    // and appears once a frame has passed, which the checks before and after Frames(1) pin down.
    Runtime::Task<void> started = connect->Start();
    EXPECT_NE(connect->m_header.Text, "Custom-Header");
    Frames(1);
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_EQ(connect->m_header.Text, "Custom-Header");
    connect->m_termsOfServiceButton.Click();
    EXPECT_EQ(erasure->PrivacyPages, 1);
    connect->m_connectButton.Click();
    EXPECT_TRUE(connect->FacebookConnectAccepted());
    EXPECT_FALSE(connect->IsOpen());
}

}  // namespace
