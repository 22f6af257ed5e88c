// The start screen's bootcamp and maintenance buttons: the bootcamp's lock and its unlock, the
// click that goes to the challenge, the tutorial look, and the maintenance countdown with its
// notice.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "platform/screens/GameMaintenanceInfo.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "shell/app/ShellSceneComponents.h"
#include "shell/start_screen/DailyScoreChallengeButtonTutorial.h"
#include "shell/start_screen/GUIButtonLock.h"
#include "shell/tutorials/FeatureUnlockedFtue.h"
#include "ui/widgets/SmallWidgetComponents.h"
#include "shell/start_screen/GUIStartScreen.h"
#include "shell/start_screen/StartScreenFeatureButtons.h"
#include "shell/tests/StartScreenFakes.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UIHelperFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;

// Gives the same answer for whatever feature is asked. The buttons consult it when they are
// initialised, so a test sets `granted` before Create() or Init().
class Access final : public Backend::Compliance::IFeatureAccessController {
public:
    bool granted = true;
    bool HasAccess(const std::string&) override { return granted; }
    bool IsFeatureActive() override { return true; }
};

// Locator and gate in one object: GetGate() notes the feature and hands itself back, so each
// feature gets the same `result`.
class Gates final : public Saga::IFeatureGateLocator, public Saga::IFeatureGate {
public:
    Saga::FeatureAccessResult result{true, 0, {}};
    std::vector<FeatureUnlock::FeatureUnlock> asked;
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
        asked.push_back(feature);
        // A shared pointer built on an empty owner points at this object without owning it, so
        // releasing it deletes nothing. The fixture keeps the real owner, which has to outlive the
        // users of the gate.
        return std::shared_ptr<Saga::IFeatureGate>(std::shared_ptr<void>(), this);
    }
    Saga::FeatureAccessResult RequestAccess() override { return result; }
};

// The two setters refuse and change nothing, so the queued tutorial is whatever the test wrote
// into `queued`.
class StartScreenFeatureButtonTestsTutorials final : public Saga::IFeatureUnlockTutorialController {
public:
    std::optional<FeatureUnlock::FeatureUnlock> queued;
    std::optional<FeatureUnlock::FeatureUnlock> TryGetQueuedTutorial() override { return queued; }
    bool QueueTutorialForFeature(FeatureUnlock::FeatureUnlock) override { return false; }
    bool SetTutorialSeen(FeatureUnlock::FeatureUnlock) override { return false; }
    // An empty optional is unequal to every feature, so with nothing queued the answer is false.
    bool IsTutorialQueuedForFeature(FeatureUnlock::FeatureUnlock feature) override { return queued == feature; }
};

class Launcher final : public Competitive::IDailyScoreChallengeLauncher {
public:
    // One entry for each trip, so the size also serves as the number of launches.
    std::vector<Engine::Transform*> origins;
    Runtime::TaskCompletionSource<void> going;
    bool IsDailyScoreUnlocked() override { return true; }
    // The first trip waits for `going`; later ones arrive at once.
    Runtime::Task<void> GoToDailyScoreChallengeAsync(Engine::Transform* origin) override {
        origins.push_back(origin);
        // The origin has already been added, so a size of 1 means that this is the first trip.
        return origins.size() == 1 ? going.Task() : Runtime::CompletedTask();
    }
};

// The badge layer's visibility record, noting which kinds are followed and written.
class Visibility final : public UI::INotificationBadgeVisibilityTracker {
public:
    using Type = UI::NotificationBadgeType;
    // Does the real work. The wrapper notes a call and passes it on, so callbacks still fire as
    // they would without it.
    UI::NotificationBadgeVisibilityTracker real;
    std::vector<Type> tracked, untracked;
    std::vector<std::pair<Type, bool>> written;

    bool GetVisibility(Type type) const override { return real.GetVisibility(type); }
    TrackToken Track(Type type, std::function<void()> onChangeAction) override {
        tracked.push_back(type);
        return real.Track(type, std::move(onChangeAction));
    }
    void Untrack(Type type, TrackToken token) override {
        untracked.push_back(type);
        real.Untrack(type, token);
    }
    void SetVisibility(Type type, int32_t notificationId, bool isVisible) override {
        written.emplace_back(type, isVisible);
        real.SetVisibility(type, notificationId, isVisible);
    }
    // Deletions are passed on without being noted, so they do not appear in `written`.
    void DeleteVisibility(Type type, int32_t notificationId) override { real.DeleteVisibility(type, notificationId); }
};

class FeatureButtonTest : public UI::Tests::UICoreTest {
protected:
    // Services are found by type, so the core is registered twice, under its interface and under
    // its own class. The members used here are ready because their initialisers run before this
    // body.
    FeatureButtonTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        core->Initialize();
        // The fake's master configuration starts as null and has to exist before the gateway
        // settings can be attached. The gateway object is shared, so a later change to `gateway`
        // is seen through it.
        gameData->master = std::make_shared<Player::GameMasterData>();
        gameData->master->ApiGatewayConfiguration = gateway;
        services.Events = events;
        services.UICore = core;
        services.GameData = gameData;
        services.FeatureAccess = access;
        services.FeatureGates = gates;
        services.FeatureUnlockTutorials = tutorials;
        services.ServerTime = clock;
        root = Engine::GameObject::Create("UIRoot");
        coordinator->PushLayer(layer);
    }
    ~FeatureButtonTest() override {
        // The screen goes first and one more frame runs while the services are still registered,
        // so whatever ends in that frame can still look them up. The locator is cleared
        // afterwards.
        Engine::Object::DestroyImmediate(root);
        Run(1);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    // Builds a new screen and destroys the one before it, so a table test can call this for each
    // row. The screen takes in the gate, the queued tutorial and the access during the build, so
    // those are set before the call.
    GUIStartScreen* Create() {
        if (screen != nullptr) Engine::Object::DestroyImmediate(screen->GameObject());
        screen = CreateGUIStartScreen(root->Transform(), services);
        screen->Init(layer, nullptr, 3, true);
        return screen;
    }
    // This and the next three helpers go through `screen`, so they are valid between Create() and
    // the destruction of the screen.
    GUIDailyScoreChallengeButton& DailyScore() { return *screen->Buttons().m_dailyScoreChallengeButton; }
    GUIUpcomingMaintenanceButton& Maintenance() { return *screen->Buttons().m_upcomingMaintenanceButton; }
    GUIButtonLock& Lock() { return *DailyScore().m_buttonLock; }
    Engine::GameObject* Countdown() { return Maintenance().Transform()->Find("Countdown")->GameObject(); }
    bool Allowed() const { return coordinator->IsInteractionAllowed(layer.get()); }
    // Null when no such popup is on the stack, which the tests use as proof that nothing was
    // shown.
    UI::GUIErrorPopup* Notice() { return core->GetFullScreenPopupStack()->Find<UI::GUIErrorPopup>(); }

    // Declared before the core, whose initialiser takes it.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    std::shared_ptr<StartScreenTesting::GameData> gameData = std::make_shared<StartScreenTesting::GameData>();
    std::shared_ptr<Online::ApiGatewayConfiguration> gateway = std::make_shared<Online::ApiGatewayConfiguration>();
    std::shared_ptr<Access> access = std::make_shared<Access>();
    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
    std::shared_ptr<StartScreenFeatureButtonTestsTutorials> tutorials =
        std::make_shared<StartScreenFeatureButtonTestsTutorials>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    StartScreenViewServices services;
    Engine::GameObject* root = nullptr;
    // Not an owner: the object belongs to the scene. A test that destroys the screen itself sets
    // this back to null, or the next Create() would destroy it again.
    GUIStartScreen* screen = nullptr;
};

std::string StateOf(const Engine::Ref<Engine::Animator>& animator) { return animator->GetCurrentStateName(0); }

TEST_F(FeatureButtonTest, TheBootcampLockFollowsTheGateAndAQueuedUnlockTutorialKeepsItLocked) {
    struct Case {
        const char* name;
        bool gateOpen;
        int32_t goal;
        bool tutorialQueued;
        bool unlocked;
        const char* buttonState;
        const char* lockState;
    };
    // The second row is the case to watch: the gate is open, but the button stays locked until its
    // tutorial has played. Its label still shows the goal of 12, as the text follows the gate's
    // number whether locked or not.
    const std::vector<Case> cases = {
        {"open", true, 0, false, true, "Unlocked", "Unlocked"},
        {"open, tutorial queued", true, 12, true, false, "AquilorLocked", "Locked"},
        {"closed", false, 125, false, false, "AquilorLocked", "Locked"},
    };
    for (const Case& c : cases) {
        gates->result = {c.gateOpen, c.goal, {}};
        tutorials->queued =
            c.tutorialQueued ? std::optional(FeatureUnlock::FeatureUnlock::AquilorsBootcamp) : std::nullopt;
        Create();
        // The list keeps growing over the rows, so the newest entry is the one that belongs to
        // this screen.
        EXPECT_EQ(gates->asked.back(), FeatureUnlock::FeatureUnlock::AquilorsBootcamp) << c.name;
        EXPECT_EQ(Lock().isUnlocked(), c.unlocked) << c.name;
        EXPECT_EQ(Lock().m_unlockLabel->Text(), std::to_string(c.goal)) << c.name;
        EXPECT_EQ(StateOf(Lock().m_buttonAnimator), c.buttonState) << c.name;
        EXPECT_EQ(StateOf(Lock().m_lockAnimator), c.lockState) << c.name;
    }

    // The unlock tutorial's unlock: the trigger on both animators takes each to its open state.
    DailyScore().Unlock();
    // The last row left the button locked, so this state comes from Unlock() alone.
    EXPECT_TRUE(Lock().isUnlocked());
    // A step of zero time lets the animator act on its trigger without moving any animation
    // forward.
    Lock().m_buttonAnimator->Update(0.0f);
    Lock().m_lockAnimator->Update(0.0f);
    EXPECT_EQ(StateOf(Lock().m_buttonAnimator), "Unlocked");
    EXPECT_EQ(StateOf(Lock().m_lockAnimator), "Unlocked");

    DailyScore().ManualAnimationLock();
    EXPECT_FALSE(Lock().isUnlocked());
    // Read without an animator update in between: locking by hand jumps to the closed states at
    // once, unlike the unlock, which goes through a trigger.
    EXPECT_EQ(StateOf(Lock().m_buttonAnimator), "AquilorLocked");
    EXPECT_EQ(StateOf(Lock().m_lockAnimator), "Locked");
}

TEST_F(FeatureButtonTest, TheBootcampButtonCarriesWhatItsUnlockTutorialDrives) {
    gates->result = {false, 20, {}};
    tutorials->queued = FeatureUnlock::FeatureUnlock::AquilorsBootcamp;
    Create();
    screen->GameObject()->SetActive(true);
    // The screen as the tutorial's button provider, held without owning it.
    std::shared_ptr<IStartScreenButtonProvider> buttons(std::shared_ptr<void>(), screen);
    // The provider keeps a pointer that does not own the screen. That holds here because these
    // locals go away before the fixture destroys the root.
    FeatureUnlocked::FTUE::FeatureUnlockedFtueViewProvider provider(buttons);
    FeatureUnlocked::FTUE::FeatureUnlockedFtueView* view = provider.Get(FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
    ASSERT_NE(view, nullptr);
    // The pointers are compared for identity: the tutorial must drive the real button and its
    // lock, not copies of them.
    EXPECT_EQ(view->GameObject(), DailyScore().GameObject());
    EXPECT_EQ(view->ButtonLock(), &Lock());
    EXPECT_EQ(view->Button(), DailyScore().m_dailyScoreChallengeButton.Get());
    EXPECT_EQ(view->PointerLocation(), DailyScore().Transform());
    ASSERT_NE(view->SetRenderQueue(), nullptr);
}

TEST_F(FeatureButtonTest, WithoutBootcampAccessTheButtonGetsNoLockNoLabelsAndNoClick) {
    // With access the screen's bootcamp launcher runs and, without a profile login on the
    // locator, stops before the login and says so.
    ::TestSupport::ExpectLoggedErrors expected("No profile login");
    for (bool granted : {true, false}) {
        for (bool labels : {false, true}) {
            // Access, the label setting and the gate are all set before Create(), because the
            // button reads them while the screen is initialised.
            access->granted = granted;
            gameData->base.tweak->ShowLabelsOnStartScreenButtons = labels;
            gates->result = {false, 30, {}};
            Create();
            const std::string name = std::string(granted ? "access" : "no access") + (labels ? ", labels" : "");
            // The gate's goal of 30 reaches the label when access is granted. Without access the
            // lock is not set up and the text stays empty.
            EXPECT_EQ(Lock().m_unlockLabel->Text(), granted ? "30" : "") << name;
            EXPECT_EQ(DailyScore().m_dailyScoreChallengeButton->EnabledButtonImpl() != nullptr, granted) << name;
            // Untouched without access: as the least screen made them.
            EXPECT_EQ(DailyScore().m_labelElements[0]->ActiveSelf(), granted ? labels : true) << name;
            // The opposite of the labels: with the setting on, the text elements show and the
            // others hide.
            EXPECT_EQ(DailyScore().m_nonTextElements[0]->ActiveSelf(), granted ? !labels : true) << name;
            // Completed at once in both cases: without access there is nowhere to go, and with it
            // the launcher gives up before it has anything to wait for.
            EXPECT_TRUE(DailyScore().OpenAsync().IsCompleted()) << name;
        }
    }
}

TEST_F(FeatureButtonTest, AClickOrAnOpenRequestGoesToTheChallengeAndHoldsTheLayerUntilThere) {
    Create();
    auto launcher = std::make_shared<Launcher>();
    // A second Init() puts the fake launcher in place of the one the screen set up, so the trips
    // can be counted and held open.
    DailyScore().Init(layer, launcher);

    DailyScore().m_dailyScoreChallengeButton->PerformClick();
    ASSERT_EQ(launcher->origins.size(), 1u);
    EXPECT_EQ(launcher->origins[0], DailyScore().Transform());
    // The trip is still waiting on `going`, and for that time the layer refuses interaction.
    EXPECT_FALSE(Allowed());
    DailyScore().m_dailyScoreChallengeButton->PerformClick();
    EXPECT_EQ(launcher->origins.size(), 1u) << "the layer takes no other click meanwhile";
    launcher->going.SetResult();
    // The layer is released when the waiting code resumes, which the test gives a frame to happen.
    Run(1);
    EXPECT_TRUE(Allowed());

    // The event takes the same path as a click. This is the second trip, which arrives at once, so
    // there is no result to set.
    events->Send(RequestDailyScoreChallengeOpenEventArgs{});
    EXPECT_EQ(launcher->origins.size(), 2u);
    Run(1);

    // Gone with the screen: the request reaches no button.
    Engine::Object::DestroyImmediate(screen->GameObject());
    screen = nullptr;
    events->Send(RequestDailyScoreChallengeOpenEventArgs{});
    // Still 2: a button that had stayed subscribed would have made a third trip from a destroyed
    // object.
    EXPECT_EQ(launcher->origins.size(), 2u);
}

TEST_F(FeatureButtonTest, WithAccessTheButtonsBadgeIsTheBootcampsAndFollowsTheBirdCardUntilTheScreenGoes) {
    Create();
    // The badge layer builds the start-screen condition over the player's deck and the game data.
    Player::Testing::ControllerFixture player;
    auto visibility = std::make_shared<Visibility>();
    ::ServiceLocator<Player::PlayerDataController>::SetService(player.controller);
    ::ServiceLocator<Player::IPlayerDataProvider>::SetService(player.controller);
    ::ServiceLocator<Player::IGameMasterDataProvider>::SetService(gameData);
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    ::ServiceLocator<UI::INotificationBadgeVisibilityTracker>::SetService(visibility);
    // Clears the locator however the test ends, including an ASSERT that returns early. It is
    // declared after `player` and `visibility`, so it runs before they are destroyed and the
    // locator never points at dead objects.
    struct Forget {
        ~Forget() {
            ::ServiceLocator<UI::INotificationBadgeVisibilityTracker>::SetService(nullptr);
            ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
            ::ServiceLocator<Player::IGameMasterDataProvider>::SetService(nullptr);
            ::ServiceLocator<Player::IPlayerDataProvider>::SetService(nullptr);
            ::ServiceLocator<Player::PlayerDataController>::SetService(nullptr);
        }
    } forget;
    Engine::GameObject* badgeObject = Engine::GameObject::Create("Badge");
    badgeObject->Transform()->SetParent(DailyScore().Transform(), false);
    auto* badge = badgeObject->AddComponent<UI::NotificationBadgeView>();
    // The badge must be attached before Init(), which is where the presenter for it is made. As a
    // child of the button it goes away with the screen.
    DailyScore().m_notificationBadge = badge;
    auto launcher = std::make_shared<Launcher>();

    access->granted = false;
    DailyScore().Init(layer, launcher);
    DailyScore().UpdateNotificationStatus();
    // Init() and the status update have both run by now, so neither of them may create, follow or
    // write a badge while access is refused.
    EXPECT_EQ(DailyScore().BadgePresenter(), nullptr) << "no badge without access";
    EXPECT_TRUE(visibility->tracked.empty());
    EXPECT_TRUE(visibility->written.empty());

    access->granted = true;
    DailyScore().Init(layer, launcher);
    // The accessor's type is more general, so the cast checks which presenter was made. A
    // different one would give null and stop the test at the next line.
    auto* presenter = dynamic_cast<UI::NotificationBadgePresenter*>(DailyScore().BadgePresenter());
    ASSERT_NE(presenter, nullptr);
    // Two kinds of badge are involved: the button shows its own, EnterAquilor, and follows
    // StartScreenBirdCard to learn when to work it out again.
    EXPECT_EQ(presenter->Type(), UI::NotificationBadgeType::EnterAquilor);
    EXPECT_FALSE(badgeObject->ActiveSelf()) << "the badge starts hidden";
    EXPECT_EQ(visibility->tracked,
              std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::StartScreenBirdCard});

    // Emptied so that the entries checked below come from the status update and not from Init().
    visibility->written.clear();
    DailyScore().UpdateNotificationStatus();
    Run(1);
    ASSERT_FALSE(visibility->written.empty()) << "the status update records the badge";
    EXPECT_EQ(visibility->written.back(), std::make_pair(UI::NotificationBadgeType::EnterAquilor, false));

    // A change of the bird card's badge resolves this one again (the bootcamp's answer is off here).
    badge->SetVisibility(true);
    // Written to the inner tracker directly: the followers are still called, but the change is not
    // mixed into `written`.
    visibility->real.SetVisibility(UI::NotificationBadgeType::StartScreenBirdCard, 7, true);
    Run(1);
    EXPECT_FALSE(badgeObject->ActiveSelf());

    Engine::Object::DestroyImmediate(screen->GameObject());
    screen = nullptr;
    // Matches the one entry in `tracked`, so what was followed is released when the button is
    // destroyed.
    EXPECT_EQ(visibility->untracked,
              std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::StartScreenBirdCard});
    // Changes the followed kind once more after the screen has gone. There is no value left to
    // check: the frame simply has to pass without a callback reaching the destroyed badge.
    visibility->real.SetVisibility(UI::NotificationBadgeType::StartScreenBirdCard, 7, false);
    Run(1);
}

TEST_F(FeatureButtonTest, InTutorialModeTheButtonShrinksToATenthAndIsNotHitThenComesBack) {
    Create();
    DailyScore().SetInTutorialMode(true);
    EXPECT_FLOAT_EQ(DailyScore().Transform()->LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(DailyScore().Transform()->LocalScale().z, 0.1f);
    // At a tenth of its size the button would still have a small area to hit, so the collider is
    // switched off as well.
    EXPECT_FALSE(DailyScore().m_collider->Enabled());
    DailyScore().SetInTutorialMode(false);
    EXPECT_FLOAT_EQ(DailyScore().Transform()->LocalScale().y, 1.0f);
    EXPECT_TRUE(DailyScore().m_collider->Enabled());
}

TEST_F(FeatureButtonTest, AMaintenanceIsAnnouncedOnlyStrictlyInsideItsNotificationWindow) {
    // With a notice of 3600 s the window opens at 11:00:00 and ends at 12:00:00. Both ends are
    // outside it, which the rows check to the second: 11:00:01 and 11:59:59 are in, 11:00:00 and
    // 12:00:00 are out.
    gateway->ExpectedMaintenanceTime = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    gateway->MaintenanceNotificationDurationSeconds = 3600.0f;
    struct Case {
        DateTime now;
        bool announced;
    };
    const std::vector<Case> cases = {
        {DateTime(2026, 3, 1, 11, 0, 0, DateTimeKind::Utc), false},
        {DateTime(2026, 3, 1, 11, 0, 1, DateTimeKind::Utc), true},
        {DateTime(2026, 3, 1, 11, 59, 59, DateTimeKind::Utc), true},
        {DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc), false},
    };
    for (const Case& c : cases) {
        clock->now = c.now;
        EXPECT_EQ(Platform::GameMaintenanceInfo::HasUpcomingMaintenance(*gateway, *clock), c.announced)
            << c.now.ToString();
    }
    // Half past eleven lies inside the window used above, so the two refusals that follow come
    // from the changed setting and not from the time.
    clock->now = DateTime(2026, 3, 1, 11, 30, 0, DateTimeKind::Utc);
    gateway->MaintenanceNotificationDurationSeconds = 0.0f;
    EXPECT_FALSE(Platform::GameMaintenanceInfo::HasUpcomingMaintenance(*gateway, *clock)) << "no notice period";
    gateway->MaintenanceNotificationDurationSeconds = 3600.0f;
    // A default-built time means that no maintenance is planned.
    gateway->ExpectedMaintenanceTime = DateTime();
    EXPECT_FALSE(Platform::GameMaintenanceInfo::HasUpcomingMaintenance(*gateway, *clock)) << "none planned";
}

TEST_F(FeatureButtonTest, APressInsideTheWindowShowsTheNoticeAndAfterTheCountdownPressesDoNothing) {
    gateway->ExpectedMaintenanceTime = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    gateway->MaintenanceNotificationDurationSeconds = 3600.0f;
    // 5400 s is one hour and 30 minutes, which is what the notice must spell out.
    gateway->MaintenanceDurationSeconds = 5400.0f;
    auto localization = std::make_shared<UI::Tests::TableLocalization>();
    // Three texts are supplied. A key without one comes back as itself, which is why the title and
    // the button are compared with their keys below.
    localization->texts = {{"Maintenance-Popup-Message", "Down for {0} from {1}"},
                           {"Time-Duration-Hour", "hour"},
                           {"Time-Duration-Minutes", "minutes"}};
    // Two seconds before the start: inside the window, and close enough to reach the end of the
    // countdown by moving the clock.
    clock->now = DateTime(2026, 3, 1, 11, 59, 58, DateTimeKind::Utc);
    Create();
    // Keeps the screen's own services and replaces the localization, then initialises the button
    // again so that it works with the new set.
    FeatureButtonServices buttonServices = services.FeatureButtons();
    buttonServices.Localization = localization;
    Maintenance().SetServices(buttonServices);
    Maintenance().Init(layer);
    ASSERT_TRUE(Maintenance().GameObject()->ActiveSelf());
    EXPECT_TRUE(Countdown()->ActiveSelf());
    EXPECT_DOUBLE_EQ(Maintenance().TimeLeft().TotalSeconds(), 2.0);

    // The press is over before the notice is on the stack, so the popup is looked for after one
    // more frame.
    EXPECT_TRUE(Maintenance().ButtonPressed()->HasFinished()) << "the notice is not awaited";
    Run(1);
    UI::GUIErrorPopup* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->HeaderLabel()->Text(), "Maintenance-Popup-Title");
    // {0} is the duration and {1} the planned start, 1 March at 12:00, with the month written
    // first.
    EXPECT_EQ(notice->MessageLabel()->Text(), "Down for 1 hour 30 minutes from 03/01 12:00");
    EXPECT_EQ(notice->OkButtonLabel()->Text(), "Button-Back");
    // Frames before and after the click give the popup time to finish opening and then closing.
    Run(10);
    notice->OkButton()->PerformClick();
    Run(10);
    // The first notice has to be gone here, or the last check of the test could not tell it from a
    // new one.
    ASSERT_EQ(Notice(), nullptr);

    // Exactly the planned time, where nothing is left to count. The frame after it lets the
    // countdown notice and close the button.
    clock->now = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    Run(1);
    EXPECT_FALSE(Countdown()->ActiveSelf());
    EXPECT_FALSE(Maintenance().GameObject()->ActiveSelf()) << "the timed button closes at the end";
    // Called directly, since a hidden button takes no click: the handler itself must decline to
    // open a notice.
    EXPECT_TRUE(Maintenance().ButtonPressed()->HasFinished());
    Run(1);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(FeatureButtonTest, OutsideTheWindowTheMaintenanceButtonIsHiddenAndAPressShowsNothing) {
    // The window runs from 13:00 to 14:00. The clock stays at the fake's own starting time, which
    // has to lie outside it.
    gateway->ExpectedMaintenanceTime = DateTime(2026, 3, 1, 14, 0, 0, DateTimeKind::Utc);
    gateway->MaintenanceNotificationDurationSeconds = 3600.0f;
    Create();
    EXPECT_FALSE(Maintenance().GameObject()->ActiveSelf());
    EXPECT_TRUE(Maintenance().ButtonPressed()->HasFinished());
    Run(1);
    EXPECT_EQ(Notice(), nullptr);
}

// The button tutorial as shipped, over the start screen's real bootcamp button.
class ButtonTutorialTest : public FeatureButtonTest {
protected:
    // The tutorial is loaded from the real assets, so the resource root and the scene component
    // types are set before Open() asks for the template. The base class is already built at this
    // point, which is what allows Create() here.
    ButtonTutorialTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        UI::RegisterUISceneComponents();
        RegisterShellSceneComponents();
        Create();
        DailyScore().Init(layer, launcher);
    }
    // Shows the tutorial over the real button. The context carries a plain pointer to that button,
    // so the screen has to stay alive while the tutorial is open.
    GUIDailyScoreChallengeButtonTutorial* Open() {
        auto context = std::make_shared<GUIDailyScoreChallengeButtonTutorial::InitContext>();
        context->DailyScoreChallengeButton = &DailyScore();
        // Both advisor callbacks write to one list, so `said` also shows the order: the message as
        // spoken and "(hidden)" for a hide. They capture the fixture, which outlives the popup.
        context->Given.AdvisorSay = [this](const std::string& text) { said.push_back(text); };
        context->Given.AdvisorHide = [this] { said.push_back("(hidden)"); };
        context->Given.Message = [] { return std::string("Meet the bootcamp"); };
        return core->GetFullScreenPopupStack()->ShowTemplate<GUIDailyScoreChallengeButtonTutorial>(
            "UI/DailyScoreChallenge/GUIDailyScoreChallengeButtonTutorial", context);
    }
    // The limit of 0.5 lies between the tutorial's scale of 0.1 and the normal 1, so neither needs
    // an exact comparison.
    bool Shrunk() { return DailyScore().Transform()->LocalScale().x < 0.5f; }

    std::shared_ptr<Launcher> launcher = std::make_shared<Launcher>();
    std::vector<std::string> said;
};

TEST_F(ButtonTutorialTest, ItPointsAtACopyAfterItsIntroAndItsPressClosesItThenOpensTheBootcamp) {
    GUIDailyScoreChallengeButtonTutorial* tutorial = Open();
    ASSERT_NE(tutorial, nullptr);
    TutorialPointer* pointer = tutorial->m_tutorialPointer.Get();
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(Shrunk());
    // The copy is visible while the real button is shrunk, so the player sees one button and not
    // two.
    EXPECT_TRUE(tutorial->m_fakeDailyScoreEventButton->GameObject()->ActiveSelf());
    EXPECT_EQ(said, std::vector<std::string>{"Meet the bootcamp"});
    EXPECT_FALSE(pointer->Visible());
    EXPECT_FALSE(coordinator->IsInteractionAllowed(tutorial->GetInteractionLayer().get())) << "the intro holds it";

    Run(15);  // 0.3 s
    EXPECT_FALSE(pointer->Visible());
    Run(10);  // 0.5 s
    EXPECT_TRUE(coordinator->IsInteractionAllowed(tutorial->GetInteractionLayer().get()));
    EXPECT_TRUE(pointer->Visible());
    // The pointer aims at a position inside the tutorial, on the copy, and not at the shrunk
    // button of the screen.
    EXPECT_EQ(pointer->Target(), tutorial->m_buttonPointerPosition.Get());
    EXPECT_EQ(pointer->State(), PointerAnimationState::Tap);

    PressBack();
    Run(1);
    // The same object is still on the stack, so it was neither closed nor replaced by another.
    EXPECT_EQ(core->GetFullScreenPopupStack()->Find<GUIDailyScoreChallengeButtonTutorial>(), tutorial)
        << "the back key is ignored";

    // Moved while the tutorial is already open: a position copied once at the start would leave
    // the copy behind.
    DailyScore().Transform()->SetPosition({3.0f, 4.0f, 0.0f});
    Run(1);
    EXPECT_FLOAT_EQ(tutorial->m_buttonParent->Position().x, 3.0f) << "the copy follows the real button";
    EXPECT_FLOAT_EQ(tutorial->m_buttonParent->Position().y, 4.0f);

    // The look is restored within this call, before any frame runs: the copy and the pointer are
    // hidden and the real button is back at its size. Closing and opening the bootcamp follow over
    // the next frames.
    std::shared_ptr<UI::UIOperation> press = tutorial->OnFakeButtonPressed();
    EXPECT_FALSE(pointer->Visible());
    EXPECT_FALSE(tutorial->m_fakeDailyScoreEventButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(Shrunk());
    EXPECT_EQ(said.back(), "(hidden)");
    EXPECT_TRUE(launcher->origins.empty()) << "the bootcamp opens after the close";
    // 30 frames are 0.6 s, in which the popup leaves the stack and the launch begins.
    Run(30);
    EXPECT_EQ(core->GetFullScreenPopupStack()->Find<GUIDailyScoreChallengeButtonTutorial>(), nullptr);
    ASSERT_EQ(launcher->origins.size(), 1u);
    EXPECT_EQ(launcher->origins[0], DailyScore().Transform());
    // The launcher's first trip waits on `going`, and the press waits for the trip.
    EXPECT_FALSE(press->HasFinished()) << "the press lasts as long as the opening";
    launcher->going.SetResult();
    Run(1);
    EXPECT_TRUE(press->HasFinished());
}

TEST_F(ButtonTutorialTest, ClosedWithoutAPressItGivesTheRealButtonItsLookBackAndOpensNothing) {
    GUIDailyScoreChallengeButtonTutorial* tutorial = Open();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(Shrunk());
    // Calling Back() on the popup does close it, unlike the back key, which it ignores.
    tutorial->Back();
    Run(2);
    EXPECT_EQ(core->GetFullScreenPopupStack()->Find<GUIDailyScoreChallengeButtonTutorial>(), nullptr);
    EXPECT_FALSE(Shrunk());
    // Leaving without a press has to undo both halves of the tutorial look, the scale and the
    // collider, or the button would stay dead on the screen.
    EXPECT_TRUE(DailyScore().m_collider->Enabled());
    EXPECT_TRUE(launcher->origins.empty());
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
