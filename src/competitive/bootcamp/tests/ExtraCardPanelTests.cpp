#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/ClanBattleInformationProvider.h"
#include "competitive/bootcamp/ExtraCardPanel.h"
#include "competitive/bootcamp/ExtraCardRewards.h"
#include "competitive/bootcamp/tests/FakeServerClock.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "player/controller/PlayerBirdQueries.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Source = GameServer::Common::Models::Rewards::ExtraCardSource;
using Competitive::ExtraCardData;

class PanelView final : public IExtraCardPanelView {
public:
    std::vector<std::string> calls;
    CardPressed pressed;
    void SetOnCardPressed(CardPressed handler) override { pressed = std::move(handler); }
    void SetActive(bool active) override { calls.push_back(std::string("active ") + (active ? "on" : "off")); }
    void SetHeader(const std::string& text) override { calls.push_back("header " + text); }
    void SetTime(const std::string& text) override { calls.push_back("time " + text); }
    void SetCardView(Source source, const std::string& sprite, bool greyed, bool check, bool button, bool lock,
                     bool ruleBreaking) override {
        calls.push_back("card " + Runtime::EnumToString(source) + " " + sprite + (greyed ? " grey" : "") +
                        (check ? " check" : "") + (button ? " button" : "") + (lock ? " lock" : "") +
                        (ruleBreaking ? " rule-breaking" : ""));
    }
    void SetCardsVisibility(bool visible) override {
        calls.push_back(std::string("cards ") + (visible ? "on" : "off"));
    }
    void SetHintVisibility(bool visible) override { calls.push_back(std::string("hint ") + (visible ? "on" : "off")); }
    void SetHint(const std::string& text) override { calls.push_back("hint " + text); }
};

class Stored final : public Competitive::IReadOnlyExtraCardInventory {
public:
    std::vector<ExtraCardData> cards;
    std::vector<ExtraCardData> GetExtraCardData() override { return cards; }
};

class Dates final : public Competitive::ITournamentInformationProvider {
public:
    std::optional<Runtime::DateTime> end;
    bool active = true;
    bool seasonOn = true;
    std::optional<Runtime::DateTime> GetCurrentTournamentStartDate() override { return std::nullopt; }
    std::optional<Runtime::DateTime> GetCurrentTournamentEndDate() override { return end; }
    bool IsCurrentTournamentActive() override { return active; }
    bool IsCurrentSeasonOutsideGracePeriod() override { return seasonOn; }
};

class PanelDayBirds final : public IDailyCardIdentityProvider {
public:
    std::string GetIdentityBySource(Source source) override {
        return source == Source::DailyChallenge ? "RedBird" : "Lyssa";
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

struct PanelFixture {
    std::shared_ptr<Stored> stored = std::make_shared<Stored>();
    std::shared_ptr<Dates> dates = std::make_shared<Dates>();
    Testing::FakeServerClock clock;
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
        services.Localize = [](const std::string& key) {
            return key == CardPanelPresenter::NextGuestBirdKey ? std::string("Next key in {0}") : "<" + key + ">";
        };
        services.FormatRemaining = [](Runtime::TimeSpan left) {
            return std::to_string(static_cast<int>(left.TotalMinutes())) + "m";
        };
        services.SubscribeTicks = [this](std::function<void()> onTick) -> std::function<void()> {
            tick = std::move(onTick);
            return [this] {
                ++unsubscribed;
                tick = nullptr;
            };
        };
        services.DisableExtraCardPanelInAqb = [this] { return disabled; };
        services.ShowAdvisor = [this](const std::string& text, float seconds, const std::string& who) {
            advisor.push_back(text + " " + std::to_string(seconds).substr(0, 3) + " " + who);
        };
        services.NextGuestBirdKeyLocation = [] { return std::string("chapter 3"); };
        return services;
    }
};

TEST(CardPanelPresenter, AnEmptyInventoryShowsOnlyTheHintAndTheTimeFollowsTheTicker) {
    PanelFixture f;
    f.dates->end = f.clock.now + Runtime::TimeSpan::FromMinutes(90);
    f.presenter.Init(f.view);
    EXPECT_EQ(f.view->calls, (std::vector<std::string>{"header <Extra-Card-Panel-Aqb>", "time 90m", "cards off",
                                                       "hint on", "hint <AQB-ThirdExtraCardInfo-Text>"}));
    f.view->calls.clear();
    f.clock.now = f.clock.now + Runtime::TimeSpan::FromMinutes(30);
    ASSERT_TRUE(f.tick);
    f.tick();
    f.dates->active = false;
    f.tick();
    EXPECT_EQ(f.view->calls, (std::vector<std::string>{"time 60m", "time "})) << "an ended tournament shows no time";
}

TEST(CardPanelPresenter, HeldCardsAreCheckedTheDaysLockedBirdShowsTheLockAndRuleBreakingItsDecoration) {
    PanelFixture f;
    f.stored->cards = {ExtraCardData{Source::DailyChallenge, "Bomb", f.clock.now, true}};
    f.presenter.Init(f.view);
    const std::vector<std::string> expected = {"card DailyChallenge sprite-Bomb check rule-breaking",
                                               "card GruntharPanic sprite-Lyssa grey button lock"};
    std::vector<std::string> cards;
    std::copy_if(f.view->calls.begin(), f.view->calls.end(), std::back_inserter(cards),
                 [](const std::string& call) { return call.rfind("card ", 0) == 0; });
    // Updated once for the inventory and once more when the clan-battle answer arrives.
    EXPECT_EQ(cards, (std::vector<std::string>{expected[0], expected[1], expected[0], expected[1]}));
    EXPECT_NE(std::find(f.view->calls.begin(), f.view->calls.end(), "hint off"), f.view->calls.end());
}

TEST(CardPanelPresenter, ThePanelHidesWhenSwitchedOffOrAfterTheSeason) {
    struct Case {
        bool disabled, seasonOn;
        const char* shown;
    };
    for (const Case& c :
         {Case{false, true, "active on"}, Case{true, true, "active off"}, Case{false, false, "active off"}}) {
        SCOPED_TRACE(c.shown);
        PanelFixture f;
        f.disabled = c.disabled;
        f.dates->seasonOn = c.seasonOn;
        f.presenter.Init(f.view);
        f.view->calls.clear();
        f.presenter.ShowIfAllowed();
        EXPECT_EQ(f.view->calls, std::vector<std::string>{c.shown});
    }
}

TEST(CardPanelPresenter, OneViewAtATimeAndOnlyTheHeldOneTerminates) {
    PanelFixture f;
    f.presenter.Init(f.view);
    try {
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
    EXPECT_TRUE(f.view->pressed(Source::ClanBattle)->HasFinished());
    EXPECT_TRUE(f.view->pressed(Source::GruntharPanic)->HasFinished());
    EXPECT_EQ(f.advisor, (std::vector<std::string>{"<ExtraCardAQB-NoClanBattle> 3.0 DarEzid",
                                                   "Next key in chapter 3 3.0 DarEzid"}));

    f.presenter.Terminate(f.view);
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

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
