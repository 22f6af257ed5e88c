/*
 * Runs the real profile setup popup on engine objects built by hand, with fake services behind it.
 * The fixture's SetUp creates the popup and its basic widgets; a test then adds the optional
 * widgets it needs, adjusts the services, and calls the popup's SetServices before its own
 * SetUp(layer), which wires everything together. After that, tests switch tabs, click buttons,
 * type or send events, and read the widgets and the recordings. Several finish with the popup's
 * TearDown, which has to undo what SetUp took hold of.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "profile/events/ProfileEvents.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/avatars/AvatarWidgets.h"
#include "flock/avatars/Avatars.h"
#include "flock/ports/social/FrameLevels.h"
#include "player/controller/SocialManager.h"
#include "profile/profile_setup/PlayerNameRules.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"
#include "runtime/Exception.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/widgets/PlayerNames.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile;
using namespace Brask::Tezra::Player::Authentication;
using TabType = GUIPlayerProfileTabButtons::TabType;

// The edition's device driver: no platform, never available.
class UnavailableAuthenticator final : public IThirdPartyAuthenticator {
public:
    Runtime::Task<void> StartConnectToDeviceSpecificPlatformFlow(
        Player::SocialEntryPointType, AuthenticationResultDelegate<AuthenticationVoidResult> onCompleted,
        ShowInfoPopupData) override {
        // The error is delivered before the task completes, so a caller waiting on the callback is
        // not left hanging.
        onCompleted(ThirdPartyAuthenticationResult<AuthenticationVoidResult>::FromError(
            ThirdPartyAuthenticatorErrorType::ThirdPartyError));
        co_return;
    }
    Runtime::Task<void> StartDisconnectFromDeviceSpecificPlatformFlow(DisconnectResultDelegate) override { co_return; }
    Runtime::Task<bool> TryDisconnectFromDeviceSpecificPlatform() override { co_return false; }
    bool IsConnectedToDeviceSpecificPlatform() override { return false; }
    bool IsConnectionToDeviceSpecificPlatformAvailable() override { return false; }
    ThirdPartyDeviceSpecificPlatform GetDeviceSpecificPlatform() override {
        return ThirdPartyDeviceSpecificPlatform::None;
    }
};

// Records which avatar ids are asked for. An empty configuration is a valid answer here, so no
// avatar assets are needed.
class RecordingAvatars final : public Flock::Avatars::IAvatarAssetConfigurationProvider {
public:
    Runtime::Task<void> LoadAvatarBundleAsync() override { co_return; }
    std::optional<Flock::Avatars::AvatarConfiguration> Get(int32_t avatarId) override {
        asked.push_back(avatarId);
        return std::nullopt;
    }
    std::optional<Flock::Avatars::AvatarConfiguration> Get(const std::string&) override { return std::nullopt; }
    std::vector<int32_t> GetAnimatedAvatarIds() override { return {}; }
    std::vector<int32_t> asked;
};

// One level per 100 XP.
class HundredsFrames final : public Social::IFramesConfig {
public:
    // Integer division gives the level: 250 XP is level 2, which began at 200 and ends at 300.
    // Negative XP needs its own case, because -50 / 100 would round to 0 and look like a real
    // level.
    int32_t GetFrameLevel(int32_t xp) const override { return xp < 0 ? -1 : xp / 100; }
    int32_t GetNextFrameLevelXpRequirement(int32_t xp) const override { return (xp / 100 + 1) * 100; }
    int32_t GetLastFrameLevelXpRequirement(int32_t xp) const override { return xp / 100 * 100; }
    int32_t GetMaxFrameLevel() const override { return 10; }
    int32_t GetXpReqByLevel(int32_t level) const override { return (level - 1) * 100; }
    std::string GetLocaKeyForFrameLevel(int32_t level) const override { return std::to_string(level); }
};

// Creates a new game object that carries one T and returns a reference to that component, ready to
// put in a widget field.
template <class T>
Engine::Ref<T> Make(const char* name) {
    return Engine::Ref<T>(Engine::GameObject::Create(name)->AddComponent<T>());
}

class ProfileSetupPopupTest : public ::testing::Test {
protected:
    // Fills the widget fields that most tests rely on. The feats tab, badges, price label, picture
    // and other labels stay unset, so a test that checks one must assign it before
    // popup->SetUp(layer). The rename price test calls this again to get a new popup for each
    // case.
    void SetUp() override {
        popup = Engine::GameObject::Create("setup")->AddComponent<GUIPlayerProfileSetupPopup>();
        popup->m_nameInput = Make<Engine::Widgets::TextInput>("name");
        popup->m_namePlaceholder = Make<Engine::Widgets::Label>("placeholder");
        popup->m_doneButton = Make<UI::GUI::Button>("done");
        popup->m_randomNameButton = Make<UI::GUI::Button>("random");
        popup->m_gemIcon = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("gem"));
        popup->m_playerNameInputControl = Make<PlayerNameInputControl>("control");
        // The control and the popup must share one input field; otherwise text typed into the
        // popup's field would not be the text the control cleans.
        popup->m_playerNameInputControl.Get()->m_inputField = popup->m_nameInput;
        auto* strip = Engine::GameObject::Create("tabs")->AddComponent<GUIPlayerProfileTabButtons>();
        for (TabType type : {TabType::Avatar, TabType::SignIn, TabType::Feats}) {
            GUIPlayerProfileTabButtons::WindowTab tab;
            tab.Type = type;
            tab.TabContentRoot = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("content"));
            tab.TabButton = Make<UI::GUI::Button>("tab");
            strip->m_tabs.push_back(tab);
        }
        popup->m_tabButtons = Engine::Ref<GUIPlayerProfileTabButtons>(strip);
        // All four sign-in buttons are present, so the sign-in test can check that each one is
        // hidden rather than merely absent.
        auto signIn = Make<GUISignInTab>("signIn");
        signIn.Get()->m_appleButton = Make<UI::GUI::Button>("apple");
        signIn.Get()->m_gpButton = Make<UI::GUI::Button>("gp");
        signIn.Get()->m_fbButton = Make<UI::GUI::Button>("fb");
        signIn.Get()->m_braskAccountButton = Make<UI::GUI::Button>("brask");
        popup->m_signInTab = signIn;
    }

    // Returns a new set each time, describing a player without a server record. Tests replace
    // single entries before handing it to SetServices. The lambdas that capture the fixture read
    // playerName and customName on each call, so those may be set after this returns.
    GUIPlayerProfileSetupPopup::Services Services() {
        GUIPlayerProfileSetupPopup::Services s;
        s.Flow.PlayerName = [this] { return playerName; };
        s.Flow.ServerName = [] { return std::optional<std::string>(); };
        s.Flow.PlayerAvatarId = [] { return 4; };
        s.Events = events;
        s.PlayerId = [] { return std::string("player-1"); };
        // Differs from the player id on purpose: a label's text shows which of the two ids was
        // used.
        s.CustomerId = [] { return std::string("customer-9"); };
        s.HasCustomNameAccess = [this] { return customName; };
        s.HasSignInAccess = [] { return true; };
        s.GenerateRandomPlayerNickname = [] { return true; };
        s.Localize = [](const std::string& key) { return "<" + key + ">"; };
        s.Authenticator = std::make_shared<UnavailableAuthenticator>();
        s.Coordinator = std::make_shared<UI::UICoordinator>();
        // The sign-in tab works with the popup's own coordinator, so both see the same layers.
        s.SignIn.Coordinator = s.Coordinator;
        s.TrackSubFeature = [this](const std::string& feature) { tracked.push_back(feature); };
        return s;
    }

    // Declared first, so it is built before the other members of this class and destroyed after
    // them. RunFrames lets waiting tasks move on.
    Engine::EngineLoop loop;
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    // A plain pointer that the fixture does not delete. It dangles once a test destroys the
    // popup's game object.
    GUIPlayerProfileSetupPopup* popup = nullptr;
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Setup");
    std::string playerName;
    bool customName = true;
    std::vector<std::string> tracked;
};

TEST_F(ProfileSetupPopupTest, TheSignInTabIsReadyAndOpensWithNoButtonOnTheUnavailableDriver) {
    popup->SetServices(Services());
    popup->SetUp(layer);
    GUISignInTab* signIn = popup->m_signInTab.Get();
    ASSERT_TRUE(signIn->IsInitialized());
    EXPECT_TRUE(popup->m_tabButtons.Get()->GetTabButton(TabType::SignIn)->GameObject()->ActiveSelf());
    // The tab itself still opens; it is the driver, reporting no platform and no connection, that
    // leaves it without buttons.
    popup->ChangeTab(TabType::SignIn, true);
    for (const auto* button :
         {&signIn->m_appleButton, &signIn->m_gpButton, &signIn->m_fbButton, &signIn->m_braskAccountButton})
        EXPECT_FALSE(button->Get()->GameObject()->ActiveSelf());
    EXPECT_FALSE(popup->HasConnectedWithThirdParty());
}

TEST_F(ProfileSetupPopupTest, ANewPlayerGetsTheSeededNameAndTypingIsCleanedAtOnce) {
    popup->m_playerIdTitle = Make<Engine::Widgets::Label>("idTitle");
    popup->m_playerIdLabel = Make<Engine::Widgets::Label>("id");
    struct Flags final : Commons::Repositories::IRepository<bool> {
        void SetValue(const std::string& key, bool value) override { values[key] = value; }
        // Reading an unknown key inserts it with false. The exact comparison below would therefore
        // also fail if the popup read some other flag.
        bool GetValue(const std::string& key) override { return values[key]; }
        std::map<std::string, bool> values;
    };
    auto flags = std::make_shared<Flags>();
    GUIPlayerProfileSetupPopup::Services services = Services();
    services.Flags = flags;
    popup->SetServices(services);
    popup->SetUp(layer);
    EXPECT_EQ(flags->values, (std::map<std::string, bool>{{"hasSeenPlayerProfileSetup", true}}));
    EXPECT_EQ(popup->m_playerIdTitle.Get()->Text(), "<Player-ID>:");
    // The label shows the customer id, not the "player-1" that seeds the random name.
    EXPECT_EQ(popup->m_playerIdLabel.Get()->Text(), "customer-9");
    Engine::Widgets::TextInput* input = popup->m_nameInput.Get();
    // The first name is derived from the player id, so it can be computed again here; a truly
    // random name could not be compared.
    EXPECT_EQ(input->Value(), UI::Widgets::PlayerNameHelper::GetRandomName(RandomNameSeed("player-1")));
    // Setting the value acts like typing: the double space shrinks to one, the cleaned text is put
    // back in the field, and the flow receives that cleaned text as the chosen name.
    input->SetValue("a  b");
    EXPECT_EQ(input->Value(), "a b");
    EXPECT_EQ(popup->Flow()->SelectedName(), "a b");
    EXPECT_TRUE(popup->m_doneButton.Get()->GameObject()->ActiveSelf());
    EXPECT_TRUE(input->Interactable());
    EXPECT_FALSE(popup->m_randomNameButton.Get()->GameObject()->ActiveSelf());

    // Recording starts just before the close, so sounds sent while the popup opened or the name
    // changed are not counted.
    auto sounds = events->Record<NicknameAudioEventArgs>();
    popup->TearDown();
    ASSERT_EQ(sounds->size(), 1u) << "closing ends the nickname sound loop";
    // The empty state together with AllowPlay false is what stops the loop.
    EXPECT_EQ(sounds->front().PlayState, "");
    EXPECT_FALSE(sounds->front().AllowPlay);
}

TEST_F(ProfileSetupPopupTest, WithoutCustomNameAccessOnlyTheRandomButtonChangesTheName) {
    customName = false;
    playerName = "Red";
    popup->SetServices(Services());
    popup->SetUp(layer);
    Engine::Widgets::TextInput* input = popup->m_nameInput.Get();
    EXPECT_EQ(input->Value(), "Red");
    EXPECT_FALSE(input->Interactable());
    EXPECT_TRUE(popup->m_randomNameButton.Get()->GameObject()->ActiveSelf());
    // Works although the field is locked for typing, since the lock concerns the player's input
    // and not values set by code.
    popup->GenerateRandomName();
    EXPECT_NE(input->Value(), "Red");

    // The flow takes the first number, 12, as the selected avatar; 4 is the one the fixture's
    // player already has.
    events->Send(Flock::Avatars::PlayerAvatarChangedEvent{12, 4});
    EXPECT_EQ(popup->Flow()->SelectedAvatar(), 12);
    popup->TearDown();
    // A count of zero means that TearDown dropped every subscription. One left behind could call
    // into a popup that is gone.
    EXPECT_EQ(events->HandlerCount(), 0u);
}

TEST_F(ProfileSetupPopupTest, TabButtonsReportTheirTabAndEachTabNamesItsTexts) {
    GUIPlayerProfileSetupPopup::Services services = Services();
    // Done before the move below, after which services may no longer hold the coordinator.
    services.Coordinator->PushLayer(layer);
    popup->SetServices(std::move(services));
    popup->SetUp(layer);
    EXPECT_TRUE(tracked.empty());  // opening on the avatar tab is not a tab press
    GUIPlayerProfileTabButtons* strip = popup->m_tabButtons.Get();
    // The popup opens on the avatar tab, so starting with Feats and ending with Avatar makes each
    // click a real change of tab.
    for (TabType type : {TabType::Feats, TabType::SignIn, TabType::Avatar}) {
        strip->GetTabButton(type)->PerformClick();
        EXPECT_EQ(strip->CurrentTab(), type);
    }
    EXPECT_EQ(tracked, (std::vector<std::string>{"DailyQuestsFeats", "ProfileSignIn", "ProfileMain"}));
    // A tab without a tracking name is an error, not a silent switch.
    EXPECT_THROW(popup->ChangeTabWithTracking(TabType::Undefined, true), Runtime::ArgumentOutOfRangeException);

    using Keys = std::pair<std::string, std::string>;
    EXPECT_EQ(ProfileTabTextKeys(TabType::Avatar), (Keys{"Player-Profile-Header", "Player-Profile-Description"}));
    EXPECT_EQ(ProfileTabTextKeys(TabType::SignIn), (Keys{"Sign-In-Apple-Popup-Header", "Sign-In-Apple-Popup-Text"}));
    // The feats tab has neither header nor description, which shows as a pair of empty strings.
    EXPECT_EQ(ProfileTabTextKeys(TabType::Feats), (Keys{}));
}

// Covers the path from the popup to the picture widget. The player has no avatar, so the popup
// must work out the fallback itself, and 250 XP in the current season 7 must become a request for
// frame level 2.
TEST_F(ProfileSetupPopupTest, ThePictureShowsThePlayersFallbackAvatarInTheirSeasonFrame) {
    auto avatars = std::make_shared<RecordingAvatars>();
    HundredsFrames frames;
    std::vector<int32_t> requestedLevels;
    auto* picture = Engine::GameObject::Create("picture")->AddComponent<GUIPhotoOrAvatarWidget>();
    picture->m_avatarWidget = Make<Flock::Avatars::AvatarWidget>("avatar");
    GUIPhotoOrAvatarWidget::Services pictureServices;
    pictureServices.Events = events;
    pictureServices.Avatars = avatars;
    pictureServices.RequestPicture = [](const std::string&) {};
    // The lambdas refer to locals of this test, so the popup is torn down at the end while those
    // still exist.
    pictureServices.Frames = [&]() -> const Social::IFramesConfig* { return &frames; };
    pictureServices.RequestFrame = [&](int32_t level) {
        requestedLevels.push_back(level);
        return "frame#" + std::to_string(level);
    };
    pictureServices.CurrentSeasonId = [] { return std::optional<int32_t>(7); };
    // A decoy: if the picture looked the avatar up by itself it would get 1, and the check on the
    // last id asked for would fail.
    pictureServices.AvatarIdForPlayer = [](const std::string&) { return 1; };
    picture->SetServices(std::move(pictureServices));
    popup->m_photoOrAvatar = Engine::Ref<GUIPhotoOrAvatarWidget>(picture);

    GUIPlayerProfileSetupPopup::Services services = Services();
    services.Flow.PlayerAvatarId = [] { return -1; };  // no avatar chosen yet
    services.FrameXpAndSeason = [] { return std::pair<int32_t, int32_t>{250, 7}; };
    popup->SetServices(std::move(services));
    popup->SetUp(layer);

    const int32_t fallback = Player::TEZRAUser::GetAvatarIdForPlayer(std::string("player-1"));
    // Guards the test itself, because a fallback equal to the decoy would prove nothing.
    ASSERT_NE(fallback, 1);
    ASSERT_FALSE(avatars->asked.empty());
    EXPECT_EQ(avatars->asked.back(), fallback);
    // Comparing the whole list also shows that the frame was requested just once.
    EXPECT_EQ(requestedLevels, std::vector<int32_t>{2});
    popup->TearDown();
}

TEST_F(ProfileSetupPopupTest, TheSignInTabFindsTheAppsAuthenticatorWhenNoneIsGiven) {
    ::ServiceLocator<IThirdPartyAuthenticator>::SetService(std::make_shared<UnavailableAuthenticator>());
    GUIPlayerProfileSetupPopup::Services services = Services();
    // With no authenticator in the services, the one registered in the ServiceLocator is used.
    services.Authenticator = nullptr;
    popup->SetServices(std::move(services));
    popup->SetUp(layer);
    // EXPECT rather than ASSERT matters here: the test goes on after a failure, so the global
    // locator is still cleared and later tests do not inherit this driver.
    EXPECT_TRUE(popup->m_signInTab.Get()->IsInitialized());
    ::ServiceLocator<IThirdPartyAuthenticator>::SetService(nullptr);
}

// Counts redraws made through the direct call; the async variant finishes at once and is not
// counted.
struct CountingBadge final : UI::INotificationBadgePresenter {
    void UpdateVisibility(bool) override { ++updates; }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override {}
    bool GetVisibility() override { return false; }
    int updates = 0;
};

// Counts how often the feats are listed, which is how a test sees that the presenter refreshed the
// tab.
struct ListedFeats final : Feats::IFeatsController {
    std::vector<std::shared_ptr<Feats::FeatModel>> GetFeats() override {
        ++listed;
        return {};
    }
    std::shared_ptr<Feats::FeatModel> GetFeat(const std::string&) override { return nullptr; }
    bool HasUnclaimedRewards() override { return false; }
    bool ClaimReward(const std::string&, int32_t) override { return false; }
    void Shutdown() override {}
    void UpdateFeat(const std::string&, int32_t) override {}
    void RefreshFeats() override {}
    int listed = 0;
};

TEST_F(ProfileSetupPopupTest, TheFeatsTabAndTheBadgesGetTheirPresentersAndTheFeatsFollowTheTab) {
    popup->m_featsTab = Make<GUIFeats>("feats");
    popup->m_featsBadge = Make<UI::NotificationBadgeView>("featsBadge");
    popup->m_avatarSelectionBadge = Make<UI::NotificationBadgeView>("avatarBadge");
    popup->m_profilePictureButton = Make<UI::GUI::Button>("picture");
    std::map<UI::NotificationBadgeType, UI::INotificationBadgeView*> badgeViews;
    std::map<UI::NotificationBadgeType, std::shared_ptr<CountingBadge>> badges;
    auto feats = std::make_shared<ListedFeats>();
    Feats::IFeatsTabView* featsView = nullptr;
    // Stands for the open avatar selection; the test finishes it by hand to play the player
    // leaving that screen.
    auto selection = std::make_shared<UI::AsyncOperation>();

    GUIPlayerProfileSetupPopup::Services s = Services();
    // Keeps the view and the badge by type, so the test can check that each badge type was paired
    // with the right widget.
    s.CreateBadgePresenter = [&](UI::NotificationBadgeType type, UI::INotificationBadgeView* view) {
        badgeViews[type] = view;
        return badges[type] = std::make_shared<CountingBadge>();
    };
    s.CreateFeatsPresenter = [&](std::shared_ptr<Feats::IFeatsTabView> view,
                                 std::shared_ptr<Feats::INotificationBadgePresenter> badge) {
        featsView = view.get();
        // The real factory and presenter run here on a fake controller, so the listing counts
        // reflect the presenter's own behaviour.
        return Feats::FeatsTabFactory(feats, nullptr, events).CreatePresenter(std::move(view), std::move(badge));
    };
    s.OpenAvatarSelection = [selection] { return selection; };
    // A copy taken before s is moved away, because the layer is pushed only later.
    std::shared_ptr<UI::UICoordinator> coordinator = s.Coordinator;
    popup->SetServices(std::move(s));
    popup->SetUp(layer);

    EXPECT_EQ(badgeViews[UI::NotificationBadgeType::AvatarSelection], popup->m_avatarSelectionBadge.Get());
    EXPECT_EQ(badgeViews[UI::NotificationBadgeType::FeatsTab], popup->m_featsBadge.Get());
    EXPECT_EQ(badges[UI::NotificationBadgeType::AvatarSelection]->updates, 1);
    EXPECT_EQ(badges[UI::NotificationBadgeType::FeatsTab]->updates, 1) << "the feats presenter refreshes its badge";
    EXPECT_EQ(featsView, static_cast<Feats::IFeatsTabView*>(popup->m_featsTab.Get()));

    popup->ChangeTab(TabType::Feats, false);
    // The count runs from the creation of the controller, so 1 covers opening the popup and the
    // first visit together.
    EXPECT_EQ(feats->listed, 1);
    popup->ChangeTab(TabType::Avatar, false);
    popup->ChangeTab(TabType::Feats, false);
    // Returning to the tab lists the feats again: 1 from the first visit plus 1 makes 2, so
    // changes made in between would be seen.
    EXPECT_EQ(feats->listed, 2);

    // The picture's operation ends, and the avatar badge is redrawn, once the selection has exited.
    coordinator->PushLayer(layer);
    popup->m_profilePictureButton.Get()->PerformClick();
    // Holds its own reference, so the operation can still be checked after the layer has let go of
    // it.
    std::shared_ptr<UI::UIOperation> running = layer->CurrentOperation;
    ASSERT_TRUE(running);
    loop.RunFrames(2, 0.02);
    // Frames alone must not end the operation; it waits for the selection to finish.
    EXPECT_FALSE(running->HasFinished());
    selection->MarkAsFinished();
    loop.RunFrames(2, 0.02);
    EXPECT_TRUE(running->HasFinished());
    // One redraw from opening the popup plus one after the selection closed.
    EXPECT_EQ(badges[UI::NotificationBadgeType::AvatarSelection]->updates, 2);
    popup->TearDown();
}

// The popup can vanish while the avatar selection is still open. The waiting work must then finish
// without it, or the operation started by the click would stay open for good.
TEST_F(ProfileSetupPopupTest, ThePicturesOperationEndsAndTheBadgeIsRedrawnEvenWhenThePopupHasGoneFirst) {
    popup->m_avatarSelectionBadge = Make<UI::NotificationBadgeView>("avatarBadge");
    popup->m_profilePictureButton = Make<UI::GUI::Button>("picture");
    auto badge = std::make_shared<CountingBadge>();
    auto selection = std::make_shared<UI::AsyncOperation>();
    GUIPlayerProfileSetupPopup::Services s = Services();
    // The lambda holds the badge by value and returns the same one for every type, so it stays
    // alive and countable after the popup is destroyed.
    s.CreateBadgePresenter = [badge](UI::NotificationBadgeType, UI::INotificationBadgeView*) { return badge; };
    s.OpenAvatarSelection = [selection] { return selection; };
    std::shared_ptr<UI::UICoordinator> coordinator = s.Coordinator;
    popup->SetServices(std::move(s));
    popup->SetUp(layer);
    coordinator->PushLayer(layer);
    popup->m_profilePictureButton.Get()->PerformClick();
    std::shared_ptr<UI::UIOperation> running = layer->CurrentOperation;
    ASSERT_TRUE(running);
    // Taking the count here keeps the final check free of however many redraws opening the popup
    // needed.
    const int drawn = badge->updates;

    popup->TearDown();
    // The object is destroyed at once, before the selection ends, so what runs afterwards cannot
    // rely on the popup.
    Engine::Object::DestroyImmediate(popup->GameObject());
    selection->MarkAsFinished();
    loop.RunFrames(2, 0.02);
    EXPECT_TRUE(running->HasFinished());
    EXPECT_EQ(badge->updates, drawn + 1);
}

TEST_F(ProfileSetupPopupTest, TheRenamePriceShowsOnlyWhenARenameOfTheRecordCostsGems) {
    struct Case {
        const char* name;
        std::optional<std::string> serverName;
        bool flaggedInvalid;
        const char* playerName;
        bool priceShown;
    };
    // The price needs both a server record and a name that is not flagged. A flagged name may be
    // changed for free, and without a record the save creates one for free, so those cases show no
    // price.
    const std::vector<Case> cases = {
        {"a record", "Robin", false, "Robin", true},
        {"a record whose name is flagged invalid", "Robin", true, "Robin", false},
        {"a name but no record yet", std::nullopt, false, "Robin", false},
        {"neither", std::nullopt, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the popup and its widgets for each case, so visibility left over from one row
        // cannot decide the next.
        SetUp();
        popup->m_nameChangePriceLabel = Make<Engine::Widgets::Label>("price");
        GUIPlayerProfileSetupPopup::Services s = Services();
        playerName = c.playerName;
        // Captures a copy of the case, so the service does not depend on the loop variable.
        s.Flow.ServerName = [c] { return c.serverName; };
        s.Flow.IsPlayerNameInvalid = [c] { return c.flaggedInvalid; };
        s.Flow.ProfileChangeCost = [] { return 50; };
        popup->SetServices(std::move(s));
        popup->SetUp(layer);
        EXPECT_EQ(popup->m_nameChangePriceLabel.Get()->GameObject()->ActiveSelf(), c.priceShown);
        // The icon follows a different rule from the label: the label tells what a rename would
        // cost, while the icon waits until a paid rename has been chosen. With "Robin" on record
        // and "Robin" in the field nothing has changed yet.
        EXPECT_FALSE(popup->m_gemIcon.Get()->ActiveSelf());
        popup->TearDown();
    }
}

TEST_F(ProfileSetupPopupTest, TheBarsChangeHandsTheFlockPowerShowsAndTheRenamePriceIsNamed) {
    auto* panel = Engine::GameObject::Create("panel")->AddComponent<Testing::FakePlayerInfo>();
    auto* gems = Engine::GameObject::Create("gems")->AddComponent<Testing::FakeGemsBar>();
    UI::GUI::Button* more = Make<UI::GUI::Button>("more").Get();
    // Ties the button to the fake gem bar, so the test can see the popup switch it off.
    Testing::UseGetMoreButton(*gems, more);
    panel->gemsBar = Engine::Ref<IGemsBarView>(gems);
    auto* tickets = Engine::GameObject::Create("tickets")->AddComponent<Testing::FakeTicketsBar>();
    panel->ticketsBar = Engine::Ref<ITicketsBarView>(tickets);
    Engine::GameObject* menu = Engine::GameObject::Create("menu");
    // The menu starts as a holder of the tickets bar, so the popup has something to take away and
    // give back.
    tickets->AddDependency(menu, false);
    popup->m_flockPowerLabel = Make<Engine::Widgets::Label>("power");
    popup->m_nameChangePriceLabel = Make<Engine::Widgets::Label>("price");

    GUIPlayerProfileSetupPopup::Services s = Services();
    playerName = "Robin";
    s.Flow.ServerName = [] { return std::optional<std::string>("Robin"); };
    s.Flow.ProfileChangeCost = [] { return 50; };
    // The rename text alone has a placeholder; other keys come back unchanged.
    s.Localize = [](const std::string& key) -> std::string {
        return key == "Player-Setup-Name-Change2" ? "Rename for {0}" : key;
    };
    s.FormatNumber = [](int32_t n) { return "#" + std::to_string(n); };
    s.FlockPower = [] { return 777; };
    // No panel yet: the popup makes one on its own layer.
    std::vector<UI::UIInteractionLayer*> madeOn;
    // Answers null until CreatePlayerInfo has run, so the popup must ask again after creating the
    // panel instead of keeping the first answer.
    s.PlayerInfo = [panel, &madeOn]() -> IGUIPlayerInfo* { return madeOn.empty() ? nullptr : panel; };
    s.CreatePlayerInfo = [&madeOn](std::shared_ptr<UI::UIInteractionLayer> on) { madeOn.push_back(on.get()); };
    popup->SetServices(std::move(s));
    // Set before SetUp, because the tickets bar changes hands while the popup is being set up.
    popup->SetMainMenu(menu);
    popup->SetUp(layer);

    // Comparing the whole list checks two things: the panel was made once, and on the popup's own
    // layer.
    EXPECT_EQ(madeOn, std::vector<UI::UIInteractionLayer*>{layer.get()});
    EXPECT_TRUE(gems->HasDependency(popup));
    EXPECT_FALSE(more->GameObject()->ActiveSelf()) << "the gem bar's info button is off while the popup owns it";
    EXPECT_FALSE(tickets->HasDependency(menu)) << "the menu gives the tickets bar up while the popup is open";
    // Plain "777" and not "#777", so the power does not pass through FormatNumber, while the price
    // below does: 50 becomes "#50" and fills {0}.
    EXPECT_EQ(popup->m_flockPowerLabel.Get()->Text(), "777");
    EXPECT_EQ(popup->m_nameChangePriceLabel.Get()->Text(), "Rename for #50");
    EXPECT_TRUE(popup->m_nameChangePriceLabel.Get()->GameObject()->ActiveSelf());
    EXPECT_FALSE(popup->m_gemIcon.Get()->ActiveSelf());

    // Closing must reverse both exchanges: the popup lets go of the gem bar and the menu holds the
    // tickets bar again.
    popup->TearDown();
    EXPECT_FALSE(gems->HasDependency(popup));
    EXPECT_TRUE(tickets->HasDependency(menu));
}

}  // namespace
