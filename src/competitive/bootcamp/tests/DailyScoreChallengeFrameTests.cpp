/*
 * Drives the frame around the daily score challenge screens: the handler that switches screens,
 * the overlay with its buttons and connecting indicator, and the back button. The fixture builds
 * these objects from fakes, and Start() runs the handler's setup, after which a test advances
 * frames until a switch is done. Effects end up in two lists, one for what the advisor was told
 * and one for the other steps, so order can be checked. Screens come from templates whose clones
 * record their calls and the context they received. The first few tests need no scene and check
 * the services taken from the global locator instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/consent/PlayerSupport.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeLobby.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Panel.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/tasks/Task.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/InfoBarFakes.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

using Online::HttpRequestHandleFlags;

// A screen that records its calls and keeps the context it was given.
class FrameTestScreen final : public GUIDailyScoreChallengeScreenBase {
public:
    // Keeps the context twice: given is what the caller passed and may be null, received is what
    // the base class stored after its own Init. The copy has to be taken before the pointer is
    // moved on.
    void Init(std::shared_ptr<DailyScoreChallengeBaseContext> baseContext,
              std::shared_ptr<IScoreTournamentController> controller,
              std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> bar) override {
        calls.push_back("init");
        given = baseContext;
        GUIDailyScoreChallengeScreenBase::Init(std::move(baseContext), std::move(controller), std::move(bar));
        received = m_baseContext;
    }
    void Show() override {
        calls.push_back("show");
        GUIDailyScoreChallengeScreenBase::Show();
    }
    void Exit() override {
        calls.push_back("exit");
        // A switch destroys the old screen together with its calls list, so a test that wants to
        // see the exit afterwards supplies a log that outlives the screen.
        if (log) log->push_back("exit " + GameObject()->Name());
        GUIDailyScoreChallengeScreenBase::Exit();
    }
    std::vector<std::string> calls;
    std::vector<std::string>* log = nullptr;
    std::shared_ptr<DailyScoreChallengeBaseContext> given;
    std::shared_ptr<DailyScoreChallengeBaseContext> received;
};

// Records only the plain updates; the animated one completes at once and leaves no trace, so an
// unexpected animation would show as a missing update.
class FrameTestBar final : public UI::Components::IAnimatedInventoryBarPresenter {
public:
    void Show(bool, UI::DependencyOwner) override {}
    void Hide(bool, UI::DependencyOwner) override {}
    bool IsShown() const override { return true; }
    void Update(int32_t amount) override { updates.push_back(amount); }
    Runtime::Task<> UpdateWithAnimationAsync(int32_t, int32_t, Engine::Vector3) override {
        return Runtime::CompletedTask();
    }
    std::vector<int32_t> updates;
};

class FrameTestCoins final : public Player::BackendPlayers::IReadOnlyEagleCoinsRepository {
public:
    int32_t GetEagleCoins() const override { return 77; }
};

// Sends nothing. It holds the registered listeners so that a test can call them directly and can
// see from the list whether a listener was removed again.
class FrameTestHttp final : public Online::IHttpService {
public:
    void AddHttpListener(std::shared_ptr<Online::IHttpServiceListener> listener) override {
        listeners.push_back(std::move(listener));
    }
    void RemoveHttpListener(const std::shared_ptr<Online::IHttpServiceListener>& listener) override {
        std::erase(listeners, listener);
    }
    void Send(Online::RestRequest, std::shared_ptr<Online::IWebResponseSink>) override {}
    std::vector<std::shared_ptr<Online::IHttpServiceListener>> listeners;
};

// Both steps are recorded in one go, with no suspension between them. The result tells the handler
// whether the shop may open.
Runtime::Task<bool> FrameTestFetch(std::vector<std::string>* steps, bool succeeds) {
    steps->push_back("grant unclaimed");
    steps->push_back("fetch shop");
    co_return succeeds;
}

class FrameTestInfoPopups final : public Social::IMoreInfoPopups {
public:
    using Social::IMoreInfoPopups::ShowAsync;
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request) override {
        shown.push_back(request);
        return Runtime::CompletedTask();
    }
    std::vector<Social::MoreInfoPopupRequest> shown;
};

TEST(DailyScoreChallengeFrame, TheEventInformationIsTheLocatedInfoPopupOfTheDailyScoreEvent) {
    auto popups = std::make_shared<FrameTestInfoPopups>();
    ::ServiceLocator<Social::IMoreInfoPopups>::SetService(popups);
    GUIDailyScoreChallengeScreenHandler::Services services =
        GUIDailyScoreChallengeScreenHandler::Services::FromServiceLocator();
    if (services.ShowEventInformation) services.ShowEventInformation();
    ::ServiceLocator<Social::IMoreInfoPopups>::SetService(nullptr);
    // The locator is global and a failed ASSERT leaves the test at once, so the service is
    // unregistered before the first check.
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].Type, Social::InfoPopupType::DailyScoreEvent);
    EXPECT_EQ(popups->shown[0].HeaderKey, "Clan-Event-Information-Header");
}

// StartSession hands out the same operation each time, which lets a test check by identity that
// the press returns the session itself. IsEnabled reads the flag at the time of the call.
struct FrameTestSupport final : Analytics::IPlayerSupportHandler {
    std::shared_ptr<UI::UIOperation> StartSession() override {
        ++sessions;
        return session;
    }
    std::shared_ptr<UI::UIOperation> ShowArticle(const std::string&) override { return nullptr; }
    bool IsDeviceSupported() override { return true; }
    bool IsEnabled() override { return enabled; }
    void Initialize() override {}
    std::shared_ptr<UI::UIOperation> session = std::make_shared<UI::AsyncOperation>();
    bool enabled = false;
    int sessions = 0;
};

TEST(DailyScoreChallengeFrame, TheReportButtonAndTheLobbyLayoutAskTheLocatedPlayerSupport) {
    // With no support handler registered both callbacks stay empty, so callers must test them
    // before a call.
    EXPECT_FALSE(GUIDailyScoreChallengeOverlayHandler::Services::FromServiceLocator().StartSupportSession);
    EXPECT_FALSE(GUIDailyScoreChallengeLobby::Services::FromServiceLocator().Flow.PlayerSupportEnabled);

    auto support = std::make_shared<FrameTestSupport>();
    ::ServiceLocator<Analytics::IPlayerSupportHandler>::SetService(support);
    // The handler is looked up while the services are collected. The two callbacks still reach it
    // below, after the locator has been emptied.
    auto report = GUIDailyScoreChallengeOverlayHandler::Services::FromServiceLocator().StartSupportSession;
    auto enabled = GUIDailyScoreChallengeLobby::Services::FromServiceLocator().Flow.PlayerSupportEnabled;
    ::ServiceLocator<Analytics::IPlayerSupportHandler>::SetService(nullptr);
    ASSERT_TRUE(report && enabled);
    EXPECT_EQ(report(), support->session) << "the press waits for the support session";
    EXPECT_EQ(support->sessions, 1);
    // The flag is changed after the callback was taken, so a value cached at lookup would fail one
    // of the two rounds.
    for (bool on : {false, true}) {
        support->enabled = on;
        EXPECT_EQ(enabled(), on);
    }
}

// Wires a real handler, overlay and back button to one coordinator, layer and event bus. Members
// with initialisers are ready before the constructor body runs, so it can use them although they
// are declared further down. Services read their flags through this, which lets a test change them
// after setup.
class DailyScoreChallengeFrameTest : public EngineTests::EngineTest {
protected:
    DailyScoreChallengeFrameTest() {
        handlerObject = Make("Handler");
        handler = handlerObject->AddComponent<GUIDailyScoreChallengeScreenHandler>();
        overlay = MakeWith<GUIDailyScoreChallengeOverlayHandler>("Overlay");
        connecting = Make("Connecting");
        auto* connectingScale = connecting->AddComponent<Engine::ScaleTween>();
        connectingScale->SetDuration(0.1f);
        // The tween starts disabled so that Enabled() later tells whether a request has started
        // the indicator.
        connectingScale->SetEnabled(false);
        overlay->m_connectingTween = connecting->AddComponent<Engine::PlayTween>();
        vignette = Make("Vignette");
        vignette->SetActive(false);
        overlay->m_highlightVignette = vignette;
        overlay->m_shopButtonPanel = MakeWith<Engine::Widgets::Panel>("ShopButton");
        overlay->m_highlightRenderQueue = 3700;
        // The services are filled by position: HTTP, advisor speech, advisor hide, support
        // session. A reordered struct would break this line, or swap callbacks of the same type.
        overlay->SetServices({http, [this](const std::string& key) { advisor.push_back("say " + key); },
                              [this] { advisor.push_back("hide"); },
                              [this] {
                                  steps.push_back("report");
                                  return std::make_shared<UI::FinishedOperation>();
                              }});
        for (Engine::Ref<UI::AnimatedButton>* button :
             {&overlay->m_infoButton, &overlay->m_reportButton, &overlay->m_infoWithoutReportButton})
            *button = MakeWith<UI::AnimatedButton>("OverlayButton");
        handler->m_overlayHandler = overlay;
        back = MakeWith<GUIDailyScoreChallengeBackButton>("Back");
        GUIDailyScoreChallengeBackButton::Services backServices;
        backServices.Events = bus;
        backServices.Coordinator = coordinator;
        backServices.AdvisorHide = [this] { advisor.push_back("hide"); };
        backServices.IsAnyPopupOpen = [this] { return popupOpen; };
        backServices.StartMeasure = [this](const std::string& name) { steps.push_back("measure " + name); };
        back->SetServices(std::move(backServices));
        overlay->m_backButton = back;
        // Turns a requested game state into a step with its number, which is how the tests see
        // that the bootcamp is being left.
        bus->RegisterHandler<::GameStateChangeEventArgs>([this](const ::GameStateChangeEventArgs& change) {
            steps.push_back("state " + std::to_string(static_cast<int>(change.RequestedState())));
        });
        handler->m_screenParent = Make("Screens")->Transform();
        handler->m_backgroundContainer = Make("Background")->Transform();
        // The template's name is the screen's name and also its key in the map, so the handler
        // finds the template by the name it asks for.
        for (const char* name : {"GUIDailyScoreChallengeLobby", "GUIDailyScoreChallengeShopScreen"}) {
            Engine::GameObject* screenTemplate = Make(name);
            screenTemplate->AddComponent<FrameTestScreen>();
            templates[name] = screenTemplate;
        }
        GUIDailyScoreChallengeScreenHandler::Services services;
        // The request is logged before the lookup, so names without a template, such as the
        // generic background, still appear in loaded while the handler gets null.
        services.LoadTemplate = [this](const std::string& name) -> Engine::GameObject* {
            loaded.push_back(name);
            auto found = templates.find(name);
            return found == templates.end() ? nullptr : found->second;
        };
        services.Coordinator = coordinator;
        // shopFetchSucceeds is read when the fetch runs, so a test may set it any time before
        // Start().
        services.FetchShopProducts = [this] { return FrameTestFetch(&steps, shopFetchSucceeds); };
        services.ShowEventInformation = [this] { steps.push_back("event information"); };
        handler->SetServices(std::move(services));
        coordinator->PushLayer(layer);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    // The locator outlives the test, so the coordinator is taken out again and cannot leak into
    // the next one.
    ~DailyScoreChallengeFrameTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Init must come before Begin, and the setup task is kept so that a test can ask when it
    // finished. No frame has run when this returns.
    void Start(Competitive::ScoreTournamentStartScreenType start) {
        auto info = std::make_shared<Competitive::DailyScoreChallengeStateInfo>(nullptr, start);
        handler->Init(layer, nullptr, info, bar, std::make_shared<FrameTestCoins>());
        handler->Begin();
        setup = handler->SetupLobbyAsync();
    }

    // Gives null both when no screen is open and when the open one is not a recording screen.
    FrameTestScreen* Current() const { return dynamic_cast<FrameTestScreen*>(handler->CurrentScreen()); }
    // Asks the coordinator rather than the handler, so it reports a block from whichever operation
    // holds the layer.
    bool LayerBlocked() const { return !coordinator->IsInteractionAllowed(layer.get()); }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer =
        std::make_shared<UI::UIInteractionLayer>("DailyScoreChallengeLobby");
    std::shared_ptr<FrameTestHttp> http = std::make_shared<FrameTestHttp>();
    std::shared_ptr<FrameTestBar> bar = std::make_shared<FrameTestBar>();
    Engine::GameObject* handlerObject = nullptr;
    GUIDailyScoreChallengeScreenHandler* handler = nullptr;
    GUIDailyScoreChallengeOverlayHandler* overlay = nullptr;
    GUIDailyScoreChallengeBackButton* back = nullptr;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    bool popupOpen = false;
    Engine::GameObject* connecting = nullptr;
    Engine::GameObject* vignette = nullptr;
    std::map<std::string, Engine::GameObject*> templates;
    std::vector<std::string> loaded;
    std::vector<std::string> steps;
    std::vector<std::string> advisor;
    bool shopFetchSucceeds = true;
    Runtime::Task<void> setup;
};

// The setup waits for the fetch and for the shop's switch here, so frames must run before it is
// complete. The lobby start behaves differently and completes without them.
TEST_F(DailyScoreChallengeFrameTest, AStoreStartGrantsUnclaimedItemsThenOpensTheShopWithTheLongerOpening) {
    Start(Competitive::ScoreTournamentStartScreenType::Store);
    EXPECT_EQ(loaded.front(), "DailyScoreChallengeGenericBackground");
    loop.RunFrames(5, kFrame);
    ASSERT_TRUE(setup.IsCompleted());
    EXPECT_EQ(steps, (std::vector<std::string>{"grant unclaimed", "fetch shop"}));
    ASSERT_EQ(handler->CurrentType(), DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen);
    ASSERT_NE(Current(), nullptr);
    // The cast succeeds only for the shop's own context type, which carries the longer opening;
    // the switch from the lobby further down passes a context without it.
    auto shopContext = std::dynamic_pointer_cast<DailyScoreChallengeShopInitContext>(Current()->given);
    ASSERT_NE(shopContext, nullptr);
    EXPECT_TRUE(shopContext->UseLongerOpening);
    EXPECT_EQ(Current()->calls, (std::vector<std::string>{"init", "show"}));
    EXPECT_EQ(bar->updates, std::vector<int32_t>{77}) << "the coin bar is set before the screen opens";

    // The two steps from the fetch are already in the list, so a count that stays at two means the
    // press did nothing.
    overlay->OnInfoPressed();
    EXPECT_EQ(steps.size(), 2u) << "the shop's context carries no info callback";
}

// A false result still ends the setup normally: no exception, no screen, and no type recorded as
// current.
TEST_F(DailyScoreChallengeFrameTest, AFailedShopFetchOpensNothingAndTheBackButtonLeadsToTheStartScreen) {
    shopFetchSucceeds = false;
    Start(Competitive::ScoreTournamentStartScreenType::Store);
    loop.RunFrames(5, kFrame);
    EXPECT_TRUE(setup.IsCompleted());
    EXPECT_FALSE(handler->CurrentType().has_value());
    EXPECT_EQ(handler->CurrentScreen(), nullptr);
    EXPECT_FALSE(back->BackTarget().has_value());
}

TEST_F(DailyScoreChallengeFrameTest, TheLobbyOpensFirstWithoutAnExitAndLaterSwitchesReplaceIt) {
    Start(Competitive::ScoreTournamentStartScreenType::Lobby);
    EXPECT_TRUE(setup.IsCompleted()) << "the lobby's switch is not awaited";
    EXPECT_TRUE(LayerBlocked()) << "the switch blocks the bootcamp's layer";
    loop.RunFrames(5, kFrame);
    EXPECT_FALSE(LayerBlocked());
    FrameTestScreen* lobby = Current();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(handler->CurrentType(), DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby);
    // Exactly these two calls, in this order: a second Init or an early Show would change the
    // list.
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"init", "show"})) << "the first switch has no exit step";
    ASSERT_NE(std::dynamic_pointer_cast<DailyScoreChallengeLobbyInitContext>(lobby->given), nullptr);
    EXPECT_TRUE(steps.empty());

    // The lobby's info callback reaches the overlay's info buttons; the report button its own handler.
    for (Engine::Ref<UI::AnimatedButton> GUIDailyScoreChallengeOverlayHandler::*button :
         {&GUIDailyScoreChallengeOverlayHandler::m_infoButton,
          &GUIDailyScoreChallengeOverlayHandler::m_infoWithoutReportButton}) {
        (overlay->*button)->PerformClick();
        // Cleared after each button, so each press has to produce the step on its own. Both info
        // buttons lead to the same callback.
        EXPECT_EQ(steps, std::vector<std::string>{"event information"});
        steps.clear();
    }
    overlay->m_reportButton->PerformClick();
    EXPECT_EQ(steps, std::vector<std::string>{"report"});
    steps.clear();

    // A switch with no context still reaches the screen filled; the highlight goes with the old screen.
    overlay->Highlight(DailyScoreChallengeAnchor::Info);
    EXPECT_TRUE(vignette->ActiveSelf());
    EXPECT_TRUE(advisor.empty()) << "only the shop anchor makes the advisor speak";
    std::vector<std::string> log;
    lobby->log = &log;
    // Goes through the context the screen stored, which is the way a real screen asks for a
    // switch. The null context is deliberate.
    auto switching =
        lobby->received->SwitchScreen(DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen, nullptr);
    EXPECT_FALSE(switching->HasFinished());
    EXPECT_TRUE(LayerBlocked());
    loop.RunFrames(6, kFrame);
    EXPECT_TRUE(switching->HasFinished());
    // The name carries the (Clone) suffix because the handler shows an instance and leaves the
    // template untouched. One entry means the old screen was exited once.
    EXPECT_EQ(log, std::vector<std::string>{"exit GUIDailyScoreChallengeLobby(Clone)"});
    EXPECT_FALSE(vignette->ActiveSelf());
    // The advisor had not spoken, yet it is told to hide, since it is the visible vignette that
    // triggers this.
    EXPECT_EQ(advisor, std::vector<std::string>{"hide"});
    FrameTestScreen* shop = Current();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GameObject()->Name(), "GUIDailyScoreChallengeShopScreen(Clone)");
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"init", "show"}));
    EXPECT_EQ(handler->CurrentType(), DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen);
    const auto& context = shop->given;
    ASSERT_NE(context, nullptr) << "a switch without a context hands the screen a new one";
    // The new context is the plain base type. It has the hooks filled in but none of the shop's
    // extras.
    EXPECT_EQ(std::dynamic_pointer_cast<DailyScoreChallengeShopInitContext>(context), nullptr);
    EXPECT_TRUE(static_cast<bool>(context->SwitchScreen));
    EXPECT_EQ(context->Layer, layer);
    EXPECT_TRUE(static_cast<bool>(context->SetCustomOverlay));
    EXPECT_EQ(context->OverlayHandler.Get(), overlay);
    EXPECT_EQ(handler->m_screenParent->ChildCount(), 1) << "the lobby was destroyed";

    // The context's hooks reach the overlay.
    context->SetCustomOverlay(DailyScoreChallengeAnchor::BackButton | DailyScoreChallengeAnchor::Shop);
    // The new set replaces the old one: BackButton and Shop were passed, so Info is off although
    // the lobby had offered it.
    EXPECT_TRUE(HasFlag(overlay->CurrentAnchors(), DailyScoreChallengeAnchor::Shop));
    EXPECT_FALSE(HasFlag(overlay->CurrentAnchors(), DailyScoreChallengeAnchor::Info));
    context->OverrideBackButton(DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby, nullptr);
    EXPECT_EQ(back->BackTarget(), DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby);
    // Leaving the screen clears the anchors, so a custom overlay does not carry over to the next
    // screen.
    shop->Exit();
    EXPECT_EQ(overlay->CurrentAnchors(), DailyScoreChallengeAnchor::None);
}

// The enter tween lasts 0.5 s. After 10 frames (0.2 s) a played enter has not shown yet, after 30
// frames (0.6 s) it has. The instant one shows inside Init and must still count one Show at the
// end, so the tween's finish may not trigger a second.
TEST_F(DailyScoreChallengeFrameTest, AnInstantEnterShowsInTheFrameOfInitAndAPlayedOneAfterItsLongestTween) {
    for (const bool instant : {true, false}) {
        SCOPED_TRACE(instant);
        FrameTestScreen* screen = MakeWith<FrameTestScreen>("Screen");
        screen->m_playTween = screen->GameObject()->AddComponent<Engine::PlayTween>();
        auto* enter = screen->GameObject()->AddComponent<Engine::ScaleTween>();
        enter->SetTweenGroup(405);
        enter->SetDuration(0.5f);
        enter->SetEnabled(false);
        auto context = std::make_shared<DailyScoreChallengeBaseContext>();
        context->InstantEnterTween = instant;
        context->OverrideEnterTweenGroup = 405;
        context->OverrideExitTweenGroup = 406;
        // Starts at the lobby rather than empty, otherwise a call that sets the empty target could
        // not be told from no call.
        std::optional<DailyScoreChallengeScreenType> back = DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby;
        int backCalls = 0;
        context->OverrideBackButton = [&](std::optional<DailyScoreChallengeScreenType> target,
                                          std::shared_ptr<DailyScoreChallengeBaseContext>) {
            back = target;
            ++backCalls;
        };
        screen->Init(context, nullptr, nullptr);
        EXPECT_EQ(backCalls, 1);
        EXPECT_FALSE(back.has_value()) << "Init points the back button at the start screen";
        EXPECT_EQ(screen->EnterGroup, 405);
        EXPECT_EQ(screen->ExitGroup, 406);
        EXPECT_EQ(screen->ShowCount(), instant ? 1 : 0);
        loop.RunFrames(10, kFrame);  // 0.2 s
        EXPECT_EQ(screen->ShowCount(), instant ? 1 : 0);
        loop.RunFrames(20, kFrame);  // 0.6 s
        EXPECT_EQ(screen->ShowCount(), 1);
    }
    FrameTestScreen* plain = MakeWith<FrameTestScreen>("Plain");
    // These are the groups used when no context overrides them; 405 and 406 above come from the
    // context.
    EXPECT_EQ(plain->EnterGroup, 400);
    EXPECT_EQ(plain->ExitGroup, 401);
    plain->Init(nullptr, nullptr, nullptr);
    EXPECT_EQ(plain->ShowCount(), 1) << "without a play-tween the screen shows at once";
    ASSERT_NE(plain->received, nullptr) << "a null context becomes an empty one";
}

// The tween's direction tells the state: forward while connecting shows, reverse once it is being
// hidden. Init registers the overlay as a listener and End removes it.
TEST_F(DailyScoreChallengeFrameTest, TheConnectingIndicatorFollowsRequestsExceptThoseThatIgnoreTheUi) {
    overlay->Init(layer, nullptr);
    ASSERT_EQ(http->listeners.size(), 1u);
    auto* indicator = connecting->GetComponent<Engine::ScaleTween>();
    // This refers into the listener list itself, so it must not be used after End() has emptied
    // that list.
    const auto& listener = http->listeners.front();

    listener->OnRequestStarted("a", HttpRequestHandleFlags::IgnoreUi);
    EXPECT_FALSE(indicator->Enabled()) << "an IgnoreUi request leaves the indicator alone";
    listener->OnRequestStarted("a", HttpRequestHandleFlags::Default);
    EXPECT_TRUE(indicator->Enabled());
    EXPECT_EQ(indicator->Direction(), Engine::TweenDirection::Forward);
    // IgnoreError alone does not keep a request from the indicator. The end of the same request
    // carries IgnoreUi as well, so it is skipped and the direction stays forward.
    listener->OnRequestStarted("b", HttpRequestHandleFlags::IgnoreError);
    listener->OnRequestEnded("b", std::nullopt, HttpRequestHandleFlags::IgnoreError | HttpRequestHandleFlags::IgnoreUi);
    EXPECT_EQ(indicator->Direction(), Engine::TweenDirection::Forward);
    listener->OnRequestEnded("a", std::nullopt, HttpRequestHandleFlags::Default);
    // Two starts reached the indicator and only this one end did, yet it reverses at once: it does
    // not wait for as many ends as starts.
    EXPECT_EQ(indicator->Direction(), Engine::TweenDirection::Reverse) << "the first end hides it";

    // The overlay must unregister itself, or the HTTP service would keep calling it after the
    // screen is closed.
    overlay->End();
    EXPECT_TRUE(http->listeners.empty());
}

TEST_F(DailyScoreChallengeFrameTest, TheShopHighlightLiftsTheShopButtonAndTheAdvisorSpeaks) {
    overlay->Init(layer, nullptr);
    overlay->Highlight(DailyScoreChallengeAnchor::Shop);
    EXPECT_TRUE(vignette->ActiveSelf());
    // The explicit queue value comes from the overlay's m_highlightRenderQueue. The mode has to be
    // explicit too, since the panel's own ordering would otherwise decide.
    EXPECT_EQ(overlay->m_shopButtonPanel->StartingRenderQueue(), 3700);
    EXPECT_EQ(overlay->m_shopButtonPanel->GetRenderQueue(), Engine::Widgets::RenderQueueMode::Explicit);
    EXPECT_EQ(advisor, std::vector<std::string>{"say Daily-Score-Challenge-Shop-Now-Open"});
    // The first call hides the vignette and the advisor. The second finds the vignette already off
    // and does nothing, so "hide" appears once.
    overlay->CallbackSwitchScreenStarted();
    overlay->CallbackSwitchScreenStarted();
    EXPECT_FALSE(vignette->ActiveSelf());
    EXPECT_EQ(advisor, (std::vector<std::string>{"say Daily-Score-Challenge-Shop-Now-Open", "hide"}))
        << "the advisor is hidden once, while the vignette showed";
}

// Follows the target through its life: empty after the lobby opens, the lobby once the shop sets
// it, and empty again when the lobby's Init runs on the way back. The second press therefore
// leaves.
TEST_F(DailyScoreChallengeFrameTest, TheBackButtonReturnsToItsTargetOnceThenLeavesForTheStartScreen) {
    Start(Competitive::ScoreTournamentStartScreenType::Lobby);
    loop.RunFrames(5, kFrame);
    FrameTestScreen* lobby = Current();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(back->BackTarget().has_value()) << "a screen's Init points the button at the start screen";
    lobby->received->SwitchScreen(DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen, nullptr);
    loop.RunFrames(6, kFrame);
    // The shop names the lobby as its way back, as a screen that opens another one does.
    Current()->received->OverrideBackButton(DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby, nullptr);
    advisor.clear();

    std::shared_ptr<UI::UIOperation> returning = back->OnPressed();
    EXPECT_EQ(advisor, std::vector<std::string>{"hide"});
    // A caller that waits for the press thus waits until the lobby has opened.
    EXPECT_FALSE(returning->HasFinished()) << "the switch's own operation";
    loop.RunFrames(6, kFrame);
    EXPECT_TRUE(returning->HasFinished());
    EXPECT_EQ(handler->CurrentType(), DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby);
    // Going back to a screen neither starts a measurement nor requests a game state; only leaving
    // does.
    EXPECT_TRUE(steps.empty());

    std::shared_ptr<UI::UIOperation> leaving = back->OnPressed();
    // Leaving sends the state change during the press, so there is no operation left to wait for.
    // The measurement starts before the state is requested and so covers the whole change.
    EXPECT_TRUE(leaving->HasFinished());
    EXPECT_EQ(steps, (std::vector<std::string>{"measure DailyScoreChallengeLobby", "state 7"}));
}

// Both buttons listen for the same key on one bus, so the order in which they register decides who
// gets it. Were the shop button first, its fetch would be recorded before the back button could
// block the layer.
TEST_F(DailyScoreChallengeFrameTest, TheOverlayInitialisesItsShopButtonAfterTheBackButtonSoTheBackKeyGoesBack) {
    auto* shopButton = MakeWith<GUIDailyScoreChallengeShopButton>("ShopButtonComponent");
    // The button has to hang under the shop panel before Start() runs, because the overlay
    // initialises the one it finds there; the test does not call Init itself.
    shopButton->GameObject()->Transform()->SetParent(overlay->m_shopButtonPanel->GameObject()->Transform());
    GUIDailyScoreChallengeShopButton::Services shopServices;
    shopServices.Events = bus;
    shopServices.Coordinator = coordinator;
    shopServices.IsAnyPopupOpen = [this] { return popupOpen; };
    // Answers false so that the press leaves a step but opens no shop, which keeps the test about
    // who received the key.
    shopServices.FetchShopProducts = [this]() -> Runtime::Task<bool> {
        steps.push_back("shop button fetch");
        return Runtime::FromResult(false);
    };
    shopButton->SetServices(std::move(shopServices));
    Start(Competitive::ScoreTournamentStartScreenType::Lobby);
    loop.RunFrames(5, kFrame);
    // The back button now leads to the shop, a switch that keeps the layer busy for a while.
    back->OverrideBack(DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen, nullptr);
    // Removes what the start recorded, so a step seen from here on comes from the key.
    steps.clear();

    bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_TRUE(LayerBlocked()) << "the back button's switch";
    EXPECT_TRUE(steps.empty()) << "the shop button left the key to the back button";
    loop.RunFrames(6, kFrame);
    EXPECT_EQ(handler->CurrentType(), DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen);

    // With the back button blocked the key reaches the shop button the overlay initialised.
    back->BlockAndroidBackButton = true;
    bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    // The shop button's fetch is given two frames to run before the steps are read.
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(steps, std::vector<std::string>{"shop button fetch"});
}

TEST_F(DailyScoreChallengeFrameTest, TheBackKeyIsIgnoredWhileBlockedOrUnderAPopup) {
    Start(Competitive::ScoreTournamentStartScreenType::Lobby);
    loop.RunFrames(5, kFrame);
    struct Case {
        bool blocked, popup;
        size_t leaves;
    };
    // The blocked cases come first, since the last one really leaves for the start screen. Each of
    // the two blocks must be enough alone.
    for (const Case& c : {Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 1}}) {
        steps.clear();
        back->BlockAndroidBackButton = c.blocked;
        popupOpen = c.popup;
        bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        // Counts only the state change, so the measurement recorded along with it does not matter.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "state 7"), static_cast<long>(c.leaves));
    }
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

// Records the profile requests; each popup stays until `closing` ends.
class OwnProfiles final : public PlayerProfile::IPlayerProfilePopupLauncher {
public:
    std::vector<PlayerProfile::PlayerProfilePopupRequest> requests;
    Runtime::TaskCompletionSource<void> closing;
    // The returned task stays open until the test ends closing, which lets it look at the overlay
    // while the profile is showing. All requests of one instance share that single source.
    Runtime::Task<void> ShowPlayerProfilePopup(PlayerProfile::PlayerProfilePopupRequest request) override {
        requests.push_back(std::move(request));
        return closing.Task();
    }
};

// While the profile shows, the overlay gives up its hold on the gems bar, and OnExit restores it
// only if it had one. The round without a hold guards against a bar that the overlay would keep
// open without having asked for it before.
TEST_F(DailyScoreChallengeFrameTest, TheOwnProfileLetsAHeldGemsBarGoWhileItShowsAndTakesItBackOnExit) {
    for (bool held : {true, false}) {
        auto* gems = MakeWith<Profile::Testing::FakeGemsBar>("Gems");
        if (held) gems->AddDependency(overlay->GameObject(), false);
        // New in each round, because closing can be completed only once and the request count is
        // expected to be one.
        auto profiles = std::make_shared<OwnProfiles>();
        GUIDailyScoreChallengeOverlayHandler::OwnProfileServices services;
        services.Profiles = profiles;
        services.LocalPlayerId = [] { return std::string("me"); };
        services.GemsBar = [gems]() -> Profile::IGemsBarView* { return gems; };
        overlay->SetOwnProfileServices(std::move(services));

        std::shared_ptr<UI::UIOperation> press = overlay->OnPlayerProfilePressed();
        ASSERT_EQ(profiles->requests.size(), 1u) << held;
        EXPECT_EQ(profiles->requests[0].PlayerId, "me");
        EXPECT_EQ(profiles->requests[0].Origin, overlay->Transform());
        EXPECT_FALSE(gems->HasDependency(overlay->GameObject())) << held;
        EXPECT_FALSE(press->HasFinished()) << "the press lasts while the profile shows";
        ASSERT_TRUE(profiles->requests[0].OnExit);
        // Runs before the popup's task ends, so the bar returns on the exit callback and does not
        // wait for the press to finish.
        profiles->requests[0].OnExit();
        EXPECT_EQ(gems->HasDependency(overlay->GameObject()), held) << "only a bar it held is taken back";
        profiles->closing.SetResult();
        // The press is checked one frame after the task ends, which leaves the waiting operation
        // time to notice.
        loop.RunFrames(1, kFrame);
        EXPECT_TRUE(press->HasFinished()) << held;
    }
}

TEST_F(DailyScoreChallengeFrameTest, WithoutAProfilePopupTheOwnProfileIsLoggedAndFinished) {
    // The fixture sets no own-profile services. The error is announced up front, and the press
    // must still return a finished operation, since an open one would keep its caller waiting.
    TestSupport::ExpectLoggedErrors expected("No profile popup");
    EXPECT_TRUE(overlay->OnPlayerProfilePressed()->HasFinished());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
