// The start screen's Divav Evidi announcement: what the popup shows per flavour, its buttons and
// analytics, and the start-up action's order (seen flag before the popup).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaAnnouncement.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::Events::TowerMania::Announcement {
namespace {

using GameServer::Common::Models::Rewards::RewardType;
using TypeProvider::TowerManiaType;

class Facade final : public ITowerManiaFacade {
public:
    Runtime::Task<bool> HandleRepickAsync(const RezidEdUrereru::Cards::CardList&, int32_t) override {
        return Runtime::FromResult(false);
    }
    bool CanRepick(RezidEdUrereru::CardSelectionContext&, int32_t) override { return false; }
    bool CanRollBigReward(const RezidEdUrereru::Cards::CardList&) override { return false; }
    bool RollChanceForBigReward(RezidEdUrereru::CardSelectionContext&) override { return false; }
    void ClaimRewardsFound() override {}
    void SwapCostumes(const RezidEdUrereru::Cards::CardList&) override {}
    void SwapLowestTierReward(std::vector<RezidEdUrereru::FloorRewardInfo>&) override {}
    JackpotBigRewardList GetJackpotRewards() override { return settings->JackpotBigRewards; }
    std::optional<std::string> GetAdvisoryMessage() override { return std::nullopt; }
    std::shared_ptr<GameServer::Common::Models::Events::Event> GetEvent() const override { return nullptr; }
    // The type needs its namespace here because the class also has a method called
    // TowerManiaSettings, which hides the type's name inside the class. Tests edit this object
    // directly, and the presenter reads the same instance through the facade.
    std::shared_ptr<TowerMania::TowerManiaSettings> settings = std::make_shared<TowerMania::TowerManiaSettings>();
    bool seen = false;
    std::vector<std::string>* journal = nullptr;
    bool IsEventRunning() override { return true; }
    std::shared_ptr<TowerMania::TowerManiaSettings> TowerManiaSettings() const override { return settings; }
    bool HasSeenAnnouncement() override { return seen; }
    // Besides storing the flag, this writes "seen" to the journal when a test has attached one.
    // The popup tests leave the pointer null, so the check is needed.
    void SetAnnouncementState(bool state) override {
        seen = state;
        if (journal) journal->push_back("seen");
    }
};

struct TowerManiaAnnouncementTestsView final : Popup::ITowerManiaAnnouncementPopupView {
    // The handlers are kept so that a test can call them itself; nothing in this view fires them.
    std::function<void()> onClose, onGoTo;
    // Completing this source is the only thing that ends WaitUntilClosedAsync. Calling onClose or
    // onGoTo does not complete it, so a test has to do both steps.
    Runtime::TaskCompletionSource<bool> closed;
    std::string feathers, header, top, bottom, flow;
    bool birdHidden = false, rainbow = false, othersHidden = false, shown = false;
    std::shared_ptr<Engine::Texture2D> texture;
    void SetOnClose(std::function<void()> h) override { onClose = std::move(h); }
    void SetOnGoTo(std::function<void()> h) override { onGoTo = std::move(h); }
    Runtime::Task<void> WaitUntilClosedAsync() override { co_await closed.Task(); }
    void SetFeathers(const std::string& s) override { feathers = s; }
    void HideBird() override { birdHidden = true; }
    void SetRainbowFeathersBirdsVisibility(bool v) override { rainbow = v; }
    void SetBirdTexture(std::shared_ptr<Engine::Texture2D> t) override { texture = std::move(t); }
    void SetHeader(const std::string& s) override { header = s; }
    void SetTopMessage(const std::string& s) override { top = s; }
    void SetBottomMessage(const std::string& s) override { bottom = s; }
    void Show() override { shown = true; }
    void HideOtherObjects() override { othersHidden = true; }
    void SetupGoToFlowButtons() override { flow = "goto"; }
    void SetupOkFlowButtons() override { flow = "ok"; }
};

struct TowerManiaAnnouncementTestsAnalytics final : Tezra::Analytics::IPopupAnalytics {
    std::vector<std::string> log;
    // Context is dereferenced without a check, which relies on the ShownData lambda in Services()
    // filling it in. The overload taking separate arguments records nothing, so log entries prove
    // that the context form was used.
    void LogPopupShown(const Tezra::Analytics::PopupShownContext& c) override { log.push_back("shown " + *c.Context); }
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Tezra::Analytics::PopupClosedContext& c) override {
        log.push_back("closed " + *c.Status);
    }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
};

// Builds predictable replacements for localisation and analytics data. Localize returns the key
// itself for every text but one, so a test can tell which key reached which field. The exception
// is a template with a {0} placeholder, needed to see the bird name being inserted.
TowerManiaPresentationServices Services() {
    TowerManiaPresentationServices services;
    services.Texts.Localize = [](const std::string& key) {
        return key == "TowerMania-TopMessage1" ? std::string("Find {0}!") : key;
    };
    services.Texts.BirdName = [](const std::string& bird) { return "name of " + bird; };
    services.ShownData = [](const LiveEventPtr&, const std::string& entry, Tezra::Analytics::PopupSource source) {
        Tezra::Analytics::PopupShownContext c;
        // Joins the entry point and the source, so "start_screen" with Auto becomes "start_screen
        // auto". One string comparison then covers both values.
        c.Context = entry + (source == Tezra::Analytics::PopupSource::Auto ? " auto" : " manual");
        return c;
    };
    services.ClosedData = [](const LiveEventPtr&, const std::string&, Tezra::Analytics::PopupSource, bool success) {
        Tezra::Analytics::PopupClosedContext c;
        c.Status = success ? "Success" : "Close";
        return c;
    };
    return services;
}

// Holds everything one popup test needs. The view, facade and analytics are shared with the
// presenter, so the test can read their state after acting. Changes to context belong before the
// call to Presenter(), which passes it on as it stands at that moment.
struct TowerManiaAnnouncementTestsFixture {
    std::shared_ptr<Facade> facade = std::make_shared<Facade>();
    std::shared_ptr<TowerManiaAnnouncementTestsView> view = std::make_shared<TowerManiaAnnouncementTestsView>();
    std::shared_ptr<TowerManiaAnnouncementTestsAnalytics> analytics =
        std::make_shared<TowerManiaAnnouncementTestsAnalytics>();
    std::shared_ptr<Configuration::TowerManiaAnnouncementConfig> config =
        std::make_shared<Configuration::TowerManiaAnnouncementConfig>();
    std::shared_ptr<Engine::Texture2D> red;
    Popup::TowerManiaAnnouncementContext context;
    // Both texture entries carry a null picture, since red is never assigned. The names are what
    // count: an id of "red" finds an entry, while "blue" finds none.
    TowerManiaAnnouncementTestsFixture() {
        config->m_textures.push_back({"yellow", nullptr});
        config->m_textures.push_back({"red", red});
        context.EntryPoint = "start_screen";
        // This flag shows up in the analytics source: true is logged as "auto", and the rainbow
        // test sets it to false and gets "manual".
        context.HasShownOnStartup = true;
    }
    // Binds before returning, so callers can go straight to Show(). Each call makes a new
    // presenter around the same view and log.
    std::shared_ptr<Popup::TowerManiaAnnouncementPopupPresenter> Presenter() {
        auto presenter = std::make_shared<Popup::TowerManiaAnnouncementPopupPresenter>(view, facade, context,
                                                                                       Services(), config, analytics);
        presenter->Bind();
        return presenter;
    }
};

// A feathers reward that also exposes a sprite name, giving the presenter a known value to pass to
// SetFeathers.
struct FeatherReward final : Rewards::BaseReward, Rewards::IGenericRewardSpriteType {
    FeatherReward() : BaseReward(RewardType::Feathers, 10, "name", "description", "art") {}
    std::string SpriteName() const override { return "feather_red"; }
};

// Feathers use the local class because its sprite name is checked later; other types come from the
// shared test helper.
std::shared_ptr<Settings::TowerManiaJackpotBigReward> TowerManiaAnnouncementTestsBig(RewardType type) {
    auto big = std::make_shared<Settings::TowerManiaJackpotBigReward>();
    big->Floor = 5;
    big->Reward = type == RewardType::Feathers ? std::make_shared<FeatherReward>()
                                               : RezidEdUrereru::Testing::MakeReward(type, 10);
    return big;
}

TEST(TowerManiaAnnouncementPopupTest, AFeatherEventNamesItsBirdAndOffersTheGoToWhenEnabled) {
    TowerManiaAnnouncementTestsFixture f;
    f.facade->settings->BirdId = "red";
    f.facade->settings->TowerManiaType = TowerManiaType::Feather;
    f.context.IsGoToEnabled = true;
    bool wentTo = false;
    f.context.GoToAction = [&] { wentTo = true; };
    auto presenter = f.Presenter();
    // The task is kept so the test can check that it stays pending while the popup is open and
    // finishes after the close signal.
    Runtime::Task<void> shown = presenter->Show();
    // BirdName turns "red" into "name of red", which then replaces {0} in "Find {0}!".
    EXPECT_EQ(f.view->top, "Find name of red!");
    EXPECT_EQ(f.view->header, "TowerMania-Header");
    EXPECT_EQ(f.view->bottom, "TowerMania-TopMessage2");
    EXPECT_FALSE(f.view->birdHidden);
    EXPECT_FALSE(f.view->rainbow);
    EXPECT_EQ(f.view->flow, "goto");
    EXPECT_TRUE(f.view->shown);
    EXPECT_FALSE(shown.IsCompleted());
    // The tap runs the go-to action and logs "closed Success" at once, before the view itself has
    // closed.
    f.view->onGoTo();
    EXPECT_TRUE(wentTo);
    EXPECT_EQ(f.analytics->log, (std::vector<std::string>{"shown start_screen auto", "closed Success"}));
    f.view->closed.TrySetResult(true);
    EXPECT_TRUE(shown.IsCompleted());
}

TEST(TowerManiaAnnouncementPopupTest, ARainbowEventHidesTheBirdAndUsesABlankName) {
    TowerManiaAnnouncementTestsFixture f;
    f.facade->settings->TowerManiaType = TowerManiaType::RainbowFeather;
    f.context.HasShownOnStartup = false;
    auto presenter = f.Presenter();
    (void)presenter->Show();
    // The two spaces are intended: one belongs to the template "Find {0}!" and the other is the
    // blank bird name put in place of {0}.
    EXPECT_EQ(f.view->top, "Find  !");
    EXPECT_TRUE(f.view->birdHidden);
    EXPECT_TRUE(f.view->othersHidden);
    EXPECT_TRUE(f.view->rainbow);
    EXPECT_EQ(f.view->flow, "ok");
    f.view->onClose();
    EXPECT_EQ(f.analytics->log, (std::vector<std::string>{"shown start_screen manual", "closed Close"}));
    f.view->closed.TrySetResult(true);  // the popup closes: nothing is left waiting
}

TEST(TowerManiaAnnouncementPopupTest, UnshownFlavoursAndMissingPicturesFailBeforeShowing) {
    {
        TowerManiaAnnouncementTestsFixture f;
        f.facade->settings->TowerManiaType = TowerManiaType::BlackPearl;
        // The exception has to come out of the Show() call itself, as the returned task is thrown
        // away and never awaited.
        EXPECT_THROW((void)f.Presenter()->Show(), Runtime::ArgumentOutOfRangeException);
        EXPECT_FALSE(f.view->shown);
    }
    // The first case sits in its own block, so this one starts with a new view and an empty log.
    TowerManiaAnnouncementTestsFixture f;
    f.facade->settings->BirdId = "blue";
    // A try block is used instead of EXPECT_THROW because the message, including the bird id, is
    // checked as well.
    try {
        (void)f.Presenter()->Show();
        FAIL() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Could not find texture for feather mania announcement overlay blue");
    }
    EXPECT_FALSE(f.view->shown);
    // A popup that never appeared must not be reported as shown.
    EXPECT_TRUE(f.analytics->log.empty());
}

TEST(TowerManiaAnnouncementPopupTest, FeathersShowTheFirstBigRewardsSprite) {
    TowerManiaAnnouncementTestsFixture f;
    f.facade->settings->TowerManiaType = TowerManiaType::Feather;
    // Order matters here: the feathers reward comes first, and its sprite is the one expected.
    f.facade->settings->JackpotBigRewards = {TowerManiaAnnouncementTestsBig(RewardType::Feathers),
                                             TowerManiaAnnouncementTestsBig(RewardType::BlackPearl)};
    // Built by hand rather than through Presenter() in order to pass null analytics, so Show() has
    // to work without a logger.
    auto presenter = std::make_shared<Popup::TowerManiaAnnouncementPopupPresenter>(f.view, f.facade, f.context,
                                                                                   Services(), f.config, nullptr);
    (void)presenter->Show();
    EXPECT_EQ(f.view->feathers, "feather_red");
    f.view->closed.TrySetResult(true);  // the popup closes: nothing is left waiting
}

TEST(ActionTowerManiaAnnouncementTest, MarksSeenBeforeShowingAndGoToEndsTheFlow) {
    // The facade and the ShowAnnouncement lambda both append to this one list, which is what makes
    // their relative order visible.
    std::vector<std::string> journal;
    auto facade = std::make_shared<Facade>();
    facade->journal = &journal;
    facade->settings->TowerManiaType = TowerManiaType::Feather;
    Popup::TowerManiaAnnouncementContext given;
    bool towerOpened = false;
    auto closed = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    ActionTowerManiaAnnouncement::Services services;
    services.Facade = facade;
    services.IsGoToEnabled = [] { return false; };
    services.GoToTower = [&] { towerOpened = true; };
    services.ShowAnnouncement = [&](std::shared_ptr<ITowerManiaFacade>, Popup::TowerManiaAnnouncementContext c) {
        journal.push_back("shown");
        given = std::move(c);
        // The completion source is passed as a parameter, not captured. The inner lambda is a
        // temporary that is gone once this statement ends, while its coroutine is still suspended;
        // parameters live in the coroutine frame, whereas captures would dangle.
        return Runtime::Task<void>([](std::shared_ptr<Runtime::TaskCompletionSource<bool>> tcs) -> Runtime::Task<void> {
            co_await tcs->Task();
        }(closed));
    };
    ActionTowerManiaAnnouncement action(services);
    EXPECT_TRUE(action.ConditionPassed());
    auto context = std::make_shared<StartScreen::StartupActionContext>();
    Engine::Routine routine = action.Execute(context);
    // Steps the routine until both entries exist, without fixing how many steps that takes. If the
    // routine ends early the loop stops too, and the comparison below fails instead of hanging.
    while (journal.size() < 2 && routine.MoveNext()) {
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"seen", "shown"}));
    // The condition passed before the run and fails now because the facade's seen flag was set, so
    // the announcement is not offered again.
    EXPECT_FALSE(action.ConditionPassed());
    EXPECT_TRUE(given.HasShownOnStartup);
    EXPECT_FALSE(given.IsGoToEnabled);
    EXPECT_EQ(given.EntryPoint, "start_screen");
    // Must be an ASSERT, since calling an empty std::function on the next line would throw.
    ASSERT_TRUE(given.GoToAction);
    // The action handed to the popup does more than open the tower: it also sets ShouldExitFlow on
    // the start-up context.
    given.GoToAction();
    EXPECT_TRUE(towerOpened);
    EXPECT_TRUE(context->ShouldExitFlow);
    // Using the go-to does not finish the routine; it keeps waiting until the popup's task
    // completes.
    EXPECT_TRUE(routine.MoveNext());
    closed->TrySetResult(true);
    // Runs the routine to its end, showing that it does finish once the popup has closed.
    while (routine.MoveNext()) {
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::TowerMania::Announcement
