/*
 * Exercises the clan lobby's screen handler and overlay handler with their service callbacks
 * replaced by lambdas. Most of those stubs and two event handlers append short strings to one
 * shared list, so the tests can check the order of effects as well as whether they happened. The
 * fixture builds both handlers; a test then either starts the whole lobby through Start or
 * initialises the overlay alone. Screen switches, the shop and the popup finish over several
 * frames, so a test has to run the loop before it checks their outcome.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/Task.h"
#include "social/clans/ClanLauncher.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::SocialTests {
namespace {

using Online::HttpRequestHandleFlags;
using Social::ClanAnchor;
using Social::ClanBaseContext;
using Social::ClanScreenType;
using Social::GUIClanOverlayHandler;
using Social::GUIClanScreenHandler;
using Social::StartClanActions::Action;

// Stands in for every clan screen and keeps the context it was initialised with, so a test can see
// what a switch handed over.
class FrameScreen final : public Social::GUIClanScreenBase {
public:
    void Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator) override {
        // The copy has to come before the move in the next call, since the moved-from pointer is
        // empty and would be recorded as null.
        given = context;
        Social::GUIClanScreenBase::Init(std::move(context), std::move(coordinator));
    }
    std::shared_ptr<ClanBaseContext> given;
};

// Sends nothing and drops the response sink, so no request completes by itself. The listener list
// is public, which lets a test call the overlay's listener by hand.
class FrameHttp final : public Online::IHttpService {
public:
    void AddHttpListener(std::shared_ptr<Online::IHttpServiceListener> listener) override {
        listeners.push_back(std::move(listener));
    }
    void RemoveHttpListener(const std::shared_ptr<Online::IHttpServiceListener>& listener) override {
        // Matches by pointer identity and does nothing when the listener is not registered.
        std::erase(listeners, listener);
    }
    void Send(Online::RestRequest, std::shared_ptr<Online::IWebResponseSink>) override {}
    std::vector<std::shared_ptr<Online::IHttpServiceListener>> listeners;
};

class ClanLobbyFrameTest : public EngineTests::EngineTest {
protected:
    ClanLobbyFrameTest() {
        overlay = MakeWith<GUIClanOverlayHandler>("Overlay");
        connecting = Make("Connecting");
        auto* scale = connecting->AddComponent<Engine::ScaleTween>();
        scale->SetDuration(0.1f);
        // Starts disabled so that a later Enabled() shows whether anything has played the tween;
        // IndicatorTouched relies on this.
        scale->SetEnabled(false);
        overlay->m_connectingTween = connecting->AddComponent<Engine::PlayTween>();
        overlay->m_clanChestShopButton = MakeWith<UI::AnimatedButton>("ChestShop");
        // The object names double as lookup keys, and they equal the enum names of the screen
        // types the tests expect.
        for (const char* name : {"GUIClanBrowser", "GUIClanJoinAndCreateScreen", "GUIClanInfoScreen"}) {
            Engine::GameObject* screenTemplate = Make(name);
            screenTemplate->AddComponent<FrameScreen>();
            templates[name] = screenTemplate;
        }
        // Must come after the overlay is created, because NewHandler stores that pointer in the
        // handler.
        NewHandler();

        GUIClanOverlayHandler::Services overlayServices;
        overlayServices.HttpService = http;
        overlayServices.Coordinator = coordinator;
        overlayServices.HasChatConsent = [] { return true; };
        // Reads the fixture member at each call, so a test can change the switches after the
        // constructor has run. The support flag, product count, preferences and clock work the
        // same way.
        overlayServices.Tuning = [this] { return tuning; };
        overlayServices.PlayerSupportEnabled = [this] { return support; };
        overlayServices.HandleError = [this](const Online::DetailedErrorResponse& error) {
            steps.push_back("error " + Runtime::EnumToString(error.errorCode));
        };
        // This answer and the next let a press on the shop button get as far as the product count.
        overlayServices.TryBlockIap = [] { return false; };
        overlayServices.CheckInternetAndPayments = [] { return Runtime::FromResult(true); };
        overlayServices.CountClanChestProducts = [this] {
            steps.push_back("products");
            return Runtime::FromResult(products);
        };
        overlayServices.ShowClanChestShop = [this]() -> Engine::GameObject* {
            steps.push_back("chest shop");
            // Kept in the fixture because the tests close the shop by destroying this object.
            shopPopup = Make("ChestShopPopup");
            return shopPopup;
        };
        overlayServices.ShowMaintenanceAdvisor = [this] { steps.push_back("maintenance"); };
        overlayServices.HasClan = [] { return true; };
        // Indexing the map inserts an empty string for an unknown key, so a date that was never
        // stored reads as empty.
        overlayServices.GetPreference = [this](const std::string& key) { return prefs[key]; };
        overlayServices.SetPreference = [this](const std::string& key, const std::string& value) {
            steps.push_back("store date");
            prefs[key] = value;
        };
        overlayServices.ServerNow = [this] { return now; };
        overlay->SetServices(std::move(overlayServices));

        bus->RegisterHandler<Social::OnPanelTransitionAudioEventArgs>(
            [this](const Social::OnPanelTransitionAudioEventArgs& args) {
                steps.push_back(std::string(args.ScreenEnter ? "enter " : "leave ") + args.CurrentScreenType);
            });
        bus->RegisterHandler<Social::ClanLobbyVisibilityChangedAudioEventArgs>(
            [this](const Social::ClanLobbyVisibilityChangedAudioEventArgs& args) {
                steps.push_back(args.IsVisible ? "visible" : "hidden");
            });
        coordinator->PushLayer(layer);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    // The locator is global and outlives the fixture; without this reset a later test could find
    // the coordinator of a finished one.
    ~ClanLobbyFrameTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Replaces the handler pointer but neither ends nor destroys the previous handler. The new one
    // shares the overlay, coordinator, event bus and templates, and gets its own parent object for
    // screens.
    void NewHandler() {
        handler = MakeWith<GUIClanScreenHandler>("Handler");
        handler->m_overlayHandler = overlay;
        handler->m_screenParent = Make("Screens")->Transform();
        GUIClanScreenHandler::Services services;
        services.LoadTemplate = [this](const std::string& name) -> Engine::GameObject* {
            // The map is searched at call time, so a template erased after the handler was built
            // is still missed, and the result is null.
            auto found = templates.find(name);
            return found == templates.end() ? nullptr : found->second;
        };
        services.Coordinator = coordinator;
        services.Events = bus;
        handler->SetServices(std::move(services));
    }

    // Runs the entry sequence up to the point where the lobby reports itself visible. The first
    // screen appears only once frames have run.
    void Start(bool hasClan, Action action) {
        handler->Init(layer, hasClan, std::make_shared<Social::ClansStateInfo>(action, std::nullopt));
        handler->Begin(false);
        handler->SetupLobby();
    }
    // Null both when there is no current screen and when the current one is not a FrameScreen.
    FrameScreen* Current() const { return dynamic_cast<FrameScreen*>(handler->CurrentScreen()); }
    bool LayerBlocked() const { return !coordinator->IsInteractionAllowed(layer.get()); }
    Engine::TweenDirection Indicator() const { return connecting->GetComponent<Engine::ScaleTween>()->Direction(); }
    bool IndicatorTouched() const { return connecting->GetComponent<Engine::ScaleTween>()->Enabled(); }

    // These initialisers run before the constructor body, which already uses the coordinator,
    // layer, HTTP service and event bus.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("ClansLobby");
    std::shared_ptr<FrameHttp> http = std::make_shared<FrameHttp>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    GUIClanScreenHandler* handler = nullptr;
    GUIClanOverlayHandler* overlay = nullptr;
    Engine::GameObject* connecting = nullptr;
    Engine::GameObject* shopPopup = nullptr;
    std::map<std::string, Engine::GameObject*> templates;
    std::map<std::string, std::string> prefs;
    std::vector<std::string> steps;
    GUIClanOverlayHandler::Switches tuning;
    bool support = false;
    std::optional<size_t> products = 3;
    // A fixed clock that moves only when a test assigns it.
    Runtime::DateTime now = Runtime::DateTime(2027, 1, 2, 10, 0, 0, Runtime::DateTimeKind::Utc);
};

TEST_F(ClanLobbyFrameTest, TheFirstScreenFollowsTheEntryActionAndAClanMemberGetsNone) {
    struct Case {
        bool hasClan;
        Action action;
        std::optional<ClanScreenType> screen;
    };
    // The last case shows that clan membership outranks the action: FindClan opens the browser for
    // a player without a clan and nothing for a member.
    const std::vector<Case> cases = {
        {false, Action::FindClan, ClanScreenType::GUIClanBrowser},
        {false, Action::Standard, ClanScreenType::GUIClanJoinAndCreateScreen},
        {false, Action::Event, ClanScreenType::GUIClanJoinAndCreateScreen},
        {true, Action::FindClan, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.action) + (c.hasClan ? " in a clan" : ""));
        // Drops the "hidden" left by the previous case, which would break the exact comparison
        // below.
        steps.clear();
        NewHandler();
        Start(c.hasClan, c.action);
        // Checked before any frame runs, which proves that the lobby is announced ahead of the
        // first screen's "enter".
        EXPECT_EQ(steps.back(), "visible");
        loop.RunFrames(3, kFrame);
        EXPECT_EQ(handler->CurrentType(), c.screen);
        EXPECT_FALSE(LayerBlocked());
        if (c.screen) {
            ASSERT_TRUE(Current());
            const std::shared_ptr<ClanBaseContext>& context = Current()->given;
            ASSERT_TRUE(context) << "a switch without a context gives the screen a fresh one";
            EXPECT_FALSE(context->LastType) << "the first screen has no last type";
            EXPECT_EQ(context->Layer, layer);
            EXPECT_EQ(context->ClanOverlayHandler.Get(), overlay);
            // The first switch has nothing to leave.
            EXPECT_EQ(steps, (std::vector<std::string>{"visible", "enter " + Runtime::EnumToString(*c.screen)}));
        }
        handler->End();
        EXPECT_EQ(steps.back(), "hidden");
    }
}

TEST_F(ClanLobbyFrameTest, ASecondSwitchLeavesTheOldScreenAndHandsOverTheLastTypeAndAnchors) {
    Start(false, Action::Standard);
    loop.RunFrames(3, kFrame);
    Engine::Ref<FrameScreen> first(Current());
    // Gives the leaving screen a non-empty anchor value; otherwise finding None after the switch
    // would prove nothing.
    first->given->SetCustomOverlay(static_cast<ClanAnchor>(7));
    auto context = std::make_shared<ClanBaseContext>();
    // Zero does not survive as a group: the new screen ends up with enter group 400, while the
    // exit override of 9 is kept as given.
    context->OverrideEnterTweenGroup = 0;
    context->OverrideExitTweenGroup = 9;
    steps.clear();
    std::shared_ptr<UI::AsyncOperation> op = handler->SwitchScreen(ClanScreenType::GUIClanInfoScreen, context);
    // The block is in place as soon as SwitchScreen returns, before a frame has run, so no input
    // gets in between.
    EXPECT_TRUE(LayerBlocked());
    loop.RunFrames(4, kFrame);
    EXPECT_TRUE(op->HasFinished());
    EXPECT_FALSE(LayerBlocked());
    EXPECT_FALSE(first) << "the old screen is destroyed";
    EXPECT_EQ(steps, (std::vector<std::string>{"leave GUIClanJoinAndCreateScreen", "enter GUIClanInfoScreen"}));
    ASSERT_TRUE(Current());
    // The screen receives the caller's own context object, not a copy, so the last type and
    // anchors filled in by the switch can be read through the local pointer.
    EXPECT_EQ(Current()->given, context);
    EXPECT_EQ(context->LastType, ClanScreenType::GUIClanJoinAndCreateScreen);
    EXPECT_EQ(context->LastScreenAchors, ClanAnchor::None) << "the leaving screen cleared the anchors";
    EXPECT_EQ(Current()->EnterGroup, 400);
    EXPECT_EQ(Current()->ExitGroup, 9);
    EXPECT_EQ(handler->LastType(), ClanScreenType::GUIClanJoinAndCreateScreen);
    handler->End();
}

TEST_F(ClanLobbyFrameTest, AScreenWithoutATemplateIsLoggedAndTheLayerTakesInputAgain) {
    templates.erase("GUIClanBrowser");
    TestSupport::ExpectLoggedErrors expected;
    Start(false, Action::FindClan);
    loop.RunFrames(3, kFrame);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "No template named GUIClanBrowser"));
    // A switch that fails must still release the layer, or the lobby would stay deaf to input with
    // no screen to show.
    EXPECT_FALSE(LayerBlocked());
    EXPECT_FALSE(handler->CurrentScreen());
    handler->End();
}

TEST_F(ClanLobbyFrameTest, TheStartingAnchorsFollowPlayerSupportAndTheChestShopButtonTheTuning) {
    struct Case {
        bool support;
        bool chests;
        bool purchase;
        int32_t anchors;
        bool shopShown;
    };
    for (const Case& c : std::vector<Case>{
             {false, true, true, 135, true}, {true, true, false, 167, false}, {false, false, true, 135, false}}) {
        SCOPED_TRACE(testing::Message() << "support " << c.support);
        support = c.support;
        tuning.ClanChestsEnabled = c.chests;
        tuning.ClanChestsPurchaseEnabled = c.purchase;
        overlay->Init(layer, nullptr, false);
        EXPECT_EQ(static_cast<int32_t>(overlay->CurrentAnchors()), c.anchors);
        EXPECT_EQ(overlay->m_clanChestShopButton->GameObject()->ActiveSelf(), c.shopShown);
        EXPECT_TRUE(overlay->ClanChatEnabled());
        overlay->End();
    }
}

TEST_F(ClanLobbyFrameTest, RequestFlagsKeepTheIndicatorAndTheErrorHandlingOut) {
    overlay->Init(layer, nullptr, false);
    ASSERT_EQ(http->listeners.size(), 1u);
    // Refers to an element of the service's vector, so it must not be used after End, which
    // removes that element.
    const auto& listener = http->listeners.front();
    Online::DetailedErrorResponse error;
    error.errorCode = Online::ErrorCode::Conflict;

    listener->OnRequestStarted("a", HttpRequestHandleFlags::IgnoreUi);
    listener->OnRequestEnded("a", error, HttpRequestHandleFlags::IgnoreUi);
    // Has to be checked before request "b", which plays the tween and would make the indicator
    // count as touched.
    EXPECT_FALSE(IndicatorTouched()) << "an IgnoreUi request leaves the indicator alone";
    EXPECT_EQ(steps, std::vector<std::string>{"error Conflict"});

    listener->OnRequestStarted("b", HttpRequestHandleFlags::IgnoreError);
    // IgnoreError silences the error handling alone; the indicator still plays forward at the
    // start and in reverse at the end.
    EXPECT_EQ(Indicator(), Engine::TweenDirection::Forward);
    listener->OnRequestEnded("b", error, HttpRequestHandleFlags::IgnoreError);
    EXPECT_EQ(Indicator(), Engine::TweenDirection::Reverse);
    EXPECT_EQ(steps, std::vector<std::string>{"error Conflict"}) << "an IgnoreError failure is not handled";

    listener->OnRequestEnded("c", std::nullopt, HttpRequestHandleFlags::Default);
    EXPECT_EQ(steps.size(), 1u) << "a success reaches no error handling";
    overlay->End();
    EXPECT_TRUE(http->listeners.empty());
}

TEST_F(ClanLobbyFrameTest, TheChestShopOpensOnlyWithExactlyThreeProductsAndWaitsUntilItIsGone) {
    overlay->Init(layer, nullptr, false);
    // A wrong count and a missing count take the same path: the maintenance notice appears and the
    // operation finishes without opening the shop.
    for (const std::optional<size_t> count : {std::optional<size_t>{2}, std::optional<size_t>{}}) {
        steps.clear();
        products = count;
        std::shared_ptr<UI::UIOperation> op = overlay->OnClanChestShopPressed();
        loop.RunFrames(2, kFrame);
        EXPECT_TRUE(op->HasFinished());
        EXPECT_EQ(steps, (std::vector<std::string>{"products", "maintenance"}));
    }
    steps.clear();
    products = 3;
    std::shared_ptr<UI::UIOperation> op = overlay->OnClanChestShopPressed();
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"products", "chest shop"}));
    EXPECT_FALSE(op->HasFinished()) << "the shop is still open";
    Engine::Object::Destroy(shopPopup);
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(op->HasFinished());
    overlay->End();
}

TEST_F(ClanLobbyFrameTest, TheAutoPopupRunsOnTheFirstVisitAndThenOnlyOnceTheStoredDateHasPassed) {
    overlay->Init(layer, nullptr, false);
    // Plays one lobby visit, using the handler merely as the host for the coroutine, and closes
    // the shop if it opened.
    auto visit = [this] {
        steps.clear();
        handler->StartCoroutine(overlay->AutoPopupClanChestShop());
        loop.RunFrames(3, kFrame);
        if (shopPopup) Engine::Object::Destroy(shopPopup);
        // The raw pointer would dangle after the destroy, and a visit that opens no shop would
        // destroy the same object again.
        shopPopup = nullptr;
        // Gives the coroutine time to notice that the shop is gone and to finish before the next
        // visit.
        loop.RunFrames(2, kFrame);
    };
    visit();
    EXPECT_EQ(steps, (std::vector<std::string>{"store date", "products", "chest shop"}))
        << "the next date is stored before the shop opens";
    // The first visit is at 10:00 on 2 January, so the stored date is 1440 minutes later, 10:00 on
    // 3 January.
    EXPECT_EQ(Runtime::DateTime::FromBinary(Social::ReadAutoPopupDate(prefs["ClanChestAutoPopupDate"])),
              now.AddMinutes(1440));
    EXPECT_FALSE(LayerBlocked());

    // Brings the clock to 09:59 on 3 January, one minute short of the stored date.
    now = now.AddMinutes(1439);
    visit();
    EXPECT_TRUE(steps.empty()) << "not again before the interval passed";

    // Brings the clock to 10:01, one minute past the stored date.
    now = now.AddMinutes(2);
    visit();
    EXPECT_EQ(steps.front(), "store date");

    // The last value begins with digits, so a parser that accepted a numeric prefix would return
    // 12 instead of 0.
    for (const char* garbled : {"", "soon", "12abc"}) {
        SCOPED_TRACE(garbled);
        EXPECT_EQ(Social::ReadAutoPopupDate(garbled), 0);
        // The clock stands still here and each visit stores a date a day ahead, so without this
        // overwrite the popup would not be due again.
        prefs["ClanChestAutoPopupDate"] = garbled;
        visit();
        EXPECT_EQ(steps.front(), "store date") << "an unreadable date counts as none";
    }
    overlay->End();
}

}  // namespace
}  // namespace Brask::Tezra::SocialTests
