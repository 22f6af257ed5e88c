/*
 * Exercises the news screens at three levels: the launcher that decides whether a popup opens, the
 * news and promo contents with their feed tabs, and the popup that hosts the contents. The
 * launcher tests use hand-written fakes gathered in Launch and need no frame loop. The others
 * build real game objects and step the loop by hand, because reporting, animation and removal take
 * effect over frames. Screen resolution and the service locator are global state, which the
 * fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Texture.h"
#include "engine/ui/Screen.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "platform_screens/news/BraskNews.h"
#include "platform_screens/news/NewsFeedPopup.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace {

namespace T = Brask::Tezra;
namespace N = T::PlatformScreens::News;
using T::Platform::NewsEntryPoint;

// Event bus that keeps the entry point of each news-shown event, in order of arrival, and delivers
// nothing: handlers are discarded and get an empty key.
class Bus final : public T::GameStates::IEventManager {
public:
    std::vector<NewsEntryPoint> shown;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // The event arrives untyped, so its type has to be checked before the cast. Comparing
        // addresses relies on TypeOf answering the same object for the same type.
        if (&type == &Runtime::TypeOf<T::Platform::NewsShownEventArgs>())
            shown.push_back(static_cast<const T::Platform::NewsShownEventArgs*>(event)->EntryPoint);
    }
    T::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return {}; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, T::GameStates::EventHandlerKey) override {}
};

class Prompt final : public T::Platform::IInternetRetryPrompt {
public:
    // Three outcomes: true is reachable, false is unreachable, and an empty value makes the check
    // itself fail.
    std::optional<bool> answer = true;
    int asked = 0;
    bool showedConnecting = false;
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool showConnectingPopup, bool, bool) override {
        ++asked;
        showedConnecting = showConnectingPopup;
        // The failure travels inside the returned task instead of being thrown from the call, so
        // it surfaces where the launcher takes the task's result.
        if (!answer) return Runtime::FromException<bool>(std::make_exception_ptr(std::runtime_error("no network")));
        return Runtime::FromResult(*answer);
    }
};

struct Said {
    std::string key;
    float seconds = 0;
    T::StartScreen::AdvisorSide side = T::StartScreen::AdvisorSide::Left;
    std::string character;
};

// Plays both the presenter and its factory, so lines spoken through whatever Create returns end up
// in one list. Text passed to ShowLocalized is not recorded.
class Advisor final : public T::StartScreen::IAdvisoryBirdPresenter,
                      public T::StartScreen::IAdvisoryBirdPresenterFactory {
public:
    std::vector<Said> said;
    void Show(const std::string& key, float seconds, T::StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3>) override {
        said.push_back({key, seconds, side, character});
    }
    void ShowLocalized(const std::string&, float, T::StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {}
    void Hide() override {}
    // Already complete, so code waiting for the bird to leave carries on without a frame loop.
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::shared_ptr<T::StartScreen::IAdvisoryBirdPresenter> Create() override {
        // Shares an empty owner and merely points at this object, so releasing the pointer never
        // deletes it. The Advisor must therefore outlive its users.
        return std::shared_ptr<T::StartScreen::IAdvisoryBirdPresenter>(std::shared_ptr<void>(), this);
    }
};

// One launcher run with its surroundings. Set `tweak` and `prompt` before Run, then read `popups`,
// `advisor` and the returned operation. The services capture `this` and point at the `advisor`
// member, so the object must stay in place while they are in use.
struct Launch {
    std::shared_ptr<T::Configuration::TweakDataConfiguration> tweak =
        std::make_shared<T::Configuration::TweakDataConfiguration>();
    std::shared_ptr<Prompt> prompt = std::make_shared<Prompt>();
    Advisor advisor;
    std::vector<std::pair<NewsEntryPoint, bool>> popups;
    std::function<void()> exitPopup;

    std::shared_ptr<T::UI::AsyncOperation> Run(NewsEntryPoint entryPoint) {
        N::BraskNewsLaunchServices services;
        services.TweakData = [this] { return tweak; };
        services.Internet = prompt;
        services.Advisor =
            std::shared_ptr<T::StartScreen::IAdvisoryBirdPresenterFactory>(std::shared_ptr<void>(), &advisor);
        services.ShowPopup = [this](NewsEntryPoint entry, bool promo, std::function<void()> onExited) {
            // No popup is opened: the request is noted and its exit callback kept, so a test can
            // decide when the popup closes.
            popups.emplace_back(entry, promo);
            exitPopup = std::move(onExited);
        };
        auto operation = std::make_shared<T::UI::AsyncOperation>();
        // The launcher is a temporary, gone when this statement ends, while `exitPopup` may be
        // called later. Finishing the operation must therefore not depend on the launcher object
        // still existing.
        N::BraskNewsPopupLauncher(std::move(services)).Launch(operation, entryPoint, nullptr);
        return operation;
    }
};

TEST(BraskNewsLauncher, NewsSwitchedOffSaysMaintenanceWithoutACheck) {
    Launch launch;
    launch.tweak->ShowNewsFeed = false;
    EXPECT_TRUE(launch.Run(NewsEntryPoint::MainMenuButton)->HasFinished());
    // The prompt would have answered true, so a count of zero shows that the switch is read before
    // the connection is checked.
    EXPECT_EQ(launch.prompt->asked, 0);
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(launch.advisor.said.size(), 1u);
    const Said& said = launch.advisor.said[0];
    EXPECT_EQ(said.key, "Clan-Server-Maintenance");
    EXPECT_FLOAT_EQ(said.seconds, 2.0f);
    EXPECT_EQ(said.side, T::StartScreen::AdvisorSide::Right);
    EXPECT_EQ(said.character, "DarEzid");
    EXPECT_TRUE(launch.popups.empty());
}

TEST(BraskNewsLauncher, EndsOnceWithoutAPopupUnlessReachableAndTheFeedIsNotUsed) {
    struct Case {
        std::optional<bool> reachable;
        bool useNewsFeed;
        bool popup;
    };
    // Columns are reachable, feed used, popup expected. The fourth row alone opens a popup: the
    // network is there and the feed is not used. The last row has a failing check, which must end
    // the operation as well.
    const Case cases[] = {{true, true, false},
                          {false, true, false},
                          {false, false, false},
                          {true, false, true},
                          {std::nullopt, false, false}};
    for (const Case& c : cases) {
        // Created just for the failing check, so the other rows run without an expected error.
        std::optional<TestSupport::ExpectLoggedErrors> failure;
        if (!c.reachable) failure.emplace("no network");
        EngineTests::LogCapture log;
        Launch launch;
        launch.tweak->UseNewsFeed = c.useNewsFeed;
        launch.prompt->answer = c.reachable;
        std::shared_ptr<T::UI::AsyncOperation> operation = launch.Run(NewsEntryPoint::Options);
        EXPECT_EQ(launch.prompt->asked, 1);
        EXPECT_TRUE(launch.prompt->showedConnecting);
        EXPECT_TRUE(launch.advisor.said.empty());
        EXPECT_EQ(launch.popups.size(), c.popup ? 1u : 0u);
        // With a popup the operation stays open until the popup exits; without one it has already
        // finished when Run returns.
        EXPECT_EQ(operation->HasFinished(), !c.popup);
        EXPECT_EQ(log.Contains(Engine::LogType::Error, "The news failed: no network"), !c.reachable);
        // Rows without a popup never received an exit callback, and calling an empty std::function
        // throws.
        if (!c.popup) continue;
        EXPECT_EQ(launch.popups[0], std::make_pair(NewsEntryPoint::Options, false));
        launch.exitPopup();
        EXPECT_TRUE(operation->HasFinished());
    }
}

// Starts each test in landscape, since portrait holds back the news report. The destructor
// restores the resolution and clears both services, so that nothing set by one test reaches the
// next.
class BraskNewsContentTest : public EngineTests::EngineTest {
protected:
    BraskNewsContentTest() { Engine::Screen::SetResolution(1920, 1080); }
    ~BraskNewsContentTest() override {
        Engine::Screen::SetResolution(1920, 1080);
        ::ServiceLocator<T::GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<T::UI::UICoordinator>::SetService(nullptr);
    }

    std::shared_ptr<Bus> bus = std::make_shared<Bus>();
    // Looks the bus up through the fixture when asked, so the factory depends on the fixture
    // staying alive.
    N::BraskNewsPanelFactory factory{[this] { return bus; }};
};

TEST_F(BraskNewsContentTest, OptionsRaisesTheTweenAndTheNewsIsReportedOnceInLandscape) {
    Engine::Transform* parent = Make("Options")->Transform();
    int closed = 0;
    auto panel = factory.Create(parent, NewsEntryPoint::Options, nullptr, [&closed] { ++closed; });
    auto contents = parent->GameObject()->GetComponentsInChildren<N::GUIBraskNewsContent>(true);
    ASSERT_EQ(contents.size(), 1u);
    N::GUIBraskNewsContent* content = contents[0];
    const Engine::Vector3 raised = content->centerScreenTweenTransform->LocalPosition();
    EXPECT_EQ(raised, Engine::Vector3(0.0f, 25.0f, 0.0f));
    // Several frames, so that a report repeated on every frame would show up as more than one
    // entry.
    for (int i = 0; i < 3; ++i) loop.Step(kFrame);
    EXPECT_EQ(bus->shown, std::vector<NewsEntryPoint>{NewsEntryPoint::Options});
    EXPECT_TRUE(content->CloseButtonPressed()->HasFinished());
    EXPECT_EQ(closed, 1);

    // The same content opened from the pause menu keeps its tween transform at the origin, against
    // 25 units up for the options screen.
    auto other = factory.Create(Make("Pause")->Transform(), NewsEntryPoint::PauseMenu, nullptr, nullptr);
    auto pause = Engine::GameObject::Find("Pause")->GetComponentsInChildren<N::GUIBraskNewsContent>(true);
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_EQ(pause[0]->centerScreenTweenTransform->LocalPosition(), Engine::Vector3());
    other->Remove(false);
    panel->Remove(true);
    loop.Step(kFrame);
}

TEST_F(BraskNewsContentTest, PortraitDelaysTheReportAndAnExitStopsItForGood) {
    // Set before the panel is created, so the content never sees a landscape frame until the test
    // turns the screen.
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Transform* parent = Make("Pause")->Transform();
    auto panel = factory.Create(parent, NewsEntryPoint::PauseMenu, nullptr, nullptr);
    for (int i = 0; i < 5; ++i) loop.Step(kFrame);
    EXPECT_TRUE(bus->shown.empty());
    // The report was held back, not lost: turning to landscape releases it within the next three
    // frames.
    Engine::Screen::SetResolution(1920, 1080);
    for (int i = 0; i < 3; ++i) loop.Step(kFrame);
    EXPECT_EQ(bus->shown, std::vector<NewsEntryPoint>{NewsEntryPoint::PauseMenu});

    Engine::Screen::SetResolution(1080, 1920);
    auto second = factory.Create(parent, NewsEntryPoint::Options, nullptr, nullptr);
    loop.Step(kFrame);
    // Removed while its report is still waiting. The second call checks that removing a panel
    // twice does no harm.
    second->Remove(false);
    second->Remove(false);
    Engine::Screen::SetResolution(1920, 1080);
    for (int i = 0; i < 3; ++i) loop.Step(kFrame);
    // The one entry is the first panel's. Had the removed panel still reported after the turn,
    // there would be two.
    EXPECT_EQ(bus->shown.size(), 1u);
    panel->Remove(false);
    // Removal needs a frame to complete before the contents disappear from the hierarchy.
    loop.Step(kFrame);
    EXPECT_TRUE(parent->GameObject()->GetComponentsInChildren<N::GUIBraskNewsContent>(true).empty());
}

TEST_F(BraskNewsContentTest, PromoShowsABlankBannerAndRecordsAPressOnlyBeforeItsExit) {
    Engine::Transform* parent = Make("Popup")->Transform();
    int closes = 0;
    auto onClose = [&closes]() -> std::shared_ptr<T::UI::UIOperation> {
        ++closes;
        // Returns no operation on purpose: CloseButtonPressed must still answer a finished one.
        return nullptr;
    };
    ::ServiceLocator<T::UI::UICoordinator>::SetService(std::make_shared<T::UI::UICoordinator>());
    auto layer = std::make_shared<T::UI::UIInteractionLayer>("News");
    N::GUIBraskPromoContent* promo =
        N::CreateBraskPromoContent(parent, NewsEntryPoint::MainMenuCrossPromo, layer, onClose);
    // The banner texture is present right after creation, before any frame has been stepped.
    std::shared_ptr<Engine::Texture2D> banner = promo->m_promoTexture->MainTexture();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(std::make_pair(banner->Width(), banner->Height()), std::make_pair(1920, 1200));
    EXPECT_EQ(promo->EntryPoint(), NewsEntryPoint::MainMenuCrossPromo);
    EXPECT_FALSE(promo->BannerClicked());
    EXPECT_TRUE(promo->OnPayOffGFXPressed()->HasFinished());
    EXPECT_TRUE(promo->BannerClicked());
    EXPECT_TRUE(promo->CloseButtonPressed()->HasFinished());
    EXPECT_EQ(closes, 1);

    N::GUIBraskPromoContent* late = N::CreateBraskPromoContent(parent, NewsEntryPoint::Unknown, layer, nullptr);
    int hidden = 0;
    late->Exit(false, [&hidden] { ++hidden; });
    // Exiting again must not call back: the first exit already did so, without waiting for a
    // frame, and the count stays at one.
    late->Exit(true, [&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    // A press after the exit still gets a finished operation, so its caller does not hang, but it
    // no longer counts as a click.
    EXPECT_TRUE(late->OnPayOffGFXPressed()->HasFinished());
    EXPECT_FALSE(late->BannerClicked());
    loop.Step(kFrame);
    // The exited content is gone after the frame. The first one remains, because its close button
    // called `onClose` and did not exit the content itself.
    EXPECT_EQ(parent->GameObject()->GetComponentsInChildren<N::GUIBraskPromoContent>(true).size(), 1u);
}

// Off and On switch on the "Active" and "Inactive" triggers.
constexpr const char* kTabController = R"({
  "parameters": [{"name": "Active", "type": "Trigger"}, {"name": "Inactive", "type": "Trigger"}],
  "clips": [{"name": "Still", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Off",
              "states": [{"name": "Off", "clip": "Still"}, {"name": "On", "clip": "Still"}],
              "transitions": [{"from": "Off", "to": "On", "conditions": [{"parameter": "Active", "mode": "If"}]},
                              {"from": "On", "to": "Off", "conditions": [{"parameter": "Inactive", "mode": "If"}]}]}]
})";

TEST_F(BraskNewsContentTest, FeedTabsSwitchTheirAnimatorClearingTheOtherStateAndShowOrHide) {
    Engine::GameObject* object = Make("Tab");
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(Engine::RuntimeAnimatorController::Parse(kTabController, "Tab"));
    object->AddComponent<T::UI::GUI::Button>();
    auto* tab = object->AddComponent<N::GUINewsFeedTab>();
    // Lets the animator enter its default state, so the switches below start from a known "Off".
    loop.Step(kFrame);
    ASSERT_EQ(animator->GetCurrentStateName(0), "Off");

    // A stale "Inactive" would take the tab straight back once it is on.
    animator->SetTrigger("Inactive");
    tab->SetState(N::GUINewsFeedTab::State::Active);
    // One frame could stop at "On" too early; further frames give a leftover "Inactive" time to
    // take the tab back.
    for (int i = 0; i < 3; ++i) loop.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(0), "On");
    // The mirror case: "Active" has no transition out of "On", so it would stay pending and turn
    // the tab on again after it reached "Off".
    animator->SetTrigger("Active");
    tab->SetState(N::GUINewsFeedTab::State::Inactive);
    for (int i = 0; i < 3; ++i) loop.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Off");

    // The tab entry shows or hides the whole game object, separately from the animator state
    // tested above.
    N::GUINewsFeedPopup::TabController::Tab entry{tab};
    entry.SetActive(false);
    EXPECT_FALSE(object->ActiveSelf());
    entry.SetActive(true);
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(BraskNewsContentTest, ThePopupHoldsThePromoForTheCrossPromotionAndTheNewsOtherwise) {
    auto coordinator = std::make_shared<T::UI::UICoordinator>();
    ::ServiceLocator<T::UI::UICoordinator>::SetService(coordinator);
    ::ServiceLocator<T::GameStates::IEventManager>::SetService(bus);
    Engine::Transform* root = Make("UIRoot")->Transform();
    T::UI::FullScreenPopupStack stack([root] { return root; }, coordinator);
    // Both kinds run against the same stack and coordinator, so the second popup also shows that
    // the first was torn down well enough to open another.
    for (bool promo : {true, false}) {
        SCOPED_TRACE(promo ? "promo" : "news");
        auto* popup = Make("NewsPopup")->AddComponent<N::GUIBraskNewsPopup>();
        const NewsEntryPoint entryPoint = promo ? NewsEntryPoint::MainMenuCrossPromo : NewsEntryPoint::PauseMenu;
        popup->Init(std::make_shared<N::GUIBraskNewsPopup::InitContext>(entryPoint, promo), stack);
        N::GUIBraskNewsContentBase* content = popup->Content();
        ASSERT_NE(content, nullptr);
        // Together these two checks demand exactly the content that the flag asks for: promo
        // content for true, news content for false.
        EXPECT_EQ(dynamic_cast<N::GUIBraskPromoContent*>(content) != nullptr, promo);
        EXPECT_EQ(dynamic_cast<N::GUIBraskNewsContent*>(content) != nullptr, !promo);
        EXPECT_EQ(content->Transform()->Parent(), popup->Transform());
        EXPECT_EQ(content->EntryPoint(), entryPoint);
        popup->TearDown();
        // The exit happens during TearDown itself, while the content object can still be read.
        // After the next frame the popup no longer holds it.
        EXPECT_TRUE(content->HasExited());
        loop.Step(kFrame);
        EXPECT_EQ(popup->Content(), nullptr);
    }
    // The screen is in landscape, so the news could have been reported, but each popup was torn
    // down before its first frame.
    EXPECT_TRUE(bus->shown.empty());
}

}  // namespace
