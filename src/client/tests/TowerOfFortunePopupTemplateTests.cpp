// The tower's popups from their shipped templates on a real UI core and popup stack: the Divav
// Evidi announcement opened through its factory and closed with its OK button, and the repick
// popup built with its buttons and price.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "shell/start_screen/StartScreenActions.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventOverPopup.h"
#include "engine/ui/widgets/Label.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Texture.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaAnnouncement.h"
#include "store/shop/GUIPriceLabel.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

namespace TowerMania = Events::TowerMania;

// Runs three tower popups frame by frame, with fakes standing in for the event logic, analytics
// and saved flags. The fixture puts a UI core and the fakes into the global service locator and
// takes them out again when it is destroyed. The two start-up action tests alternate one routine
// step with one frame until the popup is up, click a template button, then go on stepping until
// the routine ends. The repick test shows its popup straight on the stack and has no routine. What
// the fakes recorded is then compared, including the order of events.
class TowerPopupTemplateFacade final : public TowerMania::ITowerManiaFacade {
public:
    // Answers with an already completed task, so a caller awaiting it would not need a further
    // frame.
    Runtime::Task<bool> HandleRepickAsync(const RezidEdUrereru::Cards::CardList&, int32_t) override {
        return Runtime::FromResult(false);
    }
    bool CanRepick(RezidEdUrereru::CardSelectionContext&, int32_t) override { return false; }
    bool CanRollBigReward(const RezidEdUrereru::Cards::CardList&) override { return false; }
    bool RollChanceForBigReward(RezidEdUrereru::CardSelectionContext&) override { return false; }
    void ClaimRewardsFound() override {}
    void SwapCostumes(const RezidEdUrereru::Cards::CardList&) override {}
    void SwapLowestTierReward(std::vector<RezidEdUrereru::FloorRewardInfo>&) override {}
    TowerMania::JackpotBigRewardList GetJackpotRewards() override { return settings->JackpotBigRewards; }
    std::optional<std::string> GetAdvisoryMessage() override { return std::nullopt; }
    std::shared_ptr<GameServer::Common::Models::Events::Event> GetEvent() const override { return nullptr; }
    // Reports a running event although GetEvent returns null; what the popup shows about the event
    // therefore has to come from the settings.
    bool IsEventRunning() override { return true; }
    std::shared_ptr<TowerMania::TowerManiaSettings> TowerManiaSettings() const override { return settings; }
    bool HasSeenAnnouncement() override { return true; }
    void SetAnnouncementState(bool) override {}

    // Shared with whoever asks for the settings, so a test has to fill in the type and bird before
    // it executes the action.
    std::shared_ptr<TowerMania::TowerManiaSettings> settings = std::make_shared<TowerMania::TowerManiaSettings>();
};

// One object serves three analytics interfaces, and the fixture registers it once under each of
// them.
class TowerPopupTemplateAnalytics final : public Analytics::IAnalyticsLogger,
                                          public Analytics::IPlayerStateAnalytics,
                                          public Analytics::ISessionAnalytics {
public:
    // Keeps event names in call order and drops their fields, so the tests can check the sequence
    // but not the payload.
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields&) override { logged.push_back(name); }
    void LogPostInstall(const std::string&) override {}
    void SetPlayerState(Analytics::AnalyticsFields&) override {}
    void SetSessionData(Analytics::AnalyticsFields&) override {}
    int SessionCount() const override { return 1; }

    std::vector<std::string> logged;
};

class TowerOfFortunePopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    // The member initializers have already run here, so core and analytics exist before they are
    // registered. The coordinator is put in the locator before the core initializes, and it is the
    // core's own one, so both work on the same instance.
    TowerOfFortunePopupTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<Analytics::IAnalyticsLogger>::SetService(analytics);
        ::ServiceLocator<Analytics::IPlayerStateAnalytics>::SetService(analytics);
        ::ServiceLocator<Analytics::ISessionAnalytics>::SetService(analytics);
        auto services = std::make_shared<TowerMania::TowerManiaPresentationServices>();
        // The angle brackets mark text that went through localization: the key TowerMania-Header
        // comes out as <TowerMania-Header>, so a raw key on a label would not match.
        services->Texts.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services->Texts.BirdName = [](const std::string& bird) { return bird; };
        // This callback and the closing one capture the fixture and write to its records, so they
        // must not be called after it is gone. The destructor unregisters them first.
        services->ShownData = [this](const auto&, const std::string& entryPoint, Analytics::PopupSource) {
            records.push_back("shown " + entryPoint);
            return Analytics::PopupShownContext{};
        };
        services->ClosedData = [this](const auto&, const std::string& entryPoint, Analytics::PopupSource,
                                      bool success) {
            records.push_back("closed " + entryPoint + (success ? " success" : " close"));
            Analytics::PopupClosedContext closed;
            closed.Context = "tower_mania";
            return closed;
        };
        ::ServiceLocator<TowerMania::TowerManiaPresentationServices>::SetService(services);
    }
    // The locator outlives a single test, so each service set above is cleared here, in reverse
    // order. This body runs before the members are destroyed, so core and analytics are still
    // alive while their entries are removed.
    ~TowerOfFortunePopupTemplateTest() override {
        ::ServiceLocator<TowerMania::TowerManiaPresentationServices>::SetService(nullptr);
        ::ServiceLocator<Analytics::ISessionAnalytics>::SetService(nullptr);
        ::ServiceLocator<Analytics::IPlayerStateAnalytics>::SetService(nullptr);
        ::ServiceLocator<Analytics::IAnalyticsLogger>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }
    auto* Stack() const { return core->GetFullScreenPopupStack(); }

    std::vector<std::string> records;
    std::shared_ptr<TowerPopupTemplateAnalytics> analytics = std::make_shared<TowerPopupTemplateAnalytics>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

// The start-up action over the real factory, which keeps only the show's task: the button's close
// still reaches the presenter (the closing record, the go-to).
TEST_F(TowerOfFortunePopupTemplateTest, TheAnnouncementOpensFromItsTemplateAndEachButtonClosesIt) {
    // Both rounds share one fixture, and with it the stack and the analytics. The first round must
    // leave the stack empty, and the records are cleared so that the second does not see the first
    // one's entries.
    for (bool goToEnabled : {false, true}) {
        SCOPED_TRACE(goToEnabled ? "go-to flow" : "ok flow");
        records.clear();
        analytics->logged.clear();
        auto facade = std::make_shared<TowerPopupTemplateFacade>();
        // This type is what makes the popup show its rainbow bird group, checked below.
        facade->settings->TowerManiaType = TowerMania::TypeProvider::TowerManiaType::RainbowFeather;
        // The id ends up in the picture's name: PinkBird has to select the texture
        // TowerMania-Bird-PinkBird.
        facade->settings->BirdId = "PinkBird";
        TowerMania::Announcement::ActionTowerManiaAnnouncement::Services services;
        services.Facade = facade;
        services.IsGoToEnabled = [goToEnabled] { return goToEnabled; };
        // A counter and not a flag, so a second call for the same click would fail the test as
        // well.
        int wentToTower = 0;
        services.GoToTower = [&wentToTower] { ++wentToTower; };
        auto action = std::make_shared<TowerMania::Announcement::ActionTowerManiaAnnouncement>(services);
        auto flow = std::make_shared<StartScreen::StartupActionContext>();
        Engine::Routine routine = action->Execute(flow);
        bool running = true;
        // One routine step, then one frame, so the popup advances between steps. The loop would
        // stop early if the routine ended, but here it should use up all 30 passes because the
        // action is still waiting.
        for (int i = 0; i < 30 && running; ++i) {
            running = routine.MoveNext();
            Frame();
        }
        ASSERT_TRUE(running) << "the action waits for its popup";
        // The stack is checked for emptiness before Peek, and the cast gives null for another kind
        // of popup, so both failures end in the assertion below.
        auto* popup =
            Stack()->IsEmpty()
                ? nullptr
                : dynamic_cast<TowerMania::Announcement::Popup::TowerManiaAnnouncementPopupView*>(Stack()->Peek());
        ASSERT_NE(popup, nullptr) << "the announcement is built from its template and shown on the stack";
        EXPECT_TRUE(popup->IsOpen());
        ASSERT_NE(popup->m_header.Get(), nullptr);
        EXPECT_EQ(popup->m_header->Text(), "<TowerMania-Header>");
        ASSERT_NE(popup->m_rainbowFeatherBirds.Get(), nullptr);
        EXPECT_TRUE(popup->m_rainbowFeatherBirds->ActiveSelf()) << "a rainbow event shows its bird group";
        // The event's bird from the template's bird pictures.
        ASSERT_NE(popup->m_birdSprite.Get(), nullptr);
        ASSERT_NE(popup->m_birdSprite->MainTexture(), nullptr);
        EXPECT_EQ(popup->m_birdSprite->MainTexture()->Name(), "TowerMania-Bird-PinkBird");
        ASSERT_NE(popup->m_okButton.Get(), nullptr);
        ASSERT_NE(popup->m_goToButton.Get(), nullptr);
        // Exactly one of the two buttons is active, and the flag decides which; the click below
        // goes to that one.
        EXPECT_EQ(popup->m_okButton->GameObject()->ActiveSelf(), !goToEnabled);
        EXPECT_EQ(popup->m_goToButton->GameObject()->ActiveSelf(), goToEnabled);

        (goToEnabled ? popup->m_goToButton : popup->m_okButton)->PerformClick();
        // Continues the same routine from where it waited. Closing may take several frames, so up
        // to 100 passes are allowed, and the loop ends as soon as the routine does.
        for (int i = 0; i < 100 && running; ++i) {
            running = routine.MoveNext();
            Frame();
        }
        EXPECT_FALSE(running) << "the action ends once the popup has closed";
        EXPECT_TRUE(Stack()->IsEmpty());
        // The shown record is the same in both rounds; the ending tells them apart. The OK button
        // closes with success false and gives "closed start_screen close", the go-to button gives
        // "closed start_screen success".
        EXPECT_EQ(records, (std::vector<std::string>{"shown start_screen", goToEnabled ? "closed start_screen success"
                                                                                       : "closed start_screen close"}));
        EXPECT_EQ(analytics->logged, (std::vector<std::string>{"popup_shown", "popup_closed"}));
        EXPECT_EQ(wentToTower, goToEnabled ? 1 : 0);
        // Going to the tower also ends the start-up flow, while OK lets it carry on.
        EXPECT_EQ(flow->ShouldExitFlow, goToEnabled);
    }
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

TEST_F(TowerOfFortunePopupTemplateTest, TheRepickPopupIsBuiltWithItsButtonsAndPrice) {
    auto* popup = Stack()->Show<RezidEdUrereru::Repick::RezidEdUrereruRepickPopupView>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->continueButton.Get(), nullptr);
    ASSERT_NE(popup->repickButton.Get(), nullptr);
    ASSERT_NE(popup->priceLabel.Get(), nullptr);
    bool repicked = false;
    // The listener and the click delegates are both in place before the click at the end.
    popup->AddOnRepickPressed([&] { repicked = true; });
    popup->RegisterClickDelegates();
    popup->SetRepickCost(30);
    // The popup's field has a more general type, so the cast succeeds only if the template
    // supplied the shop's own price label.
    auto* price = dynamic_cast<Shops::UI::GUIPriceLabel*>(popup->priceLabel.Get());
    ASSERT_NE(price, nullptr) << "the template's price label is the shop's";
    EXPECT_EQ(price->Cost(), 30);
    ASSERT_NE(price->Label(), nullptr);
    // Searches for the digits and does not compare the whole text, so the label may carry more
    // than the number.
    EXPECT_NE(price->Label()->Text().find("30"), std::string::npos);
    // Gives the popup 30 frames after being shown before its button is pressed.
    Frames(30);
    popup->repickButton->PerformClick();
    Frames(5);
    EXPECT_TRUE(repicked) << "the template's repick button reaches the popup's listeners";
}

namespace Shards = RezidEdUrereru::LiveEvents::JackpotEggShards;

// Always in grace, whatever the dates: the base gets a configuration getter that returns null and
// a clock at the default date, and the override answers without using either.
class TowerPopupTemplateGrace final : public Shards::JackpotEggShardsConfigurationProvider {
public:
    TowerPopupTemplateGrace()
        : JackpotEggShardsConfigurationProvider(
              [] { return nullptr; },
              std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime())) {}
    bool IsInGrace() override { return true; }
};

// Keeps the seen flag in memory by overriding both the getter and the setter, and notes how many
// popups were on the stack when the flag was set. The stack pointer is not owned; it comes from
// the fixture's core, which outlives the test's local objects.
class TowerPopupTemplateSeenFlag final : public Shards::JackpotEggShardsPersistentDataController {
public:
    explicit TowerPopupTemplateSeenFlag(std::shared_ptr<Shards::JackpotEggShardsConfigurationProvider> provider,
                                        UI::IFullScreenPopupStack* stack)
        : JackpotEggShardsPersistentDataController(std::move(provider)), m_stack(stack) {}
    bool HasSeenEventOverPopup() override { return seen; }
    void SetSeenEventOverPopup() override {
        seen = true;
        // Taken at the moment of the call, since a count read later could not tell whether the
        // flag or the popup came first.
        popupsWhenSeen = m_stack->Count();
    }
    bool seen = false;
    // Starts at -1 so that a flag that was never set differs from one set while the stack was
    // empty, which gives 0.
    int32_t popupsWhenSeen = -1;

private:
    UI::IFullScreenPopupStack* m_stack;
};

// The start screen's action over the real checker: seen first, then the popup from its template,
// closed with its button.
TEST_F(TowerOfFortunePopupTemplateTest, TheEventOverPopupShowsOnceFromItsTemplateAndClosesWithItsButton) {
    // The flag and the checker share this provider, so both see the same grace state.
    auto grace = std::make_shared<TowerPopupTemplateGrace>();
    auto flag = std::make_shared<TowerPopupTemplateSeenFlag>(grace, Stack());
    auto checker = std::make_shared<Shards::Event::JackpotEggShardsEventOverPopupChecker>(grace, flag);
    StartScreen::ActionCompletedJackpotEggShardsEvent action(checker);
    // Passes because the event is in grace and the flag is still unset.
    ASSERT_TRUE(action.ConditionPassed());
    Engine::Routine routine = action.Execute(std::make_shared<StartScreen::StartupActionContext>());
    bool running = true;
    for (int i = 0; i < 30 && running; ++i) {
        running = routine.MoveNext();
        Frame();
    }
    ASSERT_TRUE(running) << "the action waits for its popup";
    // 0 proves two things: the setter ran, as the value would otherwise be -1, and it ran before
    // the popup was on the stack.
    EXPECT_EQ(flag->popupsWhenSeen, 0) << "the flag is set before the popup shows";
    // Looks the popup up by type among the live objects; the stack count below then shows that it
    // is the single popup there.
    auto* popup = Engine::Object::FindObjectOfType<Shards::Event::JackpotEggShardsEventOverPopup>();
    ASSERT_NE(popup, nullptr) << "the popup is built from its template";
    EXPECT_EQ(Stack()->Count(), 1);
    ASSERT_NE(popup->button.Get(), nullptr);

    popup->button->PerformClick();
    for (int i = 0; i < 100 && running; ++i) {
        running = routine.MoveNext();
        Frame();
    }
    EXPECT_FALSE(running) << "the action ends once the popup has closed";
    EXPECT_TRUE(Stack()->IsEmpty());
    // Grace still holds and the same checker is asked again, so the changed answer comes from the
    // seen flag alone.
    EXPECT_FALSE(action.ConditionPassed()) << "seen: not shown again";
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

}  // namespace
}  // namespace Brask::Tezra
