/*
 * Checks the presenter that fills the extra card panel, and separately the engine view that it
 * drives. For the presenter, PanelFixture supplies fake services, and PanelView turns display
 * calls into lines of text, so a test compares both what was shown and in which order. Init takes
 * a view, fills it and subscribes to ticks; later changes come through the captured tick,
 * RefreshContent or ShowIfAllowed, until Terminate releases the view. The view tests build a panel
 * with two cards by hand and put HeldPresenter where the real presenter would be.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/ITicker.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/ClanBattleInformationProvider.h"
#include "competitive/bootcamp/ExtraCardPanel.h"
#include "competitive/bootcamp/ExtraCardRewards.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using ExtraCardPanelTestsSource = GameServer::Common::Models::Rewards::ExtraCardSource;
using Competitive::ExtraCardData;

// Display calls go into one shared list, so their relative order can be checked. The press handler
// is kept apart in pressed and leaves no line in calls; an empty pressed shows that the presenter
// has let go of the view.
class PanelView final : public IExtraCardPanelView {
public:
    std::vector<std::string> calls;
    CardPressed pressed;
    void SetOnCardPressed(CardPressed handler) override { pressed = std::move(handler); }
    void SetActive(bool active) override { calls.push_back(std::string("active ") + (active ? "on" : "off")); }
    void SetHeader(const std::string& text) override { calls.push_back("header " + text); }
    void SetTime(const std::string& text) override { calls.push_back("time " + text); }
    void SetCardView(ExtraCardPanelTestsSource source, const std::string& sprite, bool greyed, bool check, bool button,
                     bool lock, bool ruleBreaking) override {
        // A true flag adds its word and a false one adds nothing. "card GruntharPanic sprite-Lyssa
        // grey button lock" therefore also says that check and ruleBreaking were false.
        calls.push_back("card " + Runtime::EnumToString(source) + " " + sprite + (greyed ? " grey" : "") +
                        (check ? " check" : "") + (button ? " button" : "") + (lock ? " lock" : "") +
                        (ruleBreaking ? " rule-breaking" : ""));
    }
    void SetCardsVisibility(bool visible) override {
        calls.push_back(std::string("cards ") + (visible ? "on" : "off"));
    }
    void SetHintVisibility(bool visible) override { calls.push_back(std::string("hint ") + (visible ? "on" : "off")); }
    // Shares the "hint " prefix with SetHintVisibility: "hint on" and "hint off" are visibility,
    // anything else after the prefix is the text.
    void SetHint(const std::string& text) override { calls.push_back("hint " + text); }
};

class Stored final : public Competitive::IReadOnlyExtraCardInventory {
public:
    std::vector<ExtraCardData> cards;
    // Returns the list untouched. A test that needs cards to be dropped has to do it itself
    // through the ValidateCards service.
    std::vector<ExtraCardData> GetExtraCardData() override { return cards; }
};

class Dates final : public Competitive::ITournamentInformationProvider {
public:
    // Without an end there is no remaining time to count, so tests that look at the time set it
    // relative to the fixture's clock.
    std::optional<Runtime::DateTime> end;
    // Separate from seasonOn because they steer different things: this one blanks the remaining
    // time, while seasonOn decides whether the panel is shown at all.
    bool active = true;
    bool seasonOn = true;
    std::optional<Runtime::DateTime> GetCurrentTournamentStartDate() override { return std::nullopt; }
    std::optional<Runtime::DateTime> GetCurrentTournamentEndDate() override { return end; }
    bool IsCurrentTournamentActive() override { return active; }
    bool IsCurrentSeasonOutsideGracePeriod() override { return seasonOn; }
};

class PanelDayBirds final : public IDailyCardIdentityProvider {
public:
    std::string GetIdentityBySource(ExtraCardPanelTestsSource source) override {
        // Works together with PanelUnlocked, which knows RedBird alone: the day's DailyChallenge
        // bird is unlocked, and the Lyssa given for any other source is locked.
        return source == ExtraCardPanelTestsSource::DailyChallenge ? "RedBird" : "Lyssa";
    }
};

class PanelUnlocked final : public Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& bird) override { return bird == "RedBird"; }
};

class PanelSprites final : public Competitive::IExtraCardSpriteHelper {
public:
    std::string GetSpriteNameByIdentifier(const std::string& bird) override { return "sprite-" + bird; }
};

// The presenter is declared last, so it is built after the members that Services() reads and
// destroyed before them. Its destructor can still run the unsubscribe callback, which writes to
// unsubscribed and tick.
struct PanelFixture {
    std::shared_ptr<Stored> stored = std::make_shared<Stored>();
    std::shared_ptr<Dates> dates = std::make_shared<Dates>();
    Commons::ServerTime::Testing::FakeServerTime clock;
    std::shared_ptr<PanelView> view = std::make_shared<PanelView>();
    std::function<void()> tick;
    int unsubscribed = 0;
    bool disabled = false;
    std::vector<std::string> advisor;
    CardPanelPresenter presenter{Services()};

    CardPanelPresenter::Services Services() {
        CardPanelPresenter::Services services;
        services.Inventory = stored;
        services.Tournament = dates;
        services.ClanBattles = std::make_shared<ClanBattleInformationProvider>();
        services.Identities = std::make_shared<PanelDayBirds>();
        services.UnlockedBirds = std::make_shared<PanelUnlocked>();
        services.Sprites = std::make_shared<PanelSprites>();
        services.Now = [this] { return clock.now; };
        // Keys come back in angle brackets, so an expectation names the key and not a translated
        // text. The guest bird key alone yields a pattern, whose {0} the presenter fills with the
        // key location.
        services.Localize = [](const std::string& key) {
            return key == CardPanelPresenter::NextGuestBirdKey ? std::string("Next key in {0}") : "<" + key + ">";
        };
        services.FormatRemaining = [](Runtime::TimeSpan left) {
            // The cast cuts off part minutes, so 59.5 minutes would read "59m".
            return std::to_string(static_cast<int>(left.TotalMinutes())) + "m";
        };
        // Holds the latest callback so that a test can fire a tick by hand, and returns the
        // function that ends the subscription. Ending it empties tick, which is why a test checks
        // tick before calling it.
        services.SubscribeTicks = [this](std::function<void()> onTick) -> std::function<void()> {
            tick = std::move(onTick);
            return [this] {
                ++unsubscribed;
                tick = nullptr;
            };
        };
        services.DisableExtraCardPanelInAqb = [this] { return disabled; };
        services.ShowAdvisor = [this](const std::string& text, float seconds, const std::string& who) {
            // std::to_string gives "3.000000" for 3 seconds, and the first three characters leave
            // "3.0".
            advisor.push_back(text + " " + std::to_string(seconds).substr(0, 3) + " " + who);
        };
        services.NextGuestBirdKeyLocation = [] { return std::string("chapter 3"); };
        return services;
    }
};

TEST(CardPanelPresenter, AnEmptyInventoryShowsOnlyTheHintAndTheTimeFollowsTheTicker) {
    PanelFixture f;
    // Init writes the first time itself, "time 90m", without waiting for a tick. Moving the clock
    // by 30 minutes then changes nothing on the view until the tick is fired.
    f.dates->end = f.clock.now + Runtime::TimeSpan::FromMinutes(90);
    f.presenter.Init(f.view);
    EXPECT_EQ(f.view->calls, (std::vector<std::string>{"header <Extra-Card-Panel-Aqb>", "time 90m", "cards off",
                                                       "hint on", "hint <AQB-ThirdExtraCardInfo-Text>"}));
    f.view->calls.clear();
    f.clock.now = f.clock.now + Runtime::TimeSpan::FromMinutes(30);
    ASSERT_TRUE(f.tick);
    f.tick();
    // The end date still lies an hour ahead, so it is the inactive flag, not the date, that makes
    // the time empty.
    f.dates->active = false;
    f.tick();
    EXPECT_EQ(f.view->calls, (std::vector<std::string>{"time 60m", "time "})) << "an ended tournament shows no time";
}

TEST(CardPanelPresenter, HeldCardsAreCheckedTheDaysLockedBirdShowsTheLockAndRuleBreakingItsDecoration) {
    PanelFixture f;
    // The held card has Bomb although the day's bird is RedBird, so the expected sprite shows that
    // a held card goes before the day's identity. GruntharPanic has no held card and falls back to
    // the day's Lyssa, which is locked.
    f.stored->cards = {ExtraCardData{ExtraCardPanelTestsSource::DailyChallenge, "Bomb", f.clock.now, true}};
    f.presenter.Init(f.view);
    const std::vector<std::string> expected = {"card DailyChallenge sprite-Bomb check rule-breaking",
                                               "card GruntharPanic sprite-Lyssa grey button lock"};
    std::vector<std::string> cards;
    // Keeps the card lines alone. The space in "card " matters: without it the visibility lines
    // "cards on" and "cards off" would match too.
    std::copy_if(f.view->calls.begin(), f.view->calls.end(), std::back_inserter(cards),
                 [](const std::string& call) { return call.rfind("card ", 0) == 0; });
    // Updated once for the inventory and once more when the clan-battle answer arrives.
    EXPECT_EQ(cards, (std::vector<std::string>{expected[0], expected[1], expected[0], expected[1]}));
    EXPECT_NE(std::find(f.view->calls.begin(), f.view->calls.end(), "hint off"), f.view->calls.end());
}

TEST(CardPanelPresenter, EveryContentRefreshValidatesTheStoredCardsFirst) {
    PanelFixture f;
    std::vector<std::string> steps;
    // The services are changed before a presenter is built from them, since the fixture's own
    // presenter already received its set. This presenter is also declared after steps and f, which
    // the callback refers to, so it is destroyed first.
    CardPanelPresenter::Services services = f.Services();
    services.ValidateCards = [&steps, &f] {
        steps.push_back("validate");
        // Emptying the store makes validation visible in the result: content read afterwards finds
        // no card and turns the hint on.
        f.stored->cards.clear();  // the stored card no longer holds
    };
    f.stored->cards = {ExtraCardData{ExtraCardPanelTestsSource::DailyChallenge, "Bomb", f.clock.now, false}};
    CardPanelPresenter presenter(std::move(services));
    presenter.Init(f.view);
    presenter.RefreshContent();
    // Two entries, because Init refreshes the content once by itself and RefreshContent does it
    // again.
    EXPECT_EQ(steps, (std::vector<std::string>{"validate", "validate"}));
    EXPECT_NE(std::find(f.view->calls.begin(), f.view->calls.end(), "hint on"), f.view->calls.end())
        << "the content is read after the validation";
    presenter.Terminate(f.view);
}

class SecondTicker final : public Commons::Tick::ITimeTicker {
public:
    Runtime::EventSource<>& OnTick() override { return m_tick; }
    bool IsTicking() const override { return seconds > 0; }
    void StopTick() override { seconds = 0; }
    void StartTick(float every) override { seconds = every; }
    // Raises the event even when the ticker is stopped. This lets a test tell a subscription that
    // was really removed from one that is merely quiet because the ticker no longer runs.
    void Fire() { m_tick.Raise(); }
    // Both the interval and the running state: zero means stopped, and any positive value is the
    // period given to StartTick.
    float seconds = 0;

private:
    Runtime::Event<> m_tick;
};

TEST(CardPanelPresenter, TheTimeCountsDownOnATimeTickerEverySecondUntilTheViewGoes) {
    PanelFixture f;
    auto ticker = std::make_shared<SecondTicker>();
    CardPanelPresenter::Services services = f.Services();
    // Takes the place of the fixture's fake subscription, so ticks for this presenter come from
    // ticker->Fire() and not from f.tick.
    services.SubscribeTicks = EverySecondOf(ticker);
    f.dates->end = f.clock.now + Runtime::TimeSpan::FromMinutes(90);
    CardPanelPresenter presenter(std::move(services));
    presenter.Init(f.view);
    EXPECT_FLOAT_EQ(ticker->seconds, 1.0f);
    f.view->calls.clear();
    // 90 minutes less 31 leaves the 59 expected after the next tick.
    f.clock.now = f.clock.now + Runtime::TimeSpan::FromMinutes(31);
    ticker->Fire();
    EXPECT_EQ(f.view->calls, (std::vector<std::string>{"time 59m"}));
    // Has to do two things that are checked apart: stop the ticker and remove the handler, so that
    // the Fire() below reaches no view.
    presenter.Terminate(f.view);
    EXPECT_FALSE(ticker->IsTicking());
    f.view->calls.clear();
    ticker->Fire();
    EXPECT_TRUE(f.view->calls.empty()) << "a tick after the view went reaches nothing";
}

TEST(CardPanelPresenter, ThePanelHidesWhenSwitchedOffOrAfterTheSeason) {
    struct Case {
        bool disabled, seasonOn;
        const char* shown;
    };
    // The two hiding rows differ from the shown one in a single condition each, which proves that
    // either is enough to hide the panel.
    for (const Case& c :
         {Case{false, true, "active on"}, Case{true, true, "active off"}, Case{false, false, "active off"}}) {
        SCOPED_TRACE(c.shown);
        PanelFixture f;
        f.disabled = c.disabled;
        f.dates->seasonOn = c.seasonOn;
        f.presenter.Init(f.view);
        // Drops what Init wrote, so the comparison sees the one call made by ShowIfAllowed.
        f.view->calls.clear();
        f.presenter.ShowIfAllowed();
        EXPECT_EQ(f.view->calls, std::vector<std::string>{c.shown});
    }
}

TEST(CardPanelPresenter, OneViewAtATimeAndOnlyTheHeldOneTerminates) {
    PanelFixture f;
    f.presenter.Init(f.view);
    try {
        // A refused Init or Terminate must leave the held view in place. The presses further down
        // go through f.view and still work after both refusals.
        f.presenter.Init(std::make_shared<PanelView>());
        ADD_FAILURE() << "a second view was taken";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "The presenter can't have multiple views at the same time");
    }
    try {
        f.presenter.Terminate(std::make_shared<PanelView>());
        ADD_FAILURE() << "another view was terminated";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Can't terminate a view that isn't the current view for this presenter");
    }
    // A press explains the card and answers at once.
    ASSERT_TRUE(f.view->pressed);
    // The returned operation is already finished, so the caller of a press has nothing to wait
    // for. ClanBattle explains itself with a fixed text; GruntharPanic has the locked Lyssa and
    // names the key location, "Next key in {0}" becoming "Next key in chapter 3".
    EXPECT_TRUE(f.view->pressed(ExtraCardPanelTestsSource::ClanBattle)->HasFinished());
    EXPECT_TRUE(f.view->pressed(ExtraCardPanelTestsSource::GruntharPanic)->HasFinished());
    EXPECT_EQ(f.advisor, (std::vector<std::string>{"<ExtraCardAQB-NoClanBattle> 3.0 DarEzid",
                                                   "Next key in chapter 3 3.0 DarEzid"}));

    f.presenter.Terminate(f.view);
    // Exactly one, so the refused Terminate above did not end the subscription.
    EXPECT_EQ(f.unsubscribed, 1);
    EXPECT_FALSE(f.view->pressed) << "the view's presses are let go";
    f.presenter.Init(f.view);  // the same view may come back

    // A presenter that goes while it holds its view lets go of the view's presses and the ticker.
    auto kept = std::make_shared<PanelView>();
    {
        PanelFixture other;
        other.presenter.Init(kept);
        ASSERT_TRUE(kept->pressed);
    }
    EXPECT_FALSE(kept->pressed);
}

class HeldPresenter final : public ICardPanelPresenter {
public:
    std::shared_ptr<IExtraCardPanelView> held;
    int terminated = 0;
    void Init(std::shared_ptr<IExtraCardPanelView> view) override { held = std::move(view); }
    void Terminate(const std::shared_ptr<IExtraCardPanelView>& view) override {
        // Counts a termination only for the view given to Init, so terminated also tells whether
        // the panel passed the same view both times. The held view is released in either case.
        if (view == held) ++terminated;
        held.reset();
    }
    void ShowIfAllowed() override {}
    void RefreshContent() override {}
};

// Sets by hand the members that the view code reads. Card(0) is DailyChallenge and Card(1) is
// GruntharPanic; there is deliberately no ClanBattle card, which the test of an unknown source
// relies on.
class ExtraCardPanelViewTest : public EngineTests::EngineTest {
protected:
    ExtraCardPanelViewTest() {
        panel = MakeWith<ExtraCardPanelView>("Panel");
        for (const ExtraCardPanelTestsSource source :
             {ExtraCardPanelTestsSource::DailyChallenge, ExtraCardPanelTestsSource::GruntharPanic}) {
            auto* card = MakeWith<ExtraCardView>("Card");
            card->m_source = static_cast<int32_t>(source);
            card->m_cardImage = MakeWith<Engine::Widgets::Sprite>("Image");
            card->m_lockIcon = Make("Lock");
            card->m_checkIcon = Make("Check");
            card->m_button = MakeWith<UI::Button>("Button");
            card->m_ruleBreakingDecoration = Make("Decoration");
            card->m_ruleBreakingEffect = Make("Effect");
            card->m_ruleBreakingSprites = {MakeWith<Engine::Widgets::Sprite>("DecorationSprite")};
            // Differs from white, so a test can tell a greyed image from a normal one by its
            // colour.
            card->m_greyedOutColor = Engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
            panel->m_cardViews.push_back(card);
        }
    }
    ExtraCardView& Card(size_t index) { return *panel->m_cardViews[index]; }
    ExtraCardPanelView* panel = nullptr;
};

TEST_F(ExtraCardPanelViewTest, ACardViewShowsWhatItIsToldAndAnUnknownSourceChangesNothing) {
    // The flags are greyed, check, button, lock and ruleBreaking, in that order. This call
    // describes a card that is not owned: grey and locked, with a usable button and a decoration
    // without its effect.
    panel->SetCardView(ExtraCardPanelTestsSource::GruntharPanic, "sprite-Lyssa", true, false, true, true, true);
    ExtraCardView& card = Card(1);
    EXPECT_EQ(card.m_cardImage->SpriteName(), "sprite-Lyssa");
    EXPECT_EQ(card.m_cardImage->Color(), Engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_FALSE(card.IsOwned());
    EXPECT_TRUE(card.m_lockIcon->ActiveSelf());
    EXPECT_FALSE(card.m_checkIcon->ActiveSelf());
    EXPECT_TRUE(card.m_button->IsEnabled());
    EXPECT_TRUE(card.m_ruleBreakingDecoration->ActiveSelf());
    EXPECT_FALSE(card.m_ruleBreakingEffect->ActiveSelf()) << "the effect shows only on an owned card";
    EXPECT_EQ(card.m_ruleBreakingSprites[0]->Color(), Engine::Color(0.2f, 0.2f, 0.2f, 1.0f));

    // Reverses the flags except ruleBreaking on the same card. A view must write its whole state
    // on each call, or the grey colour and the enabled button of the first call would remain.
    panel->SetCardView(ExtraCardPanelTestsSource::GruntharPanic, "sprite-Lyssa", false, true, false, false, true);
    EXPECT_TRUE(card.IsOwned());
    EXPECT_EQ(card.m_cardImage->Color(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(card.m_ruleBreakingEffect->ActiveSelf());
    EXPECT_FALSE(card.m_button->IsEnabled());
    EXPECT_EQ(Card(0).m_cardImage->SpriteName(), "") << "the other source's card is untouched";

    ::TestSupport::ExpectLoggedErrors expected("No card view for the source ClanBattle");
    panel->SetCardView(ExtraCardPanelTestsSource::ClanBattle, "sprite-X", false, true, false, false, false);
}

TEST_F(ExtraCardPanelViewTest, ThePanelGivesItselfToItsPresenterAndLeavesItWhenDestroyed) {
    auto presenter = std::make_shared<HeldPresenter>();
    // Binding the card buttons needs the UI coordinator.
    ::ServiceLocator<UI::UICoordinator>::SetService(std::make_shared<UI::UICoordinator>());
    panel->Init(std::make_shared<UI::UIInteractionLayer>("DailyScoreChallengeLobby"), presenter);
    ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    ASSERT_TRUE(presenter->held);
    std::vector<ExtraCardPanelTestsSource> pressed;
    // Registers through the interface pointer that the presenter received, then presses on the
    // panel itself. That the source arrives shows both are the same object and that Press hands
    // back the handler's operation.
    presenter->held->SetOnCardPressed([&pressed](ExtraCardPanelTestsSource source) -> std::shared_ptr<UI::UIOperation> {
        pressed.push_back(source);
        return std::make_shared<UI::FinishedOperation>();
    });
    EXPECT_TRUE(panel->Press(ExtraCardPanelTestsSource::DailyChallenge)->HasFinished());
    EXPECT_EQ(pressed, std::vector<ExtraCardPanelTestsSource>{ExtraCardPanelTestsSource::DailyChallenge});
    // Destroys at once and not at a later frame, so the count can be read on the next line. The
    // panel pointer must not be used after this.
    Engine::Object::DestroyImmediate(panel->GameObject());
    EXPECT_EQ(presenter->terminated, 1);
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
