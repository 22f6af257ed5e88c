// The profile setup start-up action's launcher opens the setup popup from its shipped template on a
// real UI core, its tab changes go to the feature tracking, and its task ends when the popup has
// closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ProfileSetupWiring.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/widgets/Label.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "rewards/conversion/RewardConversion.h"
#include "flock/avatars/Avatars.h"
#include "profile/events/ProfileEvents.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"
#include "game/orchestration/events/EventManager.h"
#include "profile/profile_popup/AvatarRows.h"
#include "profile_screens/profile_setup/GUIAvatarSelectionPopup.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"
#include "shell/startup/OfferStartupActions.h"
#include "social/progress/FeatureTracking.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

// Opens the profile set-up and avatar selection popups through the client's own entry points, on a
// UI core built anew for each test, and checks the parts their templates bring. The fixture
// publishes the event bus, the UI services, the popup launcher and a recording tracker in the
// service locator, where the code under test finds them. OpenSetupPopup hands the test a suspended
// routine, and Close must get that same routine back to run it out. The save services are tested
// without a popup, by calling them directly and listening on the same event bus.
struct SubFeatures final : Social::IFeatureAccessTrackingService {
    void FeatureAccessed(const Analytics::FeatureType&) override {}
    // Names are kept in call order, so comparing the whole list also catches an extra or a
    // repeated entry.
    void SubFeatureAccessed(const Analytics::FeatureType& feature) override { entered.push_back(feature.ToString()); }
    void FeatureExited() override {}
    std::vector<std::string> entered;
};

class ProfileSetupPopupTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    // The order matters: the event bus and the coordinator are in the locator before the core is
    // initialized, and the core goes in only afterwards, so nothing can find a half-built core
    // there.
    ProfileSetupPopupTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<Profile::IProfileSetupPopupLauncher>::SetService(
            std::make_shared<Bootstrap::ProfileSetupPopupLauncher>());
        ::ServiceLocator<Social::IFeatureAccessTrackingService>::SetService(tracking);
    }
    // Empties the locator in the reverse order of the constructor. The locator is reached through
    // static calls and outlives the fixture, so a service left in it would still be found by the
    // next test.
    ~ProfileSetupPopupTemplateTests() override {
        ::ServiceLocator<Social::IFeatureAccessTrackingService>::SetService(nullptr);
        ::ServiceLocator<Profile::IProfileSetupPopupLauncher>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Runs the start-up action that opens the set-up popup until the popup shows.
    Engine::Routine OpenSetupPopup() {
        StartScreen::ActionShowPlayerProfileSetup action;
        Engine::Routine routine = action.Execute(std::make_shared<StartScreen::StartupActionContext>());
        // The first step must leave the routine suspended; false would mean that the action ended
        // without waiting for a popup. EXPECT is used because a fatal ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(routine.MoveNext());
        Frames(3);
        return routine;
    }
    // Closes the popup and runs the action to its end.
    void Close(Profile::GUIPlayerProfileSetupPopup* popup, Engine::Routine& routine) {
        popup->BackAfterTween();
        // The close needs frames to take effect, and the loop below runs none itself. The popup
        // therefore has to be gone before the loop starts, as the action keeps waiting while it is
        // open.
        Frames(5);
        while (routine.MoveNext()) {
        }
    }

    // These members are initialized before the constructor's body runs, so the body can already
    // publish them, and they are destroyed only after the destructor's body has emptied the
    // locator.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<SubFeatures> tracking = std::make_shared<SubFeatures>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

// The routine is stepped by hand: OpenSetupPopup takes the first step, a second one shows that the
// action still waits, and Close takes the rest.
TEST_F(ProfileSetupPopupTemplateTests, TheStartupActionOpensTheSetupPopupAndEndsWhenItCloses) {
    // This scope loads no advisor visuals.
    TestSupport::ExpectLoggedErrors expected1("No asset loader to load the visual");
    TestSupport::ExpectLoggedErrors expected2("No advisor visual for");
    Engine::Routine routine = OpenSetupPopup();
    // The cast gives null when the popup on top is of another type, and the ASSERT then stops the
    // test before anything is read through it.
    auto* popup = dynamic_cast<Profile::GUIPlayerProfileSetupPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_playerIdTitle.Get(), nullptr);
    EXPECT_EQ(popup->m_playerIdTitle.Get()->Text(), "Player-ID:");
    EXPECT_TRUE(routine.MoveNext()) << "the action waits while the popup is open";
    popup->ChangeTabWithTracking(Profile::GUIPlayerProfileTabButtons::TabType::SignIn, false);
    // Exactly one entry is expected, so this also shows that opening the popup reported no
    // sub-feature by itself.
    EXPECT_EQ(tracking->entered, std::vector<std::string>{"ProfileSignIn"});

    // The shipped template carries the picture, its button and badge, the tab strip and the feats tab.
    EXPECT_NE(popup->m_photoOrAvatar.Get(), nullptr);
    EXPECT_NE(popup->m_profilePictureButton.Get(), nullptr);
    EXPECT_NE(popup->m_avatarSelectionBadge.Get(), nullptr);
    EXPECT_NE(popup->m_featsBadge.Get(), nullptr);
    EXPECT_NE(popup->m_flockPowerLabel.Get(), nullptr);
    EXPECT_NE(popup->m_flockPowerInfoButton.Get(), nullptr);
    EXPECT_NE(popup->m_nameChangePriceLabel.Get(), nullptr);
    EXPECT_NE(popup->m_priceLabel.Get(), nullptr);
    // The tab parts used further down are asserted, while the parts only checked for presence use
    // EXPECT, so one run can report several missing ones.
    ASSERT_NE(popup->m_featsTab.Get(), nullptr);
    ASSERT_NE(popup->m_tabButtons.Get(), nullptr);
    using TabType = Profile::GUIPlayerProfileTabButtons::TabType;
    for (TabType type : {TabType::Avatar, TabType::SignIn, TabType::Feats}) {
        Profile::GUIPlayerProfileTabButtons::WindowTab* tab = popup->m_tabButtons.Get()->GetTab(type);
        ASSERT_NE(tab, nullptr);
        EXPECT_NE(tab->TabButton.Get(), nullptr);
        ASSERT_NE(tab->TabContentRoot.Get(), nullptr);
    }
    // The plain ChangeTab is enough here, as only the visible contents are checked from now on and
    // the tracker is not read again.
    popup->ChangeTab(TabType::Feats, false);
    EXPECT_TRUE(popup->m_featsTab.Get()->GameObject()->ActiveSelf());
    EXPECT_FALSE(popup->m_tabButtons.Get()->GetTab(TabType::Avatar)->TabContentRoot.Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_signInTab.Get()->GameObject()->ActiveSelf());

    Close(popup, routine);
    // The stack is asked by type instead of using the popup pointer, which may no longer point to
    // a live object after the close.
    EXPECT_EQ(core->PopupStack()->Find<Profile::GUIPlayerProfileSetupPopup>(), nullptr);
}

// The popup opens on the avatar tab: the other tabs' contents stay hidden until their tab is
// chosen, or the sign-in tab's buttons lie over the done button and take its presses.
TEST_F(ProfileSetupPopupTemplateTests, TheSetupPopupOpensShowingOnlyTheAvatarTab) {
    TestSupport::ExpectLoggedErrors expected1("No asset loader to load the visual");
    TestSupport::ExpectLoggedErrors expected2("No advisor visual for");
    Engine::Routine routine = OpenSetupPopup();
    auto* popup = dynamic_cast<Profile::GUIPlayerProfileSetupPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    using TabType = Profile::GUIPlayerProfileTabButtons::TabType;
    // Relies on the three tabs and their content roots being there, which the test above asserts.
    const auto shown = [popup](TabType type) {
        return popup->m_tabButtons.Get()->GetTab(type)->TabContentRoot.Get()->ActiveInHierarchy();
    };
    EXPECT_TRUE(shown(TabType::Avatar));
    EXPECT_FALSE(shown(TabType::SignIn));
    EXPECT_FALSE(shown(TabType::Feats));
    // Choosing a second tab shows that a change both reveals the new content and hides the one
    // shown before.
    popup->ChangeTab(TabType::SignIn, false);
    EXPECT_TRUE(shown(TabType::SignIn));
    EXPECT_FALSE(shown(TabType::Avatar));

    Close(popup, routine);
}

TEST_F(ProfileSetupPopupTemplateTests, TheAppsSaveServicesAnswerEveryPathAndSendTheSavedMessages) {
    // No gem shop is bound here.
    TestSupport::ExpectLoggedErrors noGemShop("No gem shop is bound");
    // Flow is taken out by value, so it stays usable after the temporary services object is gone
    // at the end of this statement.
    Profile::ProfileSetupFlow::Services flow = Bootstrap::ProfileSetupServicesFromApp().Flow;
    // An unset callback stops the test before the calls below. ShowError, ConsumeGems and Advise
    // are only checked for being bound; they are not called here.
    ASSERT_TRUE(flow.Save && flow.Saved && flow.ConfirmSpend && flow.HandlerDisplays && flow.ShowError &&
                flow.OpenGemShop && flow.ConsumeGems && flow.Advise);

    // Without the game-server controller the save fails at once instead of blocking the button.
    ::TestSupport::ExpectLoggedErrors expected("no game-server player controller");
    Runtime::Task<Profile::ProfileSaveAnswer> save = flow.Save(Profile::ProfileSaveRequest{true, "Robin", "", 3, 2});
    // No frame has run since the call, so the save must have completed within it. The result is
    // read only once that is certain.
    ASSERT_TRUE(save.IsCompleted());
    EXPECT_FALSE(save.Result().Success);

    std::vector<std::string> heard;
    auto nameKey = events->RegisterHandler<Profile::PlayerNameChangedEventArgs>(
        std::function<void(const Profile::PlayerNameChangedEventArgs&)>(
            [&heard](const Profile::PlayerNameChangedEventArgs& e) {
                // A missing old name is written as "none", so such a message would read
                // "Robin<-none" and could not pass for the expected "Robin<-".
                heard.push_back(e.NewName + "<-" + e.OldName.value_or("none"));
            }));
    auto avatarKey = events->RegisterHandler<Flock::Avatars::PlayerAvatarChangedEvent>(
        std::function<void(const Flock::Avatars::PlayerAvatarChangedEvent&)>(
            [&heard](const Flock::Avatars::PlayerAvatarChangedEvent&) { heard.push_back("avatar"); }));
    flow.Saved(Profile::ProfileSaveRequest{true, "Robin", "", 3, 2}, false);
    // The handlers hold a reference to the local list, while the event bus belongs to the fixture
    // and outlives this test's body, so they are taken off before the list goes.
    events->RemoveHandler<Profile::PlayerNameChangedEventArgs>(nameKey);
    events->RemoveHandler<Flock::Avatars::PlayerAvatarChangedEvent>(avatarKey);
    // The comparison fixes the order as well as the number: the avatar message comes first, then
    // the name, each once.
    EXPECT_EQ(heard, (std::vector<std::string>{"avatar", "Robin<-"}));

    // Only the codes the shared handler shows itself wait for its close; the rest go to the advisor.
    EXPECT_TRUE(flow.HandlerDisplays(Online::ErrorCode::ServerMaintenance));
    EXPECT_FALSE(flow.HandlerDisplays(Online::ErrorCode::ProfanityName));
    EXPECT_EQ(flow.ProfileChangeCost(), 100);

    // A change that costs nothing is saved without asking; without a shop the operation ends.
    int accepted = 0;
    // The refusal callback fails the test if it is taken. Acceptance is counted instead of
    // flagged, so a second call would show as 2.
    flow.ConfirmSpend(
        false, [&accepted] { ++accepted; }, [] { ADD_FAILURE() << "refused"; });
    EXPECT_EQ(accepted, 1);
    auto shop = std::make_shared<UI::AsyncOperation>();
    flow.OpenGemShop(shop);
    // Checked without running a frame: the operation has to be finished when OpenGemShop returns,
    // or whoever waits on it would go on waiting.
    EXPECT_TRUE(shop->HasFinished());
}

// The player holds no reward.
struct NoServerRewards final : Rewards::IRewardHttpRepository {
    std::optional<Rewards::ServerReward> Get(Rewards::RewardModels::RewardType,
                                             const std::vector<std::string>&) override {
        return std::nullopt;
    }
    // The asynchronous forms give the same empty answers as the direct ones, so the outcome does
    // not depend on which form the caller uses.
    Runtime::Task<std::optional<Rewards::ServerReward>> GetAsync(Rewards::RewardModels::RewardType,
                                                                 std::vector<std::string>) override {
        co_return std::nullopt;
    }
    std::vector<Rewards::ServerReward> GetAll() override { return {}; }
    Runtime::Task<std::vector<Rewards::ServerReward>> GetAllAsync() override { co_return {}; }
    std::vector<Rewards::ServerReward> GetAllOfRewardType(Rewards::RewardModels::RewardType) override { return {}; }
    Runtime::Task<std::vector<Rewards::ServerReward>> GetAllOfRewardTypeAsync(
        Rewards::RewardModels::RewardType) override {
        co_return {};
    }
};

TEST_F(ProfileSetupPopupTemplateTests, ThePictureButtonsAvatarSelectionOpensFromItsTemplateAndEndsWhenItCloses) {
    ::ServiceLocator<Rewards::IRewardHttpRepository>::SetService(std::make_shared<NoServerRewards>());
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(Events::Currency::ScreenTesting::RecordingRewardFactory());
    // A failed ASSERT returns from the test at once, so the two reward services are cleared by a
    // destructor, which runs on that path too. The fixture's destructor does not clear them.
    struct Unset {
        ~Unset() {
            ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
            ::ServiceLocator<Rewards::IRewardHttpRepository>::SetService(nullptr);
        }
    } unset;
    ASSERT_TRUE(Bootstrap::ProfileSetupServicesFromApp().OpenAvatarSelection);
    // The callback in the services is only checked for being bound; the popup is opened through
    // this function, whose returned operation tells when the selection has ended.
    std::shared_ptr<UI::UIOperation> selection = Bootstrap::OpenAvatarSelectionFromApp();
    Frames(3);
    auto* popup = dynamic_cast<Profile::GUIAvatarSelectionPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(selection->HasFinished());
    EXPECT_NE(popup->m_okButton.Get(), nullptr);
    EXPECT_NE(popup->m_selectedAvatarMarker.Get(), nullptr);
    UI::Widgets::InfiniteListPopulator* list = popup->m_avatarViewPopulator.Get();
    ASSERT_NE(list, nullptr);
    // No reward and no chapter here: one chapter row shows what the row template is made of.
    auto chapter = std::make_shared<Profile::ChapterIconsRowElementData>();
    chapter->Layer = popup->GetInteractionLayer();
    list->Init({chapter});
    // The list gets a few frames to build its row before the row is asked for.
    Frames(3);
    auto* row = dynamic_cast<Profile::GUIChapterIconsRow*>(list->RowShowing(0));
    ASSERT_NE(row, nullptr);
    // The size is asserted first, since the loop below would pass without checking anything if the
    // row had no icons.
    ASSERT_EQ(row->m_icons.size(), 4u);
    for (const auto& icon : row->m_icons) {
        ASSERT_NE(icon.Get(), nullptr);
        EXPECT_NE(icon.Get()->m_photoOrAvatar.Get(), nullptr);
        EXPECT_NE(icon.Get()->m_avatarButton.Get(), nullptr);
        EXPECT_NE(icon.Get()->m_button.Get(), nullptr);
    }

    popup->OnOkButtonPressed();
    // The close runs over several frames, and both ends are checked after it: the popup has left
    // the stack, and the operation that was unfinished while it was open has finished.
    Frames(30);
    EXPECT_EQ(core->PopupStack()->Find<Profile::GUIAvatarSelectionPopup>(), nullptr);
    EXPECT_TRUE(selection->HasFinished());
}

}  // namespace
}  // namespace Brask::Tezra
