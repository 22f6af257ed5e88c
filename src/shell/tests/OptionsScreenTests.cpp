// The options screen: its news panel, the cloud-save flow with the layer it keeps busy, which
// buttons it shows, and the toggles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/haptics/HapticsPlayer.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/ports/platform_screens/NewsPanel.h"
#include "platform/events/MuteEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "shell/app/NetworkIdentity.h"
#include "shell/app/ShellSceneComponents.h"
#include "shell/start_screen/GUIOptions.h"
#include "shell/tests/StartScreenFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUILoadingScreen.h"
#include "ui/ports/backend/OfflineAccess.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::StartScreen {
namespace {

// Both questions are answered from the one flag, and the task comes back already finished, so the
// screen never waits a frame for it.
class OptionsScreenTestsOffline final : public Backend::UIPorts::IOfflineModeChecker {
public:
    bool offline = false;
    bool IsOfflineMode() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
};

// Counts the panels that are up. The count goes up in Create and down in Remove, not when a panel
// is destroyed, so a screen that merely dropped its pointer would leave open at 1 and fail the
// tests.
class OptionsScreenTestsNews final : public Platform::News::INewsPanelFactory {
public:
    struct Panel final : Platform::News::INewsPanel {
        // Plain back pointer to the factory that made the panel. It holds because the fixture
        // keeps the factory in a shared_ptr for the whole test.
        OptionsScreenTestsNews* owner;
        explicit Panel(OptionsScreenTestsNews* o) : owner(o) {}
        void Remove(bool) override { --owner->open; }
    };
    int32_t open = 0;
    int32_t made = 0;
    std::shared_ptr<Platform::News::INewsPanel> Create(Engine::Transform*, Platform::News::NewsEntryPoint entryPoint,
                                                       std::shared_ptr<UI::UIInteractionLayer>,
                                                       std::function<void()>) override {
        // Checked inside the fake, so each test that brings up the news also checks that it was
        // asked for from the options entry point.
        EXPECT_EQ(entryPoint, Platform::News::NewsEntryPoint::Options);
        ++open;
        ++made;
        return std::make_shared<Panel>(this);
    }
};

// A cloud whose sync ends only when the test says so. SynchronizeWithCloud stores the callback and
// neither runs it nor raises inProgress; the test sets the flags and later calls pendingSync. The
// callback carries no result, so success or failure is whatever synchronised says at that time.
class OptionsScreenTestsCloud final : public IOptionsCloudSave {
public:
    bool inProgress = false;
    bool synchronised = false;
    int32_t saves = 0;
    std::function<void()> pendingSync;
    bool IsSyncInProgress() const override { return inProgress; }
    void SaveToLocalStorage() override { ++saves; }
    bool IsLocalSynchronizedWithCloud() const override { return synchronised; }
    void SynchronizeWithCloud(std::function<void()> onFinished) override { pendingSync = std::move(onFinished); }
};

// Network sign-in that answers its callbacks at once, inside the call. None of these methods
// changes authenticated, so a test that wants a sign-in or sign-out sets the flag and then calls
// CheckUserChanged itself.
class Identity final : public ::NetworkIdentity::NetworkIdentityBase {
public:
    bool authenticated = false;
    bool IsInitialized() const override { return true; }
    bool IsAuthenticated() const override { return authenticated; }
    bool AutomaticAuthenticationCancelled() const override { return false; }
    void SetAutomaticAuthenticationCancelled(bool) override {}
    // The id follows the flag, so the signed-in state and the user change together.
    std::string UserId() const override { return authenticated ? "a" : ""; }
    void Initialize(std::function<void(bool)> onDone) override { onDone(true); }
    void Authenticate(std::function<void(bool)> onDone) override { onDone(true); }
    void Logout(std::function<void(bool)> onDone) override { onDone(true); }
    void GetNetworkCredentials(std::function<void(::NetworkIdentity::OptionalCredentials)> on) override {
        on(std::nullopt);
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Builds the real screen and UI core over fake services. Time is simulated: nothing moves until a
// test steps frames, and only RunSeconds adds to elapsed.
class OptionsScreenTest : public UI::Tests::UICoreTest {
protected:
    // Members are initialised before this body runs, so it only wires them up. The coordinator
    // goes into the locator before the core is initialised, and the filled services object before
    // a test can open the screen. Tests may still change fields of services later, but must do it
    // before Open.
    OptionsScreenTest() {
        RegisterShellSceneComponents();
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        core->Initialize();
        // Points resource loading at the assets of the source tree. TEZRA_SOURCE_DIR has to be a
        // string literal, since it is joined to the path at compile time.
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        services->Events = events;
        services->UICore = core;
        services->OfflineMode = offline;
        services->News = news;
        services->Identity = identity;
        services->GameData = gameData;
        services->CloudSave = cloud;
        services->HapticsConfiguration = haptics;
        ::ServiceLocator<OptionsServices>::SetService(services);
        // Listens beside the screen and logs each request to turn the news off or on, with its
        // time. The tests read delays from the difference between entries.
        events->RegisterHandler<DisableNewsContentEventArgs>([this](const DisableNewsContentEventArgs& e) {
            newsLog.push_back({e.NewsContentShouldBeDisabled, elapsed});
        });
    }
    // The locator, the screen mode and the stored preference outlive the fixture. Without this
    // reset the toggle test would hand windowed mode and a stored 0 to the next test.
    ~OptionsScreenTest() override {
        ::ServiceLocator<OptionsServices>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        Engine::Screen::SetFullScreen(true);
        Engine::PlayerPrefs::DeleteKey(GUIOptionsFullScreenButton::PREFERENCE_KEY);
    }

    // Shows a new screen and remembers it in options. The pointer is only borrowed: after Back and
    // the frames that close the screen it must not be used until the next Open replaces it. The
    // opening frames do not count in elapsed, so a test that opens first and clicks at once clicks
    // at time 0.
    GUIOptions* Open(bool useNews = true) {
        options = core->GetFullScreenPopupStack()->ShowTemplate<GUIOptions>(
            GUIOptions::TEMPLATE_PATH, std::make_shared<GUIOptions::InitContext>(useNews));
        Run(30);  // opened: its layer takes clicks
        return options;
    }
    GUIOptionsButtonController& Buttons() { return options->Buttons(); }
    // Asks the coordinator about the screen's own layer. It is false while a flow started by a
    // button keeps that layer busy, which is how the tests see that a flow has ended.
    bool Unlocked() { return coordinator->IsInteractionAllowed(options->GetInteractionLayer().get()); }
    std::string Advised() { return core->Advisor()->CurrentText(); }
    // Steps a whole number of frames, rounded to the nearest: the added 0.5 keeps a quotient such
    // as 2.9999 from being cut to 2. RunSeconds(kFrame) gives 1.5, cut to exactly one frame, which
    // the frame-by-frame waits below depend on.
    void RunSeconds(double seconds) {
        const int32_t frames = static_cast<int32_t>(seconds / kFrame + 0.5);
        for (int32_t i = 0; i < frames; ++i) {
            loop.Step(kFrame);
            // Added after the step, so whatever happens during a frame is stamped with the time at
            // which that frame began, one frame less than the time after it.
            elapsed += kFrame;
        }
    }

    struct NewsChange {
        bool disabled;
        double at;
    };
    // Has to stay above core, whose initialiser takes it; members are initialised in the order of
    // declaration.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    std::shared_ptr<OptionsServices> services = std::make_shared<OptionsServices>();
    std::shared_ptr<OptionsScreenTestsOffline> offline = std::make_shared<OptionsScreenTestsOffline>();
    std::shared_ptr<OptionsScreenTestsNews> news = std::make_shared<OptionsScreenTestsNews>();
    std::shared_ptr<Identity> identity = std::make_shared<Identity>();
    std::shared_ptr<StartScreenTesting::GameData> gameData = std::make_shared<StartScreenTesting::GameData>();
    std::shared_ptr<OptionsScreenTestsCloud> cloud = std::make_shared<OptionsScreenTestsCloud>();
    std::shared_ptr<FakeConfigurationDataProvider<Frameworks::Haptics::HapticsConfiguration>> haptics =
        std::make_shared<FakeConfigurationDataProvider<Frameworks::Haptics::HapticsConfiguration>>();
    std::vector<NewsChange> newsLog;
    // Seconds stepped by RunSeconds since the fixture was made. Frames stepped with Run leave it
    // alone.
    double elapsed = 0.0;
    GUIOptions* options = nullptr;
};

// One fixture serves all three cases, so each round has to close its screen and bring open back to
// 0 before the next begins.
TEST_F(OptionsScreenTest, TheNewsPanelNeedsNewsAllowedAndTheGameOnlineAndGoesWithTheScreen) {
    struct Case {
        const char* name;
        bool useNews;
        bool offline;
        bool panel;
    };
    for (const Case& c : std::vector<Case>{{"allowed, online", true, false, true},
                                           {"no video ads", false, false, false},
                                           {"offline", true, true, false}}) {
        offline->offline = c.offline;
        Open(c.useNews);
        EXPECT_EQ(options->HasNews(), c.panel) << c.name;
        if (c.panel) {
            // The test plays the sub-screen by sending the event itself. True takes the panel
            // away, false has a new one made, and open goes 1, 0, 1.
            events->Send(DisableNewsContentEventArgs{true});
            EXPECT_EQ(news->open, 0) << "a sub-screen in front removes it";
            events->Send(DisableNewsContentEventArgs{false});
            EXPECT_EQ(news->open, 1) << "and it comes back";
        }
        options->Back();
        Run(2);
        EXPECT_EQ(news->open, 0) << c.name << ": gone with the screen";
        // Would expose a handler left behind: in the first case a closed screen that still
        // listened would make a new panel, and open would be 1.
        events->Send(DisableNewsContentEventArgs{false});
        EXPECT_EQ(news->open, 0) << c.name << ": a closed screen no longer listens";
    }
}

// The short path. At 0 s the click turns the news off, saves, sets the advisor's text and takes
// the layer; at about 3 s the news return and the layer is free.
TEST_F(OptionsScreenTest, CloudSaveWhenSynchronisedSavesLocallyAndUnlocksOnceTheNewsAreBack) {
    cloud->synchronised = true;
    Open();
    Buttons().m_cloudSyncButton->m_button->PerformClick();
    // No frame is stepped between the click and these checks: the save, the text, the removal of
    // the news and the lock all happen inside the click.
    EXPECT_EQ(cloud->saves, 1);
    EXPECT_EQ(Advised(), "Facebook-Progression-Already-Saved");
    EXPECT_FALSE(options->HasNews());
    EXPECT_FALSE(Unlocked());
    // 2.9 s and then 3.1 s lie on either side of the 3 s wait, so both an early and a late unlock
    // fail.
    RunSeconds(2.9);
    EXPECT_FALSE(Unlocked());
    RunSeconds(0.2);
    EXPECT_TRUE(options->HasNews()) << "news back after 3 s";
    EXPECT_TRUE(Unlocked());
    // Exactly one "off" and one "on". The click came at elapsed 0, so the time of the second entry
    // is the delay itself.
    ASSERT_EQ(newsLog.size(), 2u);
    EXPECT_TRUE(newsLog[0].disabled);
    EXPECT_FALSE(newsLog[1].disabled);
    EXPECT_NEAR(newsLog[1].at, 3.0, 0.05);
}

// The long path has three stages: the connecting text while the sync runs, the result once a poll
// sees that it has ended, and the return of the news counted from that result.
TEST_F(OptionsScreenTest, CloudSaveWhenNotSynchronisedWaitsForTheSyncThenShowsTheResult) {
    Open();
    Buttons().m_cloudSyncButton->m_button->PerformClick();
    EXPECT_EQ(Advised(), "Facebook-Connecting-Message");
    // Stops the test here if no sync was started, because calling an empty std::function further
    // down would throw.
    ASSERT_TRUE(cloud->pendingSync);
    cloud->synchronised = true;  // the metadata may read synchronised before the sync has ended
    Run(1);
    EXPECT_FALSE(Buttons().m_cloudSyncButton->m_checkbox->Enabled()) << "no check mark while a sync started here runs";
    RunSeconds(1.5);
    EXPECT_EQ(Advised(), "Facebook-Connecting-Message") << "stays until the sync ends";
    // Ends the sync. The screen does not react within this call but at its next poll, so the wait
    // below goes frame by frame and gives up after one second instead of hanging.
    cloud->pendingSync();
    const double syncEnded = elapsed;
    while (Advised() == "Facebook-Connecting-Message" && elapsed < syncEnded + 1.0) RunSeconds(kFrame);
    EXPECT_LE(elapsed - syncEnded, 0.21) << "tested every 0.2 s";
    // This is the success text because synchronised was set to true above. The next test leaves it
    // false and gets the failure text from the same callback.
    EXPECT_EQ(Advised(), "Facebook-Progression-Saved");
    EXPECT_FALSE(Buttons().m_cloudSyncButton->InProgress());
    Run(1);
    EXPECT_TRUE(Buttons().m_cloudSyncButton->m_checkbox->Enabled());
    // The 4 s run from the moment the result is shown, not from the end of the sync, so the time
    // is taken again here. The steps of 3.9 s and 0.2 s then lie around it.
    const double resultAt = elapsed;
    RunSeconds(3.9);
    EXPECT_FALSE(Unlocked());
    RunSeconds(0.2);
    EXPECT_TRUE(Unlocked()) << "news back 4 s after the result";
    ASSERT_EQ(newsLog.size(), 2u);
    EXPECT_NEAR(newsLog[1].at - resultAt, 4.0, 0.1);
}

// Two clicks on one screen: the first meets a sync that was already running, the second starts one
// that ends without the data being synchronised.
TEST_F(OptionsScreenTest, CloudSaveDuringAnotherSyncOnlySaysSoAndAFailedSyncSaysItFailed) {
    cloud->inProgress = true;
    Open();
    Buttons().m_cloudSyncButton->m_button->PerformClick();
    EXPECT_EQ(Advised(), "Facebook-Progression-Upload");
    EXPECT_EQ(cloud->saves, 0);
    EXPECT_FALSE(cloud->pendingSync) << "nothing else starts";
    // The refusal also holds the layer for a while. The second click waits until it is free again.
    RunSeconds(3.1);
    EXPECT_TRUE(Unlocked());

    // Only inProgress is cleared. synchronised keeps its default of false, and this is what turns
    // the finished sync below into a failed one.
    cloud->inProgress = false;
    Buttons().m_cloudSyncButton->m_button->PerformClick();
    ASSERT_TRUE(cloud->pendingSync);
    RunSeconds(1.0);
    cloud->pendingSync();
    // Long enough for one poll at 0.2 s to notice the end of the sync.
    RunSeconds(0.25);
    EXPECT_EQ(Advised(), "Facebook-Connect-Fail-Message");
    EXPECT_EQ(cloud->saves, 1) << "the local save made before the sync stays";
}

// Each tuning case gets a new screen. The last part keeps one screen open and changes the user
// under it.
TEST_F(OptionsScreenTest, TheShownButtonsFollowTuningIdentityAndHaptics) {
    struct Case {
        const char* name;
        std::vector<Bootstrap::PlatformAvailability> promo;
        bool promoShown;
    };
    // The button shows when the list names Android or All. A list with only iOS, or an empty one,
    // hides it.
    for (const Case& c : std::vector<Case>{{"android", {Bootstrap::PlatformAvailability::Android}, true},
                                           {"all", {Bootstrap::PlatformAvailability::All}, true},
                                           {"ios only", {Bootstrap::PlatformAvailability::iOS}, false},
                                           {"none", {}, false}}) {
        gameData->base.tweak->PromoCodeAvailability = c.promo;
        Open();
        EXPECT_EQ(Buttons().m_promoCodeButton->GameObject()->ActiveSelf(), c.promoShown) << c.name;
        EXPECT_FALSE(Buttons().m_eraseDataButton->GameObject()->ActiveSelf()) << c.name;
        EXPECT_FALSE(Buttons().m_playerSupportButton->GameObject()->ActiveSelf()) << c.name << ": no support service";
        EXPECT_FALSE(Buttons().m_supportButton->GameObject()->ActiveSelf())
            << c.name << ": support link off by default";
        EXPECT_FALSE(Buttons().m_tcfConsentButton->GameObject()->ActiveSelf()) << c.name << ": no consent service";
        EXPECT_FALSE(Buttons().hapticsButton->GameObject()->ActiveSelf()) << c.name << ": haptics switched off";
        options->Back();
        Run(2);
    }

    // Changed while no screen is open, so the next Open builds its buttons with haptics on and
    // nobody signed in.
    haptics->value.IsEnabled = true;
    identity->authenticated = false;
    Open();
    EXPECT_TRUE(Buttons().hapticsButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(Buttons().m_gameCenterButton->GameObject()->ActiveSelf());
    identity->authenticated = true;
    // Setting the flag alone tells the screen nothing; this call does. The button has to follow
    // within it, as no frame is stepped before the check.
    identity->CheckUserChanged();
    EXPECT_TRUE(Buttons().m_gameCenterButton->GameObject()->ActiveSelf()) << "shown on sign-in";
    EXPECT_EQ(Buttons().m_gameCenterSprite->SpriteName(), GUIOptionsButtonController::ACHIEVEMENTS_SPRITE);
    identity->authenticated = false;
    identity->CheckUserChanged();
    EXPECT_FALSE(Buttons().m_gameCenterButton->GameObject()->ActiveSelf()) << "gone on sign-out";
}

TEST_F(OptionsScreenTest, TheTogglesFlipTheirStateAndSprite) {
    std::vector<Platform::MusicMuteState> music;
    events->RegisterHandler<Platform::UserMuteMusicToggleEventArgs>(
        [&](const Platform::UserMuteMusicToggleEventArgs& e) { music.push_back(e.MuteState); });
    Open();
    GUIOptionsMusicButton& musicButton = *Buttons().musicButton;
    EXPECT_EQ(musicButton.m_sprite->SpriteName(), GUIOptionsMusicButton::SPRITE_ON);
    musicButton.m_button->PerformClick();
    Run(1);
    musicButton.m_button->PerformClick();
    // One event for each click, in order: starting from music on, the first mutes and the second
    // unmutes.
    EXPECT_EQ(music, (std::vector<Platform::MusicMuteState>{Platform::MusicMuteState::Muted,
                                                            Platform::MusicMuteState::UnMuted}));

    GUIOptionsFullScreenButton& fullScreen = *Buttons().m_fullScreenToggleButton;
    // The sprite names the mode a press would lead to, not the present one: "button_windowed"
    // while in full screen, "button_fullscreen" once the click has left it. The test relies on
    // starting in full screen, which the fixture's destructor restores.
    EXPECT_EQ(fullScreen.m_sprite->SpriteName(), "button_windowed");
    fullScreen.m_Button->PerformClick();
    EXPECT_FALSE(Engine::Screen::FullScreen());
    // The default of -1 tells a stored 0 from a preference that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GUIOptionsFullScreenButton::PREFERENCE_KEY, -1), 0);
    EXPECT_EQ(fullScreen.m_sprite->SpriteName(), "button_fullscreen");
}

TEST_F(OptionsScreenTest, SubScreensWithoutTheirFeatureGiveTheLayerAndTheNewsBack) {
    Open();
    {
        // Without a hook the promo code popup is made from the service locator, which has none of
        // its services here: the failure is logged and the screen comes back.
        ::TestSupport::ExpectLoggedErrors failure("The promo code popup needs");
        // The press turns the news off before the popup is tried, so the failure path has to undo
        // both that and the lock on the layer.
        Buttons().m_promoCodeButton->PerformClick();
        EXPECT_FALSE(options->HasNews());
        RunSeconds(0.6);
        EXPECT_TRUE(Unlocked());
        EXPECT_TRUE(options->HasNews());
        EXPECT_EQ(failure.Count(), 1u);
    }

    int32_t credits = 0;
    // A hook that returns null stands for credits that did not come up. The flow must then end by
    // itself, as there is no popup whose closing could end it.
    services->ShowCredits = [&credits]() -> UI::GUIFullscreenPopup* {
        ++credits;
        return nullptr;
    };
    // The screen read its services when it opened.
    options->Back();
    Run(2);
    Open();
    Buttons().m_creditsButton->PerformClick();
    RunSeconds(2.0);
    EXPECT_EQ(credits, 1);
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(options->HasNews());
}

// Follows the whole flow: press, news off, half a second, loading screen, credits made behind it,
// loading screen hidden five frames later, layer busy until the credits report their exit.
TEST_F(OptionsScreenTest, TheCreditsComeInBehindTheLoadingScreenAndBringTheNewsBackWhenTheyClose) {
    std::vector<double> loadingExits;
    events->RegisterHandler<UI::GUILoadingScreenEventArgs>(
        [this, &loadingExits](const UI::GUILoadingScreenEventArgs& e) {
            // The event is also sent for other changes of the loading screen; counting only those
            // with ExitAnimation makes one entry equal one hiding.
            if (e.ExitAnimation) loadingExits.push_back(elapsed);
        });
    UI::GUIFullscreenPopup* credits = nullptr;
    // Negative means the hook has not been called yet. Zero would not do, as it is a valid time.
    double creditsAt = -1.0;
    services->ShowCredits = [&]() -> UI::GUIFullscreenPopup* {
        EXPECT_TRUE(core->IsLoadingScreenShowing()) << "the loading screen covers the switch";
        creditsAt = elapsed;
        credits = Engine::GameObject::Create("Credits")->AddComponent<UI::GUIFullscreenPopup>();
        return credits;
    };
    Open();
    Buttons().m_creditsButton->PerformClick();
    EXPECT_FALSE(options->HasNews());
    while (creditsAt < 0.0 && elapsed < 5.0) RunSeconds(kFrame);
    // Also catches the wait above running out after 5 s, and guards the use of the pointer further
    // down.
    ASSERT_NE(credits, nullptr);
    // One frame is allowed for the stamp: a call made in the frame that completes the half second
    // is still stamped 0.5 - kFrame.
    EXPECT_GE(creditsAt, 0.5 - kFrame) << "half a second before the loading screen";
    // Twice the five frames expected, so that a second hiding would show in the count as well.
    RunSeconds(10 * kFrame);
    ASSERT_EQ(loadingExits.size(), 1u);
    // The difference is turned into frames; with a tolerance of 0.5 only a distance of five frames
    // fits.
    EXPECT_NEAR((loadingExits[0] - creditsAt) / kFrame, 5.0, 0.5) << "hidden five frames after the credits came";
    EXPECT_FALSE(Unlocked()) << "busy while the credits are open";
    // Calls the handler directly instead of clicking, so that the flow's own guard is tested. The
    // refused press returns a routine that is already finished.
    EXPECT_TRUE(Buttons().OnCreditsPressed()->HasFinished()) << "a press while they are open does nothing";

    // Raising the event by hand plays the closing of the credits. It is what the flow waits for
    // before it gives back the layer and the news.
    credits->Exited.Raise();
    Run(1);
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(options->HasNews()) << "the news come back when the credits close";
    EXPECT_EQ(Buttons().m_creditsScreen.Get(), nullptr) << "the closed credits are gone";
}

// The loading screen holds the user input: whatever becomes of the flow, it is hidden again.
TEST_F(OptionsScreenTest, ACreditsFlowThatCannotShowTheCreditsStillHidesTheLoadingScreen) {
    struct Case {
        const char* name;
        bool destroyScreen;
        bool creditsThrow;
    };
    for (const Case& c : std::vector<Case>{{"the credits failed to show", false, true},
                                           {"the screen went during the wait", true, false}}) {
        int32_t asked = 0;
        // Set before Open in each round, replacing the hook of the round before. It takes its own
        // copy of the case but refers to this round's counter.
        services->ShowCredits = [&asked, c]() -> UI::GUIFullscreenPopup* {
            ++asked;
            if (c.creditsThrow) throw Runtime::InvalidOperationException("no credits template");
            return nullptr;
        };
        ::TestSupport::ExpectLoggedErrors failure("The credits could not be shown");
        Open();
        Buttons().m_creditsButton->PerformClick();
        if (c.destroyScreen) {
            // Destroys the screen at once, during the half second before the loading screen, and
            // not through Back. The pointer is cleared because the end of the round uses it to
            // decide whether there is still a screen to check and close.
            Engine::Object::DestroyImmediate(options->GameObject());
            options = nullptr;
        }
        // Just past the half second: the loading screen is up in both cases, so the flow goes on
        // even though its screen is gone.
        RunSeconds(0.6);
        EXPECT_TRUE(core->IsLoadingScreenShowing()) << c.name;
        RunSeconds(3.0);
        EXPECT_FALSE(core->IsLoadingScreenShowing()) << c.name;
        // With the screen destroyed the hook is not called at all, and nothing is logged; only the
        // throwing hook counts as a failure.
        EXPECT_EQ(asked, c.creditsThrow ? 1 : 0) << c.name;
        EXPECT_EQ(failure.Count(), c.creditsThrow ? 1u : 0u) << c.name << ": a failure to show them is logged";
        // The log is not cleared between rounds, so only its last entry speaks for this one. The
        // press added an "off", hence an "on" at the end must have come after it. The assertion
        // also keeps back() from being called on an empty vector.
        ASSERT_FALSE(newsLog.empty()) << c.name;
        EXPECT_FALSE(newsLog.back().disabled) << c.name << ": the news are asked back";
        if (options != nullptr) {
            EXPECT_TRUE(Unlocked()) << c.name;
            options->Back();
            Run(2);
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
