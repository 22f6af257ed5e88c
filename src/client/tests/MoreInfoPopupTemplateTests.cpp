// The more-info popup from its shipped template, opened through the game's port as the social
// installer puts it in the service locator, on a real UI core and popup stack: paged with its
// indicator, closed with its back button, and reported through the analytics the request names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Transform.h"
#include "flock/ports/social/InfoPopups.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "social/SocialInstallers.h"
#include "social/info_popup/GUIEventMoreInfoPopup.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Brask::Tezra {
namespace {

// Names pile up in order while the fields of an earlier event are overwritten, so a test must read
// `last` before another event is logged.
class MoreInfoPopupTemplateTestsLogger final : public Analytics::IAnalyticsLogger {
public:
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        names.push_back(eventName);
        last = fields;
    }
    void LogPostInstall(const std::string&) override {}
    std::vector<std::string> names;
    Analytics::AnalyticsFields last;
};

class MoreInfoPopupTemplateTestsPopupAnalytics final : public Analytics::IPopupAnalytics {
public:
    // Flattens the context to "context@entry point" so that one string comparison covers both. An
    // absent value becomes an empty string: with no entry point the entry ends in "@".
    void LogPopupShown(const Analytics::PopupShownContext& context) override {
        shown.push_back(context.Context.value_or("") + "@" + context.EntryPoint.value_or(""));
    }
    // Calls to this overload leave no trace in `shown`; the tests see only popups reported with a
    // full context.
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override {
        // Gives "context@entry point:description:status", for example
        // "FlockPowerInfo@DeckScreen:1:Closed", where the description carries the page reached.
        closed.push_back(context.Context.value_or("") + "@" + context.EntryPoint.value_or("") + ":" +
                         context.Description.value_or("") + ":" + context.Status.value_or(""));
    }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
    std::vector<std::string> shown;
    std::vector<std::string> closed;
};

class MoreInfoPopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    // The event manager and the coordinator go into the locator before the core is initialized,
    // and the core itself only afterwards, so a lookup of the core never yields one that is half
    // set up.
    MoreInfoPopupTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        Runtime::DI::ContainerBuilder builder;
        // The container gets the very instances the fixture holds, so the assertions read what the
        // popup's code logged into them.
        builder.RegisterInstance(logger).As<Analytics::IAnalyticsLogger>();
        builder.RegisterInstance(popupAnalytics).As<Analytics::IPopupAnalytics>();
        Social::Wirework::MoreInfoPopupInstaller().Install(builder);
        scope = builder.Build();
    }
    ~MoreInfoPopupTemplateTest() override {
        // The scope goes first, while the UI services are still in the locator for anything its
        // teardown looks up. The entries are then cleared so that the next test does not find this
        // one's.
        scope.reset();
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Returns the task as it stands after three frames: still pending for an open popup, faulted
    // for a refused one. The request is taken by value, so a caller can change its own copy and
    // show it again. With no port in the locator the completed task lets the test go on to its own
    // check of the popup.
    Runtime::Task<void> Show(Social::MoreInfoPopupRequest request) {
        auto popups = ::ServiceLocator<Social::IMoreInfoPopups>::Service();
        EXPECT_NE(popups, nullptr) << "the installer puts the more-info popups in the service locator";
        if (!popups) return Runtime::CompletedTask();
        Runtime::Task<void> shown = popups->ShowAsync(std::move(request));
        Frames(3);
        return shown;
    }
    // Null stands both for an empty stack and for a top popup of another type, so a single null
    // check in a test covers both.
    Social::GUIEventMoreInfoPopup* Top() const {
        auto* stack = core->GetFullScreenPopupStack();
        return stack->IsEmpty() ? nullptr : dynamic_cast<Social::GUIEventMoreInfoPopup*>(stack->Peek());
    }
    // The thirty frames let the closing run to its end. Do not use the popup after this call;
    // fetch the next one with Top().
    void Close(Social::GUIEventMoreInfoPopup& popup) {
        popup.BackButton()->PerformClick();
        Frames(30);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<MoreInfoPopupTemplateTestsLogger> logger = std::make_shared<MoreInfoPopupTemplateTestsLogger>();
    std::shared_ptr<MoreInfoPopupTemplateTestsPopupAnalytics> popupAnalytics =
        std::make_shared<MoreInfoPopupTemplateTestsPopupAnalytics>();
    std::shared_ptr<Runtime::DI::LifetimeScope> scope;
};

// One request goes through twice, first without and then with an entry point, which decides where
// it is reported. The recorders are not cleared in between, so the later checks also prove that
// the second popup added nothing to the first one's log.
TEST_F(MoreInfoPopupTemplateTest, APopupOpenedThroughThePortPagesClosesAndReportsHowFarThePlayerPaged) {
    Social::MoreInfoPopupRequest request;
    request.Type = Social::InfoPopupType::BuildYourDeckInfo;
    request.HeaderKey = "Deck-Info-Header";
    request.AnalyticsName = "deck_ftue";
    request.FirstTime = true;
    Runtime::Task<void> shown = Show(request);
    Social::GUIEventMoreInfoPopup* popup = Top();
    ASSERT_NE(popup, nullptr) << "the popup is made from its template and shown on the UI core's stack";
    EXPECT_TRUE(popup->IsOpen());
    const int32_t pages = popup->m_contentParent->ChildCount();
    EXPECT_GT(pages, 1) << "the deck's content template brings its pages";
    EXPECT_EQ(popup->CurrentInfoContent()->Transform()->ChildCount(), 0);
    // A search from the back limited to position 0 can match only at the start, so this is a
    // prefix test and the object's name may go on after the type's name.
    EXPECT_EQ(popup->CurrentInfoContent()->Name().rfind("BuildYourDeckInfo", 0), 0u)
        << "the content is the template of the requested type";

    // The indicator counts from 0 and the report from 1: with three pages this goes to index 2 and
    // back to 0, and the reported stage is still "3".
    popup->m_indicator->GotoPage(pages - 1);
    popup->m_indicator->GotoPage(0);
    EXPECT_FALSE(shown.IsCompleted());
    Close(*popup);
    EXPECT_TRUE(core->GetFullScreenPopupStack()->IsEmpty());
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "the port's task ends once the popup has closed";
    // This has to stop the test on a mismatch: with no event logged, `last` would be empty and the
    // lookups below would throw.
    ASSERT_EQ(logger->names, (std::vector<std::string>{"deck_ftue"}));
    EXPECT_EQ(*logger->last.at("ftue_trigger"), "game");
    EXPECT_EQ(*logger->last.at("tutorial_stage"), std::to_string(pages)) << "paging back keeps the furthest page";
    EXPECT_EQ(*logger->last.at("ftue_complete"), "True");
    EXPECT_TRUE(popupAnalytics->shown.empty());

    // Opened from an entry point: the shared popup analytics, closed on the first page.
    request.Type = Social::InfoPopupType::FlockpowerInfo;
    request.AnalyticsName = "FlockPowerInfo";
    // FirstTime is still true from the first half, so the entry point alone keeps this popup from
    // logging a second first-time event.
    request.EntryPoint = "DeckScreen";
    shown = Show(request);
    popup = Top();
    ASSERT_NE(popup, nullptr);
    // Checked while the popup is still open, so the report must come with the opening and not with
    // the closing.
    EXPECT_EQ(popupAnalytics->shown, (std::vector<std::string>{"FlockPowerInfo@DeckScreen"}));
    Close(*popup);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(popupAnalytics->closed, (std::vector<std::string>{"FlockPowerInfo@DeckScreen:1:Closed"}));
    EXPECT_EQ(logger->names.size(), 1u) << "no first-time event for a popup with an entry point";
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

TEST_F(MoreInfoPopupTemplateTest, EveryEventTypeHasItsContentInTheTemplate) {
    // Walks the enum by number, which relies on its values running from 0 to NoAdsOfferInfo
    // without a gap. A type added after NoAdsOfferInfo would not be visited here, and the next
    // test would take it for one without content, so move both bounds together.
    for (int32_t type = 0; type <= static_cast<int32_t>(Social::InfoPopupType::NoAdsOfferInfo); ++type) {
        Social::MoreInfoPopupRequest request;
        request.Type = static_cast<Social::InfoPopupType>(type);
        Runtime::Task<void> shown = Show(request);
        Social::GUIEventMoreInfoPopup* popup = Top();
        ASSERT_NE(popup, nullptr) << "type " << type;
        EXPECT_FALSE(shown.IsFaulted()) << "type " << type;
        EXPECT_GT(popup->m_contentParent->ChildCount(), 0) << "type " << type;
        // Each popup is closed before the next type is shown; otherwise Top() could return the
        // previous type's popup and hide a missing one.
        Close(*popup);
        EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "type " << type;
    }
}

TEST_F(MoreInfoPopupTemplateTest, ATypeWithoutContentFaultsAndLeavesNoPopupUnderTheUIRoot) {
    // Looks at the root's direct children whatever their active state, so a popup that was merely
    // hidden is counted too. A missing root counts as 0.
    const auto popupsUnderRoot = [this] {
        int32_t found = 0;
        Engine::Transform* root = core->UIRoot();
        for (int32_t i = 0; root != nullptr && i < root->ChildCount(); ++i) {
            if (root->GetChild(i)->GameObject()->GetComponent<Social::GUIEventMoreInfoPopup>() != nullptr) ++found;
        }
        return found;
    };
    Social::MoreInfoPopupRequest request;
    request.Type = static_cast<Social::InfoPopupType>(static_cast<int32_t>(Social::InfoPopupType::NoAdsOfferInfo) + 1);
    Runtime::Task<void> shown = Show(request);
    // The refusal arrives through the task, not as an exception from ShowAsync. Stopping here
    // unless it has faulted keeps Wait from being called on a task that is still pending.
    ASSERT_TRUE(shown.IsFaulted());
    EXPECT_THROW(shown.Wait(), Runtime::AggregateException);
    EXPECT_TRUE(core->GetFullScreenPopupStack()->IsEmpty());
    // Show has already run three frames, so a destruction deferred to the end of a frame has taken
    // effect by now.
    EXPECT_EQ(popupsUnderRoot(), 0) << "the refused popup is destroyed, not left hidden";
}

}  // namespace
}  // namespace Brask::Tezra
