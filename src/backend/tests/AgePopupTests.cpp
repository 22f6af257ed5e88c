/*
 * Drives the age popups from launch to outcome with fake widgets: the list or slider popup, the
 * confirmation, the call that sends the age, the consent refresh and the start screen reload.
 * PopupFixture wires the real launcher, controllers and views to recording fakes, and
 * FakePopupStack builds a view whenever the launcher asks for one. A test presses buttons on the
 * made popups, answers the pending fetch itself and then looks at whether the launch task has
 * finished. Popups are found by their index in the order they were made, so an extra or missing
 * one shifts every later lookup.
 */
#include <gtest/gtest.h>

#include <deque>

#include "backend/compliance/Consent.h"
#include "backend/compliance/FeatureAccess.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/PlayerAgePopupLauncherFactory.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "backend/config/FeatureConsentsConfiguration.h"
#include "backend/config/PlayerAgePopupConfiguration.h"
#include "backend/tests/ComplianceFakes.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/Exception.h"

namespace ComplianceTests {
namespace {

using namespace Brask::Tezra::Backend::Compliance;
using Brask::Tezra::Backend::FeatureConsentsConfiguration;
using Brask::Tezra::Backend::PlayerAgePopupConfiguration;
using Brask::Tezra::Frameworks::Localization::ILocalizationAdapter;
using Brask::Tezra::Frameworks::Localization::LocalizationDictionary;

// Returns keys in place of texts, so tests can compare against the key and need no dictionary.
class FakeLocalization final : public ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(LocalizationDictionary dictionary) override { m_dictionary = std::move(dictionary); }
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // Joins the key and the first argument, as in "AgeGate-Confirmation-PopUp-Message:30" for age
    // 30. A call without arguments throws from at(0).
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        return key + ":" + Runtime::Format("{0}", arguments.at(0));
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return false; }

private:
    LocalizationDictionary m_dictionary;
};

class AgePopupTestsConfigurationProvider final : public IFeatureConsentsConfigurationProvider {
public:
    FeatureConsentsConfiguration GetConfiguration() override { return value; }
    FeatureConsentsConfiguration value;
};

// Left untouched, the value yields the slider popup; the list test has to turn UseSliderPopup off.
class PopupConfigurationProvider final : public IPlayerAgePopupConfigurationProvider {
public:
    PlayerAgePopupConfiguration GetConfiguration() override { return value; }
    PlayerAgePopupConfiguration value;
};

// Makes each popup with fake widgets, and keeps what it made.
class FakePopupStack final : public Brask::Tezra::UI::Ports::IPopupStack {
public:
    // Each popup gets the full set of widgets whatever its kind, but just those passed to its view
    // react. The sliderView pointer stays null for the other two kinds.
    struct Made {
        std::shared_ptr<FakePopup> popup = std::make_shared<FakePopup>();
        std::shared_ptr<FakeButton> accept = std::make_shared<FakeButton>(), yes = std::make_shared<FakeButton>(),
                                    cancel = std::make_shared<FakeButton>();
        std::shared_ptr<FakeGrid> grid = std::make_shared<FakeGrid>();
        std::shared_ptr<FakeSlider> slider = std::make_shared<FakeSlider>();
        std::shared_ptr<FakeLabel> ageLabel = std::make_shared<FakeLabel>(), title = std::make_shared<FakeLabel>(),
                                   message = std::make_shared<FakeLabel>(), years = std::make_shared<FakeLabel>();
        std::shared_ptr<FakeObject> badge = std::make_shared<FakeObject>();
        std::shared_ptr<PlayerAgeSliderPopupView> sliderView;
        std::string kind;
    };
    std::deque<Made> made;  // references stay valid as popups are added

protected:
    // Picks the view by the address of its type information, which works because TypeOf yields the
    // same object for a type each time. A type that is neither the list nor the slider is built as
    // the confirmation, so a new kind of popup needs its own branch before that fallback.
    std::shared_ptr<void> CreateAndInitView(const Runtime::TypeInfo& type) override {
        made.emplace_back();
        Made& m = made.back();
        if (&type == &Runtime::TypeOf<PlayerAgePopupView>()) {
            m.kind = "list";
            auto view = std::make_shared<PlayerAgePopupView>(PlayerAgePopupView::Widgets{m.accept, m.grid});
            // Initialize receives the popup by reference; the entry in made shares ownership of
            // it, so it lives at least as long as this stack.
            view->Initialize(*m.popup);
            return view;
        }
        if (&type == &Runtime::TypeOf<PlayerAgeSliderPopupView>()) {
            m.kind = "slider";
            auto view = std::make_shared<PlayerAgeSliderPopupView>(PlayerAgeSliderPopupView::Widgets{
                m.accept, m.slider, m.ageLabel, m.badge, m.title, m.message, m.years});
            view->Initialize(*m.popup);
            m.sliderView = view;
            return view;
        }
        m.kind = "confirmation";
        auto view = std::make_shared<PlayerAgeConfirmationPopupView>(
            PlayerAgeConfirmationPopupView::Widgets{m.yes, m.cancel, m.message}, std::make_shared<FakeLocalization>());
        view->Initialize(*m.popup);
        return view;
    }
};

// Later members are built from earlier ones, such as the controller from provider and logger, so
// the declaration order has to hold.
struct PopupFixture {
    std::shared_ptr<AgePopupTestsConfigurationProvider> gate = std::make_shared<AgePopupTestsConfigurationProvider>();
    std::shared_ptr<PopupConfigurationProvider> popupConfiguration = std::make_shared<PopupConfigurationProvider>();
    std::shared_ptr<FakeConsentsAdapter> adapter = std::make_shared<FakeConsentsAdapter>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<FeatureAccessController> access = std::make_shared<FeatureAccessController>(gate, adapter, logger);
    OwnedProvider provider;
    std::shared_ptr<ConsentController> controller = std::make_shared<ConsentController>(
        std::make_shared<ConsentService>(provider, logger, std::make_shared<FakeLocale>()),
        std::make_shared<FakeSessionManager>());
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakePopupStack> stack = std::make_shared<FakePopupStack>();
    std::shared_ptr<FakeAdvisor> advisor = std::make_shared<FakeAdvisor>();
    std::shared_ptr<FakeRetry> retry = std::make_shared<FakeRetry>();
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();

    // Makes a new launcher on each call over the same fakes, so a second launch adds to the same
    // popups and events. Callers that chain LaunchAsync drop the launcher at the end of the
    // statement, and a pending launch must not depend on them to keep it alive.
    std::shared_ptr<IPlayerAgePopupLauncher> Launcher() {
        PlayerAgePopupLauncherParts parts{adapter,
                                          access,
                                          popupConfiguration,
                                          gate,
                                          std::make_shared<DisabledFeaturesController>(access),
                                          {analytics, analytics, analytics},
                                          stack,
                                          advisor,
                                          retry,
                                          logger,
                                          controller,
                                          loader};
        return PlayerAgePopupLauncherFactory(parts).Create();
    }
    // Starts the controller and at once answers the newest fetch through its success callback.
    // This fetch counts towards the totals that a test reads later.
    void InitializeConsents(std::vector<Vantor::Consent> consents) {
        controller->Initialize(false, true, nullptr, nullptr);
        provider->consents->fetches.back().first(consents);
    }
    std::string DetailsOf(const std::string& eventName) const {
        for (const auto& event : analytics->events)
            if (event.name == eventName) return event.fields.at("details").value_or("<null>");
        return "<none>";
    }
};

// A reply that carries the agecheck consent and leaves the error code at its default, which the
// popup takes as acceptance.
Brask::Tezra::Commons::Vantor::ConsentResponse Succeeded() {
    Brask::Tezra::Commons::Vantor::ConsentResponse response;
    Vantor::Consent consent;
    consent.Id = "agecheck";
    response.ConsentsList = std::vector<Vantor::Consent>{consent};
    return response;
}

TEST(AgePopupTests, ThePopupIsDueOnlyWhenThePlatformAsksAndTheGateIsOn) {
    PopupFixture f;
    auto launcher = f.Launcher();
    EXPECT_TRUE(launcher->ShouldLaunchPopup());
    // The same launcher is asked three times, so both conditions must be read at the time of the
    // call and not when it was created.
    f.adapter->promptForAge = false;
    EXPECT_FALSE(launcher->ShouldLaunchPopup());
    f.adapter->promptForAge = true;
    f.gate->value.EnablePlayerAgeCheck = false;
    EXPECT_FALSE(launcher->ShouldLaunchPopup());
}

TEST(AgePopupTests, TheListPopupOffersEveryAgeAndAcceptsFromOne) {
    PopupFixture f;
    f.popupConfiguration->value.UseSliderPopup = false;
    f.gate->value.ShouldAskForConfirmation = false;
    // Set before accept is pressed, because without a confirmation that press sends the age
    // straight away.
    f.adapter->nextResponse = Succeeded();
    auto launch = f.Launcher()->LaunchAsync(true);
    ASSERT_EQ(f.stack->made.size(), 1u);
    auto& made = f.stack->made[0];
    EXPECT_EQ(made.kind, "list");
    // Rows run from 0 to 99, each labelled with its own number, so the last of the 100 rows is age
    // 99.
    ASSERT_EQ(made.grid->rows.size(), 100u);
    EXPECT_EQ(made.grid->rows.front(), (std::pair<int32_t, std::string>{0, "0"}));
    EXPECT_EQ(made.grid->rows.back(), (std::pair<int32_t, std::string>{99, "99"}));
    EXPECT_FALSE(made.accept->enabled);
    EXPECT_EQ(f.DetailsOf("popup_shown"), "1");

    // Age 0 may be centred but not accepted. Pressing accept all the same shows the advice popup
    // and sends nothing.
    made.grid->onCenter(0);
    EXPECT_FALSE(made.accept->enabled);
    made.accept->Press();
    EXPECT_EQ(f.advisor->shown, std::vector<std::string>{"AgeGate-AdvisoryBird-PopUp|2.000000|DarEzid"});
    EXPECT_TRUE(f.adapter->ages.empty());

    made.grid->onCenter(99);
    EXPECT_TRUE(made.accept->enabled);
    made.accept->Press();
    // Without confirmation the age goes straight to the platform; the first run does not reload.
    EXPECT_EQ(f.adapter->ages, std::vector<int32_t>{99});
    EXPECT_EQ(f.stack->made.size(), 1u);
    f.provider->consents->fetches.back().first({});  // the refresh after the accepted age
    ASSERT_TRUE(launch.IsCompleted());
    launch.Wait();
    EXPECT_EQ(f.loader->loads, 0);
    EXPECT_EQ(made.popup->closes, 1);
    // Input is blocked once and released once over the whole run; a missing release would leave
    // the second value out.
    EXPECT_EQ(made.popup->blocked, (std::vector<bool>{true, false}));
}

TEST(AgePopupTests, ACancelledConfirmationKeepsThePopupAndAFailedAgeKeepsItToo) {
    PopupFixture f;
    // Loads an empty set of consents first. Together with the refresh after acceptance this makes
    // the two fetches counted at the end.
    f.InitializeConsents({});
    auto launch = f.Launcher()->LaunchAsync(false);
    auto& age = f.stack->made[0];
    ASSERT_EQ(age.kind, "slider");
    EXPECT_EQ(f.DetailsOf("popup_shown"), "2");

    // Cancel: the platform is not called and the popup stays.
    auto pressed = age.sliderView;
    age.slider->SetValue(0.3f);  // a touch ends the intro
    ASSERT_TRUE(age.accept->enabled);
    age.accept->Press();
    ASSERT_EQ(f.stack->made.size(), 2u);
    auto& confirmation = f.stack->made[1];
    // The slider value 0.3 became age 30 on its way into the confirmation text.
    EXPECT_EQ(confirmation.message->text, "AgeGate-Confirmation-PopUp-Message:30");
    (void)confirmation.popup->back();  // the back key cancels
    EXPECT_EQ(f.DetailsOf("confirmation_popup_closed"), "no");
    EXPECT_TRUE(f.adapter->ages.empty());
    EXPECT_FALSE(launch.IsCompleted());

    // A network error shows the retry popup; the popup stays open.
    f.adapter->nextResponse.ErrorCode = Vantor::ConsentsErrorCode::NetworkError;
    f.adapter->nextResponse.ErrorMessage = "offline";
    // Each press of accept makes a new confirmation, so this attempt's is at index 2 and the
    // following ones are at 3 and 4.
    age.accept->Press();
    (void)f.stack->made[2].yes->click();
    EXPECT_EQ(f.adapter->ages, std::vector<int32_t>{30});
    ASSERT_EQ(f.retry->pending.size(), 1u);
    // Retry dismisses the error popup without ending the launch; the player is back at the age
    // popup and has to accept again.
    f.retry->PressRetry();
    EXPECT_FALSE(launch.IsCompleted());
    EXPECT_EQ(f.DetailsOf("user_experience_update"), "offline");

    // Another error is logged.
    f.adapter->nextResponse.ErrorCode = Vantor::ConsentsErrorCode::OtherError;
    f.adapter->nextResponse.ErrorMessage = "bad";
    age.accept->Press();
    (void)f.stack->made[3].yes->click();
    EXPECT_EQ(f.logger->Errors().back(), "Player SetAge errorCode OtherError message: bad");
    // An error other than a network one goes to the log and puts up no retry popup.
    EXPECT_TRUE(f.retry->pending.empty());
    // One block spans the cancelled attempt and both failures: it is neither released nor set
    // again until the launch ends.
    EXPECT_EQ(age.popup->blocked, std::vector<bool>{true});

    // Accepted: the consents are refreshed, the popup closes and the start screen reloads.
    f.adapter->nextResponse = Succeeded();
    age.accept->Press();
    (void)f.stack->made[4].yes->click();
    // Counted before the refresh is answered, so it shows that accepting the age has itself
    // started the second fetch.
    const size_t fetches = f.provider->consents->fetches.size();
    EXPECT_FALSE(launch.IsCompleted());  // waits for the refresh
    // The refresh is answered with an error on purpose: the launch still completes and reloads, so
    // a failed refresh does not undo an accepted age.
    f.provider->consents->fetches.back().second(Vantor::ConsentsErrorCode::NetworkError, "");
    EXPECT_EQ(fetches, 2u);
    ASSERT_TRUE(launch.IsCompleted());
    launch.Wait();
    // This launch was made with false and reloads once, unlike the list test, which passes true
    // and expects no load.
    EXPECT_EQ(f.loader->loads, 1);
    EXPECT_EQ(age.popup->blocked, (std::vector<bool>{true, false}));
}

TEST(AgePopupTests, APopupThatGoesOtherwiseEndsItsWaitInsteadOfStrandingIt) {
    PopupFixture f;
    auto launch = f.Launcher()->LaunchAsync(false);
    auto& age = f.stack->made[0];
    age.slider->SetValue(0.2f);
    age.accept->Press();
    auto& confirmation = f.stack->made[1];
    confirmation.popup->Exit();  // removed without an answer: no age is sent
    EXPECT_TRUE(f.adapter->ages.empty());
    EXPECT_FALSE(launch.IsCompleted());

    // Losing the age popup itself ends the wait as a cancellation, where losing the confirmation
    // above left it pending. No reload follows.
    age.popup->Exit();
    ASSERT_TRUE(launch.IsCompleted());
    EXPECT_TRUE(launch.IsCanceled());
    EXPECT_EQ(f.loader->loads, 0);

    // The age popup goes while its confirmation is open: its presenter goes with the launch,
    // and a later yes sends nothing.
    auto second = f.Launcher()->LaunchAsync(false);
    // The first launch made popups 0 and 1, so this one's age popup is 2 and its confirmation 3.
    auto& again = f.stack->made[2];
    again.slider->SetValue(0.2f);
    again.accept->Press();
    auto& pending = f.stack->made[3];
    again.popup->Exit();
    ASSERT_TRUE(second.IsCanceled());
    (void)pending.yes->click();
    EXPECT_TRUE(f.adapter->ages.empty());
    // The late yes still closes its own popup, once, although there is no longer a presenter to
    // pass the age to.
    EXPECT_EQ(pending.popup->closes, 1);
}

TEST(AgePopupTests, TheSliderMapsItsValueToAnAgeAndItsIntroSweepsFourTimes) {
    struct Case {
        float value;
        int32_t age;
    };
    // The value is scaled by 100, loses its fraction and is capped at 99: 0.995 gives 99.5 and so
    // 99, 1.0 would give 100 and is held at 99, and 0.009 gives 0.9 and so 0.
    for (const Case& c : std::vector<Case>{{0.995f, 99}, {1.0f, 99}, {0.009f, 0}, {0.0f, 0}, {0.5f, 50}, {0.01f, 1}})
        EXPECT_EQ(PlayerAgeSliderPopupView::AgeOf(c.value), c.age) << c.value;

    PopupFixture f;
    auto launch = f.Launcher()->LaunchAsync(true);
    auto& made = f.stack->made[0];
    auto view = made.sliderView;
    ASSERT_TRUE(view->IsIntroRunning());
    int32_t highest = 0, reversals = 0;
    bool rising = true;
    float previous = made.slider->value;
    // The frame limit, 50 simulated seconds, keeps an intro that does not end from hanging the
    // test; the check after the loop then fails.
    for (int frame = 0; frame < 1000 && view->IsIntroRunning(); ++frame) {
        view->Update(0.05f);
        EXPECT_FALSE(made.accept->enabled);
        highest = std::max(highest, view->CurrentSelectedAge());
        // The first half holds when the slider moves against the current direction, as from 0.04
        // down to 0.03 while rising. It also holds for a standstill on the way down, since not
        // smaller equals not rising, so the second half is needed to leave still frames out.
        if ((made.slider->value < previous) == rising && made.slider->value != previous) {
            rising = !rising;
            ++reversals;
        }
        previous = made.slider->value;
    }
    EXPECT_FALSE(view->IsIntroRunning());
    // The sweep peaks at age 10 and comes to rest at 0, with accept disabled in every frame along
    // the way.
    EXPECT_EQ(highest, 10);
    EXPECT_EQ(reversals, 3);  // up, down, up, down
    EXPECT_EQ(view->CurrentSelectedAge(), 0);
    EXPECT_TRUE(made.badge->active);

    // A touch during a new intro stops it and enables accept.
    view->PlayIntroAnimation();
    view->Update(0.1f);
    made.slider->SetValue(0.42f);
    EXPECT_FALSE(view->IsIntroRunning());
    EXPECT_TRUE(made.accept->enabled);
    EXPECT_EQ(made.ageLabel->text, "42");
    EXPECT_FALSE(made.badge->active);
    made.popup->Exit();  // the launch waits for the popup to go
    EXPECT_TRUE(launch.IsCompleted());
}

TEST(AgePopupTests, TheSliderTakesItsTextsFromTheAgeCheckConsent) {
    Vantor::Consent consent;
    consent.Id = "agecheck";
    // The sections supply the title, message and years labels, in that order; the years section is
    // last, which the final case relies on.
    consent.Sections = {{"title", "T", {}, {}}, {"body", "B", {}, {}}, {"years", "Y", {}, {}}};
    {
        PopupFixture f;
        f.InitializeConsents({consent});
        auto launch = f.Launcher()->LaunchAsync(true);
        auto& made = f.stack->made[0];
        EXPECT_EQ(made.title->text, "T");
        EXPECT_EQ(made.message->text, "B");
        EXPECT_EQ(made.years->text, "Y");
        made.popup->Exit();  // the launch waits for the popup to go
    }
    {
        PopupFixture f;
        auto launch = f.Launcher()->LaunchAsync(true);
        EXPECT_EQ(f.stack->made[0].title->text, "template");  // no consent: the template's texts stay
        f.stack->made[0].popup->Exit();
    }
    {
        PopupFixture f;
        // Removes the years section from the shared consent, so this case has to stay behind the
        // one that needs all three.
        consent.Sections.pop_back();
        f.InitializeConsents({consent});
        auto launch = f.Launcher()->LaunchAsync(true);
        // A consent that lacks a section faults the launch instead of showing half the texts. The
        // popup already exists by then, and its input block must still be released.
        ASSERT_TRUE(launch.IsFaulted());
        EXPECT_THROW(launch.Wait(), Runtime::Exception);
        EXPECT_EQ(f.stack->made[0].popup->blocked, (std::vector<bool>{true, false}));
    }
}

}  // namespace
}  // namespace ComplianceTests
