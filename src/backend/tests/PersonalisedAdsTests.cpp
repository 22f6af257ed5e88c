/*
 * Tests the personalised ads consent popup from the decision to show it, through the player's
 * answer, to the analytics events. The fixture wires the real launcher, factory, controller and
 * view over fakes that record calls and keep their callbacks. A test therefore plays the server
 * and the browser itself: it answers a stored fetch, update or browser callback when it likes,
 * which makes late and overlapping replies easy to set up. Consents must be delivered through the
 * fixture's Fetched before the launcher is asked, and the returned task completes when the popup
 * has closed.
 */
#include <gtest/gtest.h>

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "backend/compliance/PersonalisedAds.h"
#include "backend/tests/ComplianceFakes.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"

namespace ComplianceTests {
namespace {

using namespace Brask::Tezra::Backend::Compliance;
using Vantor::ConsentsAnswer;

class PersonalisedAdsTestsFakeTracking final : public Brask::Tezra::Analytics::ITrackingAuthorizationAdapter {
public:
    Vantor::TrackingAuthorizationStatus GetStatus() override { return status; }
    bool IsAvailable() override { return available; }
    Vantor::TrackingAuthorizationStatus status = Vantor::TrackingAuthorizationStatus::NotDetermined;
    bool available = false;
};

// Counts on the stack, not on the popup, because each popup is a temporary object that may be gone
// when the test looks. The popup refers back to its stack, so the stack has to outlive it.
class FakeConnecting final : public Brask::Tezra::UI::IConnectingPopupStack {
public:
    class Popup final : public Brask::Tezra::UI::IConnectingPopup {
    public:
        explicit Popup(FakeConnecting& owner) : m_owner(owner) {}
        std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
            ++m_owner.closed;
            // Null stands for no tween to wait for; the closing has already been counted.
            return nullptr;
        }

    private:
        FakeConnecting& m_owner;
    };
    std::shared_ptr<Brask::Tezra::UI::IConnectingPopup> ShowConnectingPopup(
        Brask::Tezra::UI::GUIConnectingPopupInitContext) override {
        ++shown;
        return std::make_shared<Popup>(*this);
    }
    int shown = 0, closed = 0;
};

class FakeBrowser final : public Brask::Tezra::Analytics::IVantorBrowserAdapter {
public:
    // Stores the callback without calling it, even when it is empty, so indexes in both lists
    // match and the test decides when the browser changes state.
    void Open(const std::string& url, std::function<void(Vantor::BrowserState)> onStateChanged) override {
        opened.push_back(url);
        callbacks.push_back(std::move(onStateChanged));
    }
    std::vector<std::string> opened;
    std::vector<std::function<void(Vantor::BrowserState)>> callbacks;
};

// Makes each popup's view over fake widgets and keeps them.
class AdsPopupStack final : public Brask::Tezra::UI::Ports::IPopupStack {
public:
    // One popup with the widgets its view was built on. Label positions follow the view's widget
    // order: the tests read the title at 0, the body at 1 and the options text at 4.
    struct Made {
        std::shared_ptr<FakePopup> popup = std::make_shared<FakePopup>();
        std::shared_ptr<FakeButton> decline = std::make_shared<FakeButton>(), accept = std::make_shared<FakeButton>(),
                                    options = std::make_shared<FakeButton>(), privacy = std::make_shared<FakeButton>();
        std::vector<std::shared_ptr<FakeLabel>> labels;
        std::shared_ptr<PersonalisedAdsView> view;
        void Back() { (void)popup->back(); }
    };
    std::vector<std::shared_ptr<Made>> made;

protected:
    std::shared_ptr<void> CreateAndInitView(const Runtime::TypeInfo& type) override {
        // The cast to void drops the type, so a request for another view type would be misread by
        // the caller; this check reports it.
        EXPECT_EQ(&type, &Runtime::TypeOf<PersonalisedAdsView>());
        auto m = std::make_shared<Made>();
        for (int i = 0; i < 6; ++i) m->labels.push_back(std::make_shared<FakeLabel>());
        m->view = std::make_shared<PersonalisedAdsView>(
            PersonalisedAdsView::Widgets{m->decline, m->accept, m->options, m->privacy, m->labels[0], m->labels[1],
                                         m->labels[2], m->labels[3], m->labels[4], m->labels[5]});
        m->view->Initialize(*m->popup);
        made.push_back(m);
        return m->view;
    }
};

// Has no "body" section on purpose, which lets a test check that a missing section leaves its
// label empty.
Vantor::Consent AdsConsent(ConsentsAnswer answer) {
    Vantor::Consent consent;
    // Must equal the id given to the analytics in AdsFixture, or the events would not find this
    // consent.
    consent.Id = "personalised-ads-and-ua";
    consent.Version = "3";
    consent.Answer = answer;
    consent.Sections = {{"title", "Ads?", {}, {}},
                        {"button-options", "Options", "https://options", {}},
                        {"button-privacy", "Privacy", "https://privacy", {}}};
    return consent;
}

// Later members are built from earlier ones, so the declaration order matters: provider and logger
// before the controller, and tracking, recorder and controller before the analytics.
struct AdsFixture {
    OwnedProvider provider;
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<ConsentController> controller = std::make_shared<ConsentController>(
        std::make_shared<ConsentService>(provider, logger, std::make_shared<FakeLocale>()),
        std::make_shared<FakeSessionManager>());
    std::shared_ptr<FakeConfigurationDataProvider<ConsentConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<ConsentConfiguration>>();
    std::shared_ptr<PersonalisedAdsTestsFakeTracking> tracking = std::make_shared<PersonalisedAdsTestsFakeTracking>();
    std::shared_ptr<RecordingAnalytics> recorded = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeConnecting> connecting = std::make_shared<FakeConnecting>();
    std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>();
    std::shared_ptr<AdsPopupStack> stack = std::make_shared<AdsPopupStack>();
    std::shared_ptr<PersonalisedAdsAnalytics> analytics = std::make_shared<PersonalisedAdsAnalytics>(
        Brask::Tezra::Analytics::AnalyticsServices{recorded, recorded, recorded}, tracking, controller,
        "personalised-ads-and-ua");
    std::shared_ptr<PersonalisedAdsPopupLauncher> launcher;

    AdsFixture() {
        auto att = std::make_shared<AppTrackingTransparencyStatusProvider>(tracking, configuration, controller);
        // The lambda captures this fixture to find the browser, so the fixture must stay where it
        // is while the launcher is in use.
        auto factory = std::make_shared<PersonalisedAdsFactory>(
            stack, analytics, controller, connecting, [this] { return browser; }, configuration);
        launcher = std::make_shared<PersonalisedAdsPopupLauncher>(
            std::make_shared<PersonalisedAdsVisibilityProvider>(configuration, att), factory, analytics);
    }
    void Fetched(std::vector<Vantor::Consent> consents) {
        // Initialising starts a fetch, and the next line answers the newest one through its
        // success callback. Without that reply the controller would have no consents to offer.
        controller->Initialize(false, true, nullptr, nullptr);
        provider->consents->fetches.back().first(consents);
    }
    // Returns the first event of that name. A missing event throws, which fails the test with the
    // name in the message.
    const LoggedEvent& Event(const std::string& name) {
        for (const auto& event : recorded->events)
            if (event.name == name) return event;
        throw std::logic_error("no event " + name);
    }
};

TEST(PersonalisedAdsTests, WithoutTrackingThePopupShowsWhenTheConsentWaitsAndItIsSwitchedOn) {
    struct Case {
        bool usePersonalizedAds, useAtt;
        ConsentsAnswer answer;
        bool shows;
    };
    // Only the first row shows the popup. Each other row changes one thing: the ads switch, the
    // tracking switch, or an answer other than NotAnswered.
    const std::vector<Case> cases = {
        {true, true, ConsentsAnswer::NotAnswered, true},   {false, true, ConsentsAnswer::NotAnswered, false},
        {true, false, ConsentsAnswer::NotAnswered, false}, {true, true, ConsentsAnswer::None, false},
        {true, true, ConsentsAnswer::Yes, false},
    };
    for (const Case& c : cases) {
        AdsFixture f;
        f.configuration->value.UsePersonalizedAds = c.usePersonalizedAds;
        f.configuration->value.UseAtt = c.useAtt;
        f.Fetched({AdsConsent(c.answer)});
        EXPECT_EQ(f.launcher->ShouldShowConsentPopup(), c.shows) << c.usePersonalizedAds << c.useAtt;
    }
    // With tracking available and not authorised only the forced prompt shows.
    AdsFixture f;
    f.Fetched({AdsConsent(ConsentsAnswer::NotAnswered)});
    // The status stays NotDetermined, so tracking is available but not authorised, and the waiting
    // consent alone is no longer enough.
    f.tracking->available = true;
    EXPECT_FALSE(f.launcher->ShouldShowConsentPopup());
    f.configuration->value.ForcePersonalisedAdsPopupShow = true;
    EXPECT_TRUE(f.launcher->ShouldShowConsentPopup());
}

TEST(PersonalisedAdsTests, TheBeforePopupEventGoesOutEvenWhenThePopupIsOff) {
    AdsFixture f;
    f.configuration->value.UsePersonalizedAds = false;
    f.Fetched({AdsConsent(ConsentsAnswer::NotAnswered)});
    // The task is complete at once because no popup opens, yet the event must still have been
    // sent.
    auto done = f.launcher->ShowPopupWhenEligible();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(f.stack->made.empty());
    EXPECT_EQ(f.recorded->Names(), std::vector<std::string>{"gdpr_consent_user"});
    // The tracking values come from the fake's defaults. The consent counts as available although
    // the popup is switched off, since the event describes the state and not the decision.
    EXPECT_EQ(f.recorded->events[0].fields, (Brask::Tezra::Analytics::AnalyticsFields{{"player", "p"},
                                                                                      {"session", "s"},
                                                                                      {"att_available", "False"},
                                                                                      {"att_status", "NotDetermined"},
                                                                                      {"consent_available", "True"}}));
}

TEST(PersonalisedAdsTests, ANewPlayersPopupHasNoCloseButtonAndAnAcceptCloses) {
    AdsFixture f;
    f.Fetched({AdsConsent(ConsentsAnswer::NotAnswered)});
    auto done = f.launcher->ShowPopupWhenEligible();
    ASSERT_EQ(f.stack->made.size(), 1u);
    auto view = f.stack->made[0];
    // The player has to choose here; the popup launched directly with false in the next test does
    // have its back button.
    EXPECT_FALSE(view->popup->backButtonActive);
    EXPECT_EQ(view->popup->shows, 1);
    EXPECT_EQ(view->labels[0]->text, "Ads?");
    EXPECT_EQ(view->labels[1]->text, "");  // no "body" section
    EXPECT_EQ(view->labels[4]->text, "Options");
    EXPECT_EQ(f.Event("gdpr_consent_shown").fields.at("popup_version"), "1");

    // A failed update keeps the popup open; the connecting popup closes either way.
    view->accept->Press();
    EXPECT_EQ(f.connecting->shown, 1);
    // The error reply arrives after the press. It must close the connecting popup, or that would
    // cover the consent popup and block a second try.
    f.provider->consents->updates[0].onError(Vantor::ConsentsErrorCode::NetworkError, "");
    EXPECT_EQ(f.connecting->closed, 1);
    EXPECT_FALSE(done.IsCompleted());

    // The second press sends a new update, found at index 1, so the failed one has not left the
    // button dead.
    view->accept->Press();
    f.provider->consents->updates[1].onSuccess();
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_EQ(view->popup->closes, 1);
    EXPECT_EQ(f.connecting->closed, 2);
    EXPECT_EQ(f.Event("gdpr_consent_closed").fields.at("response"), "Yes");
}

TEST(PersonalisedAdsTests, BackDeclinesAndTheViewedPagesShowInTheClosedEvent) {
    AdsFixture f;
    f.Fetched({AdsConsent(ConsentsAnswer::NotAnswered)});
    auto done = f.launcher->LaunchPopup(false);
    auto view = f.stack->made[0];
    EXPECT_TRUE(view->popup->backButtonActive);

    view->options->Press();
    view->privacy->Press();
    EXPECT_EQ(f.browser->opened, (std::vector<std::string>{"https://options", "https://privacy"}));
    // Only the options page can change the consent, so only it gets a callback; the privacy page
    // is opened with an empty one.
    EXPECT_FALSE(f.browser->callbacks[1]);
    // Hiding the options page refreshes the consents; an unanswered consent keeps the popup.
    f.browser->callbacks[0](Vantor::BrowserState::Hidden);
    // This is the fetch started by the hidden options page, not the one from the fixture, which
    // was answered earlier.
    f.provider->consents->fetches.back().first({AdsConsent(ConsentsAnswer::NotAnswered)});
    EXPECT_FALSE(done.IsCompleted());

    // Back counts as an answer: it writes No, and the popup closes once that update has succeeded.
    view->Back();
    EXPECT_EQ(f.provider->consents->updates.back().answer, ConsentsAnswer::No);
    f.provider->consents->updates.back().onSuccess();
    ASSERT_TRUE(done.IsCompleted());
    const auto& closed = f.Event("gdpr_consent_closed").fields;
    EXPECT_EQ(closed.at("response"), "No");
    EXPECT_EQ(closed.at("response_from_options"), "1");
    EXPECT_EQ(closed.at("options_viewed"), "1");
    EXPECT_EQ(closed.at("privacy_viewed"), "1");
}

TEST(PersonalisedAdsTests, AnAnswerGivenInTheOptionsPageClosesThePopupOnce) {
    AdsFixture f;
    f.Fetched({AdsConsent(ConsentsAnswer::NotAnswered)});
    auto done = f.launcher->LaunchPopup(false);
    auto view = f.stack->made[0];
    view->view->OnApplicationFocus(true);
    view->view->OnApplicationFocus(false);  // overlapping refreshes, each with its connecting popup
    EXPECT_EQ(f.connecting->shown, 2);
    // The two refreshes are the last two fetches, so count - 2 is the first of them and count - 1
    // the second.
    const size_t count = f.provider->consents->fetches.size();
    f.provider->consents->fetches[count - 2].first({AdsConsent(ConsentsAnswer::Yes)});
    ASSERT_TRUE(done.IsCompleted());
    // This reply comes after the popup has closed. It must not change the reported answer from Yes
    // to No, but its own connecting popup still has to close, which brings the count to 2.
    f.provider->consents->fetches[count - 1].first({AdsConsent(ConsentsAnswer::No)});
    EXPECT_EQ(f.connecting->closed, 2);
    EXPECT_EQ(f.recorded->Names().back(), "gdpr_consent_closed");
    EXPECT_EQ(f.Event("gdpr_consent_closed").fields.at("response"), "Yes");
}

TEST(PersonalisedAdsTests, AnAnswerThatLandsAfterARefreshClosedThePopupChangesNothing) {
    AdsFixture f;
    f.Fetched({AdsConsent(ConsentsAnswer::NotAnswered)});
    auto done = f.launcher->LaunchPopup(false);
    auto view = f.stack->made[0];
    // The update is left unanswered, so the accept is still in flight when the refresh starts.
    view->accept->Press();
    // While the accept is written, a refresh finds the answer given elsewhere: the popup closes
    // and its presenter goes.
    view->view->OnApplicationFocus(true);
    f.provider->consents->fetches.back().first({AdsConsent(ConsentsAnswer::No)});
    ASSERT_TRUE(done.IsCompleted());
    // The success callback now runs after its presenter is gone, so it must not touch it. It still
    // closes the accept's connecting popup: one close for the refresh and one for this update make
    // 2.
    f.provider->consents->updates[0].onSuccess();
    EXPECT_EQ(f.connecting->closed, 2);
    EXPECT_EQ(view->popup->closes, 1);
    // The answer found by the refresh stands, because it is the one that closed the popup; the
    // late Yes is not reported.
    EXPECT_EQ(f.Event("gdpr_consent_closed").fields.at("response"), "No");
}

}  // namespace
}  // namespace ComplianceTests
