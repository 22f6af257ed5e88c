/*
 * Tests a profile button that shows the nickname, flock power, badge and picture, and that on a
 * click runs a chain of checks before it opens the setup popup. The fake checks and popups write
 * to one shared log, so the order of steps across services can be compared as a list of strings.
 * Player, power, offline state and ban are fixture fields read when a service is called; a test
 * changes them and then sends an event or starts the flow. The fake tasks are already finished
 * when returned, except the setup popup's, which stays open until the test completes setupClosed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/tests/EventBusTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "flock/avatars/AvatarWidgets.h"
#include "flock/avatars/Avatars.h"
#include "flock/ports/social/FrameLevels.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "profile/profile_popup/GUIPlayerProfile.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UICoordinator.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;
using Profile::GUIPlayerProfile;
using Profile::ProfileBoardPlayer;

// Stands in for the connecting popup and notes its closing in the fixture's log. The log is held
// by reference, so it must outlive the popup.
struct GUIPlayerProfileTestsClosablePopup final : UI::Ports::IClosablePopup {
    explicit GUIPlayerProfileTestsClosablePopup(std::vector<std::string>& log) : log(log) {}
    Runtime::Task<void> CloseAsync() override {
        log.push_back("close connecting");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> WaitUntilClosedAsync() override { return Runtime::CompletedTask(); }
    std::vector<std::string>& log;
};

// Counts the calls to UpdateVisibility. The async variant is not counted, so a refresh made that
// way would not show in updates.
struct GUIPlayerProfileTestsBadgePresenter final : UI::INotificationBadgePresenter {
    void UpdateVisibility(bool) override { ++updates; }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override {}
    bool GetVisibility() override { return false; }
    int updates = 0;
};

class PlayerProfileButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // The same layer is later passed to Init, so the button works on a layer the coordinator
        // already knows.
        coordinator->PushLayer(layer);
        Engine::GameObject* object = Engine::GameObject::Create("profile");
        // The button and the profile sit on one object, so the origin checked after a click is the
        // transform of both.
        object->AddComponent<UI::GUI::Button>();
        profile = object->AddComponent<GUIPlayerProfile>();
        profile->m_changeNameButton = object->GetComponent<UI::GUI::Button>();
        profile->m_nickNameLabel = Label("nick");
        profile->m_flockPowerLabel = Label("power");
        profile->m_notificationBadgeView =
            Engine::GameObject::Create("badge")->AddComponent<UI::NotificationBadgeView>();
        menu = Engine::GameObject::Create("menu");

        GUIPlayerProfile::Services s;
        s.Events = events;
        // The angle brackets show that a text went through localization and with which key.
        s.Localize = [](const std::string& key) { return "<" + key + ">"; };
        s.LocalPlayer = [this] { return player; };
        // 2 differs from the chosen avatar 5 used below, so the recorded ids tell the fallback
        // from a chosen avatar.
        s.AvatarIdForPlayer = [](const std::string&) { return 2; };
        s.FlockPower = [this] { return power; };
        s.CreateBadgePresenter = [this](UI::INotificationBadgeView*) { return badge; };
        s.ShowConnectingPopup = [this] {
            log.push_back("show connecting");
            return std::make_shared<GUIPlayerProfileTestsClosablePopup>(log);
        };
        // A result of true means the player is offline and the flow has to stop after this check.
        s.TryBlockOffline = [this] {
            log.push_back("offline check");
            return Runtime::FromResult(offline);
        };
        // Two steps given by position: the session is restored first, then the login is checked.
        // Swapping them would change the order in the log.
        s.RefreshLogin = {[this] {
                              log.push_back("session restore");
                              return Runtime::CompletedTask();
                          },
                          [this] {
                              log.push_back("login check");
                              return Runtime::CompletedTask();
                          }};
        s.BanExpiry = [this] { return ban; };
        // A fixed clock, so that the ban cases fall on a known side of it whenever the tests run.
        s.ServerNow = [] { return Runtime::DateTime(2027, 1, 2, 12, 0, 0); };
        s.ShowBanPopup = [this](Runtime::DateTime) {
            log.push_back("ban popup");
            return Runtime::CompletedTask();
        };
        // Keeps its arguments for the test to compare. The task it returns stays pending until
        // setupClosed is completed, like a popup the player has not closed yet.
        s.OpenSetupPopup = [this](Engine::Transform* origin, Engine::GameObject* mainMenu) {
            log.push_back("setup popup");
            openedFrom = origin;
            openedMenu = mainMenu;
            return setupClosed.Task();
        };
        profile->SetServices(std::move(s));
        player.PlayerId = "me";
        player.Name = "Robin";
    }
    void TearDown() override {
        // The profile is torn down first, while its services and the coordinator are still in
        // place.
        profile->TearDown();
        // Releases a flow still waiting for the setup popup while the fixture fields it uses
        // exist. A test may have completed the source already, hence the Try form.
        setupClosed.TrySetResult();
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    Engine::Ref<Engine::Widgets::Label> Label(const char* name) {
        return Engine::Ref<Engine::Widgets::Label>(
            Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Label>());
    }

    // First member, so it is destroyed last, after the objects declared below it.
    Engine::EngineLoop loop;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Profile");
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<GUIPlayerProfileTestsBadgePresenter> badge =
        std::make_shared<GUIPlayerProfileTestsBadgePresenter>();
    GUIPlayerProfile* profile = nullptr;
    Engine::GameObject* menu = nullptr;
    ProfileBoardPlayer player;
    int32_t power = 1234;
    bool offline = false;
    // Empty means there is no ban.
    std::optional<Runtime::DateTime> ban;
    std::vector<std::string> log;
    Engine::Transform* openedFrom = nullptr;
    Engine::GameObject* openedMenu = nullptr;
    Runtime::TaskCompletionSource<void> setupClosed;
};

TEST_F(PlayerProfileButtonTest, ShowsTheNicknameOrItsFallbackAndFollowsTheDeckAndTheRecord) {
    // Cleared before Init, so that the first drawing has no name to show and must use the fallback
    // text.
    player.Name.clear();
    profile->Init(layer, menu);
    EXPECT_EQ(profile->m_nickNameLabel.Get()->Text(), "<Nickname-Message>");
    EXPECT_EQ(profile->m_flockPowerLabel.Get()->Text(), "1234");
    EXPECT_EQ(badge->updates, 1);

    // Changing the field alone does not touch the label; the new power is read when the event
    // arrives.
    power = 1500;
    events->Send(Flock::CardLevelChangedEventArgs{});
    EXPECT_EQ(profile->m_flockPowerLabel.Get()->Text(), "1500");
    player.Name = "Robin";
    events->Send(Player::BackendPlayers::BackendPlayerUpdatedArgs{});
    EXPECT_EQ(profile->m_nickNameLabel.Get()->Text(), "Robin");
    events->Send(Feats::FeatClaimedEventArgs{});
    events->Send(Feats::FeatTierChangedEventArgs{});
    // One update from Init and one from each of the two feat events make 3, so the deck and player
    // events above added none.
    EXPECT_EQ(badge->updates, 3);

    // Torn down, the button no longer follows the deck or the feats.
    profile->TearDown();
    // A value that differs from the shown 1500, so a handler still subscribed after the teardown
    // would be noticed.
    power = 1;
    events->Send(Hatchling::HatchlingScoreMultiplierUpdatedEvent{});
    events->Send(Feats::FeatClaimedEventArgs{});
    EXPECT_EQ(profile->m_flockPowerLabel.Get()->Text(), "1500");
    EXPECT_EQ(badge->updates, 3);
}

class GUIPlayerProfileTestsRecordingAvatars final : public Flock::Avatars::IAvatarAssetConfigurationProvider {
public:
    Runtime::Task<void> LoadAvatarBundleAsync() override { co_return; }
    std::optional<Flock::Avatars::AvatarConfiguration> Get(int32_t avatarId) override {
        asked.push_back(avatarId);
        return std::nullopt;
    }
    std::optional<Flock::Avatars::AvatarConfiguration> Get(const std::string&) override { return std::nullopt; }
    std::vector<int32_t> GetAnimatedAvatarIds() override { return {}; }
    // Never cleared during the test, so it holds the whole sequence of lookups in order.
    std::vector<int32_t> asked;
};

// One level per 100 XP.
class HundredsFrames final : public Social::IFramesConfig {
public:
    // Integer division drops the rest: 150 XP is level 1 and 350 XP is level 3. For 150 XP the
    // level runs from 100 to 200.
    int32_t GetFrameLevel(int32_t xp) const override { return xp / 100; }
    int32_t GetNextFrameLevelXpRequirement(int32_t xp) const override { return (xp / 100 + 1) * 100; }
    int32_t GetLastFrameLevelXpRequirement(int32_t xp) const override { return xp / 100 * 100; }
    int32_t GetMaxFrameLevel() const override { return 10; }
    // Takes levels counted from 1: level 2 starts at 100 XP.
    int32_t GetXpReqByLevel(int32_t level) const override { return (level - 1) * 100; }
    std::string GetLocaKeyForFrameLevel(int32_t level) const override { return std::to_string(level); }
};

TEST_F(PlayerProfileButtonTest, ThePictureShowsTheLocalAvatarAndFrameAndIsRedrawnWhenTheAvatarChanges) {
    auto avatars = std::make_shared<GUIPlayerProfileTestsRecordingAvatars>();
    HundredsFrames frames;
    auto* picture = Engine::GameObject::Create("picture")->AddComponent<Profile::GUIPhotoOrAvatarWidget>();
    // The photo, the progress bar and the frame container stay unassigned, so the picture is drawn
    // here with those references empty.
    picture->m_avatarWidget = Engine::Ref<Flock::Avatars::AvatarWidgetBase>(
        Engine::GameObject::Create("avatar")->AddComponent<Flock::Avatars::AvatarWidget>());
    Profile::GUIPhotoOrAvatarWidget::Services pictureServices;
    pictureServices.Events = events;
    pictureServices.Avatars = avatars;
    pictureServices.RequestPicture = [](const std::string&) {};
    pictureServices.Frames = [&frames]() -> const Social::IFramesConfig* { return &frames; };
    pictureServices.RequestFrame = [](int32_t level) { return "frame" + std::to_string(level); };
    // Equal to the player's LastSeason below. With another season the frame XP would count as 0
    // and the level checks would fail.
    pictureServices.CurrentSeasonId = [] { return std::optional<int32_t>(7); };
    picture->SetServices(std::move(pictureServices));
    // Has to be set before Init, because Init already draws the picture.
    profile->m_photoOrAvatar = Engine::Ref<Profile::GUIPhotoOrAvatarWidget>(picture);
    player.AvatarId = -1;
    player.FrameXp = 150;
    player.LastSeason = 7;
    profile->Init(layer, menu);
    EXPECT_EQ(avatars->asked, std::vector<int32_t>{2}) << "no chosen avatar: the player's fallback";
    EXPECT_EQ(picture->CurrentLevel(), 1);

    player.AvatarId = 5;
    player.FrameXp = 350;
    // Remembered so that the check below measures this one event, whatever Init added before.
    const int drawn = badge->updates;
    // The event carries no frame XP, yet the level rises to 3, so the redraw reads the local
    // player again instead of relying on the event's values.
    events->Send(Flock::Avatars::PlayerAvatarChangedEvent{5, -1});
    EXPECT_EQ(avatars->asked, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(picture->CurrentLevel(), 3);
    EXPECT_EQ(badge->updates, drawn + 1);
}

TEST_F(PlayerProfileButtonTest, AClickRunsTheChecksInOrderAndOpensTheSetupOnlyWhenTheyLetIt) {
    struct Case {
        const char* name;
        bool offline;
        std::optional<Runtime::DateTime> ban;
        std::vector<std::string> expected;
    };
    // The connecting popup closes after the last check and before the next popup opens, so the two
    // are not open together.
    const std::vector<std::string> checks = {"show connecting", "offline check", "session restore", "login check",
                                             "close connecting"};
    // Appends to a copy, so the shared list of checks stays the same for the next case.
    auto with = [&checks](std::vector<std::string> tail) {
        std::vector<std::string> all = checks;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // A ban counts while its expiry lies after the server time; an expired one lets the player
    // through. Offline ends the chain after its own check but still closes the connecting popup.
    const std::vector<Case> cases = {
        {"online, no ban", false, std::nullopt, with({"setup popup"})},
        {"ban over", false, Runtime::DateTime(2027, 1, 1, 0, 0, 0), with({"setup popup"})},
        {"banned", false, Runtime::DateTime(2027, 1, 3, 0, 0, 0), with({"ban popup"})},
        {"offline", true, std::nullopt, {"show connecting", "offline check", "close connecting"}},
    };
    profile->Init(layer, menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        offline = c.offline;
        ban = c.ban;
        // Reset so that an origin left by an earlier case cannot satisfy the check below.
        openedFrom = nullptr;
        std::shared_ptr<UI::UIOperation> operation = profile->TryOpenChangeNameWindow();
        // Finished although the setup popup's task is still pending, so the operation covers the
        // checks and the opening, not the time the popup stays open.
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_EQ(log, c.expected);
        if (c.expected.back() == "setup popup") {
            EXPECT_EQ(openedFrom, profile->GameObject()->Transform());
            EXPECT_EQ(openedMenu, menu);
        }
    }
}

TEST_F(PlayerProfileButtonTest, ThePressedButtonOpensTheSetupAndTheWaitEndsWhenItCloses) {
    profile->Init(layer, menu);
    profile->m_changeNameButton.Get()->PerformClick();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "setup popup");
    // Ends the flow the click started before the source is replaced.
    setupClosed.TrySetResult();

    // A completed source would end the next wait at once. The service lambda asks setupClosed for
    // its task when called, so the flow below gets the new one.
    setupClosed = Runtime::TaskCompletionSource<void>();
    Runtime::Task<void> flow = profile->GetPlayerNickAsync();
    EXPECT_FALSE(flow.IsCompleted());
    setupClosed.TrySetResult();
    EXPECT_TRUE(flow.IsCompleted());
}

TEST_F(PlayerProfileButtonTest, AFailingOfflineCheckStillClosesTheConnectingPopupAndOpensNothing) {
    ::TestSupport::ExpectLoggedErrors expected("offline check");
    profile->Init(layer, menu);
    // Replaces the services after Init with a set built in place. The ones not assigned here stay
    // empty, so the flow has to end before it needs them.
    profile->SetServices([this] {
        GUIPlayerProfile::Services failing;
        failing.Events = events;
        failing.ShowConnectingPopup = [this] {
            log.push_back("show connecting");
            return std::make_shared<GUIPlayerProfileTestsClosablePopup>(log);
        };
        // Throws during the call itself, before a task exists, so the flow has to guard the call
        // as well as the wait.
        failing.TryBlockOffline = []() -> Runtime::Task<bool> {
            throw Runtime::InvalidOperationException("no connection state");
        };
        // Logs if it is reached, so its absence from the list below proves that no setup was
        // opened.
        failing.OpenSetupPopup = [this](Engine::Transform*, Engine::GameObject*) {
            log.push_back("setup popup");
            return setupClosed.Task();
        };
        return failing;
    }());
    log.clear();
    Runtime::Task<void> flow = profile->GetPlayerNickAsync();
    // The flow completes normally; the exception is not passed on to the caller but appears as the
    // one logged error counted below.
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(log, (std::vector<std::string>{"show connecting", "close connecting"}));
    EXPECT_EQ(expected.Count(), 1u);
}

}  // namespace
