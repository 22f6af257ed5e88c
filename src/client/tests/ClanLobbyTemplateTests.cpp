// Entering the clan lobby state builds the screen handler and the player's first clan screen from
// their shipped templates, and the lobby's popups open from theirs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/consent/PlayerSupport.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/content/Templates.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/orchestration/events/EventManager.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "social/clans/ClanLauncher.h"
#include "social/clans/ClanLobbyState.h"
#include "social/clans/ui/ClanEventViews.h"
#include "social/clans/ui/ClanInfoScreens.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "social/clans/ui/ClanPopups.h"
#include "social/clans/ui/ClanRequestRows.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/core/UICore.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra {
namespace {

using Social::ClanScreenType;
using Social::StartClanActions::Action;

// Drives the clan lobby state and its popups on a real UI core, with fakes where a test needs to
// steer a service. Entering the state builds a screen handler, which holds the overlay and the
// current screen, while popups open on the core's own stack. Services for the state have to be set
// before it is entered, and those for the overlay after, since the overlay does not exist earlier.
// Tests that enter a state end it themselves and run a few frames so that its objects can go. The
// log is shared by all cases of a test.
class ClanLobbyTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    ClanLobbyTemplateTest() {
        // Registration has to precede the first template, whose components are looked up among the
        // registered types.
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The coordinator is already published when the core initializes, and the core is
        // published last, under its interface type.
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // Clears the static service slots, which would otherwise carry this fixture's objects into the
    // next test.
    ~ClanLobbyTemplateTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Begins the state and lets it set up; the overlay of its screen handler, null when there is none.
    Social::GUIClanOverlayHandler* Enter(Social::ClanLobbyState& state,
                                         std::shared_ptr<const ::StateInfo> info = nullptr) {
        // The arguments live on this stack frame and are passed by address, so they stay valid
        // through the ten frames below, should the state's setup still read them.
        const ::GameStateChangeEventArgs args(::Code::System::GameState::ClanLobby, std::move(info));
        state._Begin(&args, ::Code::System::GameState::StartScreen);
        Frames(10);
        // Only a missing handler is guarded here. The overlay pointer belongs to the handler's
        // objects, so callers must not use it after the state has ended.
        return state.ScreenHandler() ? state.ScreenHandler()->Overlay() : nullptr;
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(ClanLobbyTemplateTest, WithoutAClanTheLobbyShowsItsFirstScreenAndTheLeavePopupOpens) {
    // Pairs the action the lobby is entered with and the screen it should lead to.
    struct Case {
        Action entry;
        ClanScreenType screen;
    };
    for (const Case& c : {Case{Action::Standard, ClanScreenType::GUIClanJoinAndCreateScreen},
                          Case{Action::FindClan, ClanScreenType::GUIClanBrowser}}) {
        SCOPED_TRACE(Social::ToString(c.screen));
        // A new state for each case, so the second entry does not start from the screen the first
        // one left behind.
        Social::ClanLobbyState state(events);
        ASSERT_NE(Enter(state, std::make_shared<Social::ClansStateInfo>(c.entry, std::nullopt)), nullptr);
        Social::GUIClanScreenHandler* handler = state.ScreenHandler();
        EXPECT_EQ(handler->CurrentType(), c.screen);
        ASSERT_NE(handler->CurrentScreen(), nullptr);
        // The screen must hang under the handler's own parent object, not merely exist somewhere
        // in the scene.
        EXPECT_EQ(handler->CurrentScreen()->GameObject()->Transform()->Parent(), handler->m_screenParent.Get());
        if (c.screen == ClanScreenType::GUIClanJoinAndCreateScreen) {
            // The handler returns the screen by its base type, so the cast also proves that the
            // object really is the join and create screen.
            auto* screen = dynamic_cast<Social::GUIClanJoinAndCreateScreen*>(handler->CurrentScreen());
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->m_joinButton);
            EXPECT_TRUE(screen->m_grid);
            EXPECT_TRUE(screen->m_notificationBadge);
        }
        EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No template named"));
        // The state's layer must accept input once the screen is up, or the lobby would be visible
        // but dead to presses.
        EXPECT_TRUE(core->Coordinator()->IsInteractionAllowed(state.Layer().get()));

        auto context = std::make_shared<Social::GUIClanLeaveClanPopup::InitContext>();
        // A leader with one other member left in the clan, which selects the leader variant
        // checked below.
        context->IsClanLeader = true;
        context->MemberCount = 2;
        int32_t regrets = 0;
        // The counter is captured by reference and outlives the popup's closing below. Counting
        // calls rather than setting a flag would also reveal a callback that runs twice.
        context->RegretCallback = [&regrets] { ++regrets; };
        auto* popup = core->GetFullScreenPopupStack()->Show<Social::GUIClanLeaveClanPopup>(context);
        Frames(5);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsLeaderVariant());
        ASSERT_TRUE(popup->headerLabel);
        EXPECT_EQ(popup->headerLabel->Text(), "Clan-Leave-Error-Header");
        // The two buttons exclude each other: a leader sees the leader button in place of the
        // plain leave button.
        EXPECT_TRUE(popup->m_leaderButton->GameObject()->ActiveSelf());
        EXPECT_FALSE(popup->m_leaveButton->GameObject()->ActiveSelf());
        // The leader variant hides its back button, yet the device back key still closes it.
        const Engine::Ref<Social::GUIClanLeaveClanPopup> shown(popup);
        events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        Frames(30);
        // Closing with the back key counts as regretting, and exactly once.
        EXPECT_EQ(regrets, 1);
        // The popup may already be destroyed after these frames, so the reference is tested before
        // it is asked whether it is open. Either outcome counts as closed.
        EXPECT_FALSE(shown && shown->IsOpen());

        state._End(nullptr);
        Frames(5);
        // No handler may survive the end of the state, or the next round of the loop would run
        // with two of them in the scene.
        EXPECT_EQ(Engine::Object::FindObjectOfType<Social::GUIClanScreenHandler>(), nullptr);
    }
}

TEST_F(ClanLobbyTemplateTest, TheChestShopOpensItsPopupFromTheTemplateAndWaitsUntilItIsClosed) {
    Social::ClanLobbyState state(events);
    // Entered without any state info, unlike the test above, which passes an entry action.
    Social::GUIClanOverlayHandler* overlay = Enter(state);
    ASSERT_NE(overlay, nullptr);

    // The products and the store check are the clan chest controller's and the shop's; the popup is
    // the shipped one.
    Social::GUIClanOverlayHandler::Services services;
    // The count is a fixed three, so the shop has products to offer. The lambda captures nothing,
    // so the coroutine does not depend on the lambda object staying alive.
    services.CountClanChestProducts = []() -> Runtime::Task<std::optional<size_t>> { co_return size_t{3}; };
    // The function that shows the shop is taken from the real services, so the press still opens
    // the real popup while the product count is faked.
    services.ShowClanChestShop = Social::GUIClanOverlayHandler::Services::FromServiceLocator().ShowClanChestShop;
    // Has to happen before the press, which then works with these services.
    overlay->SetServices(std::move(services));
    // The returned operation stands for the whole visit to the shop, so it must stay unfinished
    // while the popup is open and finish after it has closed.
    std::shared_ptr<UI::UIOperation> shop = overlay->OnClanChestShopPressed();
    Frames(5);
    auto* popup = Engine::Object::FindObjectOfType<Social::GUIClanChestShopPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(shop->HasFinished());
    // A warning about the chest shop would mean that the press took a path other than opening the
    // popup.
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "chest shop"));

    popup->Back();
    // Closing takes a number of frames, and the operation is checked after them.
    Frames(30);
    EXPECT_TRUE(shop->HasFinished());
    state._End(nullptr);
    Frames(2);
}

// Player support that opens nothing. It counts the sessions started and lets a test choose whether
// support is enabled.
class FakePlayerSupport final : public Analytics::IPlayerSupportHandler {
public:
    std::shared_ptr<UI::UIOperation> StartSession() override {
        ++sessions;
        // An operation that is already finished, so a caller waiting on it goes on without a frame
        // having to pass.
        return std::make_shared<UI::FinishedOperation>();
    }
    // Does not touch the counter, so a count of one proves that a session was started and not an
    // article shown.
    std::shared_ptr<UI::UIOperation> ShowArticle(const std::string&) override {
        return std::make_shared<UI::FinishedOperation>();
    }
    bool IsDeviceSupported() override { return true; }
    bool IsEnabled() override { return enabled; }
    void Initialize() override {}
    // Returned by IsEnabled. The test sets it before the lobby is entered, because the overlay
    // chooses its starting anchors from it.
    bool enabled = true;
    int32_t sessions = 0;
};

TEST_F(ClanLobbyTemplateTest, TheReportButtonOpensPlayerSupportAndTheOverlayStartsWithItsAnchors) {
    // Links the support switch with the anchors the overlay should start with.
    struct Case {
        bool enabled;
        Social::ClanAnchor anchors;
    };
    for (const Case& c : {Case{true, Social::GUIClanOverlayHandler::StartAnchorsWithSupport},
                          Case{false, Social::GUIClanOverlayHandler::StartAnchorsWithoutSupport}}) {
        SCOPED_TRACE(c.enabled);
        auto support = std::make_shared<FakePlayerSupport>();
        support->enabled = c.enabled;
        Social::ClanLobbyState state(events);
        // Set before the state is entered, so that the overlay finds the support handler when it
        // starts.
        state.SetPlayerSupport(support);
        // A member: no screen starts, so the overlay keeps its starting anchors.
        Social::ClanLobbyState::Services services;
        services.HasClan = [] { return true; };
        state.SetServices(std::move(services));
        Social::GUIClanOverlayHandler* overlay = Enter(state);
        ASSERT_NE(overlay, nullptr);
        // Confirms the precondition of the next check: with no screen started, nothing has
        // replaced the starting anchors.
        EXPECT_EQ(state.ScreenHandler()->CurrentScreen(), nullptr);
        EXPECT_EQ(overlay->CurrentAnchors(), c.anchors);
        ASSERT_TRUE(overlay->m_reportButton);
        // Finished at once, because the operation handed back by the fake is complete from the
        // start.
        EXPECT_TRUE(overlay->OnReportPressed()->HasFinished());
        // One session in both cases: the switch changes the anchors, but a press that reaches the
        // overlay starts a session even when support is disabled. The fake is new in each round,
        // so the count starts from zero.
        EXPECT_EQ(support->sessions, 1);
        EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "No player support"));
        state._End(nullptr);
        Frames(2);
    }
}

// Every other clan screen, popup and view opens from its shipped template with its fields bound.
TEST_F(ClanLobbyTemplateTest, TheOtherClanScreensPopupsAndViewsOpenFromTheirTemplates) {
    // This scope has no server configuration.
    TestSupport::ExpectLoggedErrors expected("No server configuration");
    Social::ClanLobbyState state(events);
    Social::ClanLobbyState::Services lobby;
    // Entered as a member, so no first screen starts and the cases below choose their screens
    // themselves.
    lobby.HasClan = [] { return true; };
    state.SetServices(std::move(lobby));
    ASSERT_NE(Enter(state), nullptr);
    Social::GUIClanScreenHandler* handler = state.ScreenHandler();
    // A plain pointer into the core, valid because the fixture holds the core for the whole test.
    UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    // Opens the template; returns what it opened (its fields checked), null when it did not open.
    using Open = std::function<Engine::Behaviour*()>;
    // The list of checks is evaluated before this function is entered, even when the popup failed
    // to open. That is why the callers write "shown &&" before they touch a field: with a null
    // popup the entries become false instead of crashing, and the null return below reports the
    // failure.
    auto popup = [](auto* shown, std::initializer_list<bool> bound) -> Engine::Behaviour* {
        if (!shown || !shown->IsOpen()) return nullptr;
        for (const bool field : bound) EXPECT_TRUE(field);
        return shown;
    };
    // Turns a template's short name into its full path by putting the handler's template folder in
    // front.
    auto path = [](const char* name) { return std::string(Social::GUIClanScreenHandler::TemplateFolder) + name; };
    struct Case {
        const char* name;
        Open open;
        // An error this fixture provokes by lacking a service, not by the template.
        const char* tolerated = nullptr;
    };
    // The entries capture the locals above by reference, so they may only run inside this test.
    // They run in list order and share one lobby and one popup stack.
    const std::vector<Case> cases = {
        {"GUIClanInfoScreen",
         [&] {
             auto context = std::make_shared<Social::GUIClanInfoScreen::Context>();
             context->ClanData.Name = "Bravo";
             context->ClanData.Description = "We fly";
             // This screen goes through the handler rather than the popup stack, so it is fetched
             // back as the current screen after some frames.
             handler->SwitchScreen(ClanScreenType::GUIClanInfoScreen, context);
             Frames(10);
             auto* screen = dynamic_cast<Social::GUIClanInfoScreen*>(handler->CurrentScreen());
             // The cast gives the null the same type as the other return, since a lambda with a
             // deduced return type needs all its returns to agree.
             if (!screen) return static_cast<Engine::Behaviour*>(nullptr);
             EXPECT_EQ(screen->m_clanNameLabel->Text(), "Bravo");
             // The clan's texts have to arrive in the label and the input field, which shows that
             // the fields are bound and that the context was read.
             EXPECT_EQ(screen->m_clanDescriptionInput->Value(), "We fly");
             EXPECT_FALSE(screen->m_saveButton->GameObject()->ActiveSelf()) << "nothing edited yet";
             EXPECT_TRUE(screen->m_saveButton && screen->m_leaveButton && screen->m_badgeButton &&
                         screen->m_clanTypeButton && screen->m_openImage && screen->m_closedImage);
             return static_cast<Engine::Behaviour*>(screen);
         },
         "No server configuration"},
        {"GUIClanChooseName",
         [&] {
             // This screen opens with no context at all.
             handler->SwitchScreen(ClanScreenType::GUIClanChooseName, nullptr);
             Frames(10);
             // If the switch had failed, the current screen would still be the info screen of the
             // case before. The cast then gives null and the case fails.
             auto* screen = dynamic_cast<Social::GUIClanChooseName*>(handler->CurrentScreen());
             if (!screen) return static_cast<Engine::Behaviour*>(nullptr);
             EXPECT_TRUE(screen->m_doneButton && screen->m_nameLabel && screen->m_avatarPlayTween);
             return static_cast<Engine::Behaviour*>(screen);
         }},
        {"GUIClanErrorPopup",
         [&] {
             auto context = std::make_shared<Social::GUIClanErrorPopup::InitContext>();
             // The forced message must reach the label word for word.
             context->ForcedErrorMessage = "Try later";
             auto* shown = stack->ShowTemplate<Social::GUIClanErrorPopup>(path("GUIClanErrorPopup"), context);
             return popup(shown, {shown && shown->m_message && shown->m_message->Text() == "Try later",
                                  shown && shown->m_okButton});
         }},
        {"GUIClanKickedOutPopup",
         [&] {
             auto context = std::make_shared<Social::GUIClanKickedOutPopup::InitContext>();
             context->ClanName = "Bravo";
             auto* shown = stack->ShowTemplate<Social::GUIClanKickedOutPopup>(path("GUIClanKickedOutPopup"), context);
             // Checks only that some text is there, because the clan's name is placed inside a
             // longer message.
             return popup(shown, {shown && shown->m_clanNameMessage && !shown->m_clanNameMessage->Text().empty(),
                                  shown && shown->m_okButton});
         }},
        {"GUIClanGenericYesNoPopup",
         [&] {
             auto context = std::make_shared<Social::GUIClanGenericYesNoPopup::InitContext>();
             context->TextOne = "Sure?";
             auto* shown =
                 stack->ShowTemplate<Social::GUIClanGenericYesNoPopup>(path("GUIClanGenericYesNoPopup"), context);
             // The yes button's label must not be blank, although the context gives no text for
             // it.
             return popup(shown, {shown && shown->m_yesButton && shown->m_noButton && shown->m_headerContainer &&
                                      shown->m_headerAndBodyContainer,
                                  shown && shown->m_yesButtonLabel && !shown->m_yesButtonLabel->Text().empty()});
         }},
        {"GUIClanRequestJoinConfirmationPopup",
         [&] {
             auto context = std::make_shared<Social::GUIClanRequestJoinConfirmationPopup::InitContext>();
             context->ClanName = "Bravo";
             auto* shown = stack->ShowTemplate<Social::GUIClanRequestJoinConfirmationPopup>(
                 path("GUIClanRequestJoinConfirmationPopup"), context);
             return popup(shown, {shown && shown->m_clanNameMessage && shown->m_yesButton && shown->m_noButton});
         }},
        {"GUIClanRequestsPopup",
         [&] {
             // The context carries no players, so the popup has to show its message for an empty
             // list.
             auto context = std::make_shared<Social::GUIClanRequestsPopup::InitContext>();
             auto* shown = stack->ShowTemplate<Social::GUIClanRequestsPopup>(path("GUIClanRequestsPopup"), context);
             return popup(shown, {shown && shown->m_requestsViewPopulator && shown->m_noRequestsMessage &&
                                      shown->m_noRequestsMessage->ActiveSelf(),
                                  shown && shown->m_clanRequestsLabel && !shown->m_clanRequestsLabel->Text().empty()});
         }},
        {"GUIClanRequestsPopup with a requester",
         [&] {
             auto context = std::make_shared<Social::GUIClanRequestsPopup::InitContext>();
             GameServer::Common::Models::Players::PublicPlayer player;
             player.PlayerId = "p-1";
             player.FacebookId = "fb-1";
             // The settings are optional and have to be created before the avatar can be set. An
             // avatar of 0 leaves the requester without one.
             player.ClientSettings.emplace().Avatar = 0;
             context->Players = {player};
             auto* shown = stack->ShowTemplate<Social::GUIClanRequestsPopup>(path("GUIClanRequestsPopup"), context);
             // The row and its picture are given a few frames to appear before the search below.
             Frames(3);
             // Without an avatar of its own the row's picture asks for the player's photo.
             bool pictured = false;
             // Searches all pictures in the scene and accepts the case if one carries the
             // requester's id, so it does not matter where in the popup the row sits.
             for (auto* picture : Engine::Object::FindObjectsOfType<Profile::GUIPhotoOrAvatarWidget>(true))
                 pictured = pictured || picture->FacebookId() == "fb-1";
             return popup(shown, {pictured});
         }},
        {"GUIClanRankInfo",
         [&] {
             auto context = std::make_shared<Social::GUIClanRankInfo::InitContext>();
             auto* shown = stack->ShowTemplate<Social::GUIClanRankInfo>(path("GUIClanRankInfo"), context);
             return popup(shown, {shown && shown->m_grid && shown->m_progressLabel});
         }},
        {"GUIClanRegionSelectionPopup",
         [&] {
             auto context = std::make_shared<Social::GUIClanRegionSelectionPopup::InitContext>();
             context->AddAnyOption = true;
             auto* shown =
                 stack->ShowTemplate<Social::GUIClanRegionSelectionPopup>(path("GUIClanRegionSelectionPopup"), context);
             Frames(3);
             // The any option at least is listed beside the item template.
             return popup(shown, {shown && shown->m_grid && shown->m_grid->Transform()->ChildCount() >= 1,
                                  shown && shown->m_regionItem && shown->m_gridCenteredChild});
         }},
        {"GUIClanAgeSelectionPopup",
         [&] {
             auto context = std::make_shared<Social::GUIClanAgeSelectionPopup::InitContext>();
             // The preselected age is also the number of rows expected below, since the list has
             // one row for each age up to 60. The selected element must exist as soon as the rows
             // are laid out.
             context->SelectedAge = 60;
             auto* shown =
                 stack->ShowTemplate<Social::GUIClanAgeSelectionPopup>(path("GUIClanAgeSelectionPopup"), context);
             Frames(3);
             return popup(shown, {shown && shown->m_okButton && shown->m_scrollView,
                                  shown && shown->m_grid && shown->m_grid->Transform()->ChildCount() == 60,
                                  shown && shown->SelectedElement() != nullptr});
         }},
        {"GUIClanSelectBadgePopup",
         [&] {
             // Opened by type, as the info screen opens it.
             auto context = std::make_shared<Social::GUIClanSelectBadgePopup::InitContext>();
             auto* shown = stack->Show<Social::GUIClanSelectBadgePopup>(context);
             // The badge is put together from three rows, and all three must have been built.
             return popup(shown, {shown && shown->m_doneButton && shown->m_badgeViewPopulator,
                                  shown && shown->Rows().size() == 3U});
         }},
        {"GUIClanChatMessage",
         [&] {
             // A plain view and not a popup: it is instantiated directly, has no open state to ask
             // for, and fails only by being null.
             auto* view =
                 Engine::Templates::InstantiateComponent<Social::GUIClanChatMessage>(path("GUIClanChatMessage"));
             // The fields are read only when the view exists. A null view is reported once, by the
             // loop that runs the cases.
             if (view) {
                 EXPECT_TRUE(view->m_message && view->m_timeStamp);
             }
             return static_cast<Engine::Behaviour*>(view);
         }},
        {"GUIClanEventElement",
         [&] {
             auto* view =
                 Engine::Templates::InstantiateComponent<Social::GUIClanEventElement>(path("GUIClanEventElement"));
             if (view) {
                 EXPECT_TRUE(view->m_pointsLabel && view->m_nameLabel && view->m_positionLabel && view->m_rewardObject);
                 // The list of labels to recolor is filled from the template, so its size shows
                 // whether all three entries were bound.
                 EXPECT_EQ(view->m_labelsToRecolor.size(), 3U);
             }
             return static_cast<Engine::Behaviour*>(view);
         }},
        {"GUIClanMoreInfoStreakboard",
         [&] {
             auto* view = Engine::Templates::InstantiateComponent<Social::GUIClanMoreInfoStreakboard>(
                 path("GUIClanMoreInfoStreakboard"));
             if (view) {
                 EXPECT_TRUE(view->m_header && view->m_scoreTop && view->m_scoreBot);
             }
             return static_cast<Engine::Behaviour*>(view);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks where this case's log entries begin. If the log holds four entries now, the scan
        // below starts at index 4, so an error from an earlier case is not blamed on this one.
        const size_t before = log.Entries().size();
        Engine::Behaviour* opened = c.open();
        // Two more frames let errors from the first updates appear while they can still be
        // assigned to this case.
        Frames(2);
        EXPECT_NE(opened, nullptr);
        for (size_t i = before; i < log.Entries().size(); ++i) {
            const auto& entry = log.Entries()[i];
            // Skips an entry only when the case names a tolerated text and the message contains
            // it. A case without one has null here, so its errors all count. Warnings pass in
            // either case, because the check below looks at errors and exceptions.
            if (c.tolerated && entry.message.find(c.tolerated) != std::string::npos) continue;
            EXPECT_TRUE(entry.type != Engine::LogType::Error && entry.type != Engine::LogType::Exception)
                << entry.message;
        }
    }
    state._End(nullptr);
    Frames(5);
}

// The list comes to rest on the entry it was dragged to, and OK reports that entry.
TEST_F(ClanLobbyTemplateTest, TheAgePopupReportsTheAgeTheDraggedListSettlesOn) {
    // No lobby state is entered here: the popup needs nothing but the core's popup stack.
    auto context = std::make_shared<Social::GUIClanAgeSelectionPopup::InitContext>();
    context->SelectedAge = 60;
    std::vector<int32_t> chosen;
    // Collects the reported ages in a vector, so that a second report would show up as well as a
    // wrong one. The finished operation lets the popup continue without waiting.
    context->OkButtonPressed = [&chosen](int32_t age) {
        chosen.push_back(age);
        return std::make_shared<UI::FinishedOperation>();
    };
    auto* popup = core->GetFullScreenPopupStack()->ShowTemplate<Social::GUIClanAgeSelectionPopup>(
        std::string(Social::GUIClanScreenHandler::TemplateFolder) + "GUIClanAgeSelectionPopup", context);
    // The rows have to be laid out and the list centered on 60 before it is moved, as the move is
    // relative to that position.
    Frames(3);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_scrollView);
    Engine::Widgets::ScrollView* scroll = popup->m_scrollView.Get();
    // Thirty rows of 80 up from the last age, and a little short of it, as a drag that let go.
    scroll->MoveRelative(Engine::Vector3(0.0f, -30.0f * 80.0f + 25.0f, 0.0f));
    // A small remaining speed, as after a real drag, so the list has to slow down before it can
    // settle on a row.
    scroll->SetCurrentMomentum(Engine::Vector3(0.0f, 1.0f, 0.0f));
    // Long enough for the momentum to fade and for the list to settle. Asked earlier, the
    // selection could still be changing.
    Frames(200);
    EXPECT_EQ(popup->SelectedAge(), 30);
    popup->OnOkPressed();
    // Exactly one report, with the age the list came to rest on and not the 60 it was opened with.
    EXPECT_EQ(chosen, std::vector<int32_t>{30});
    // Gives the popup time to close before the fixture takes its services away.
    Frames(30);
}

}  // namespace
}  // namespace Brask::Tezra
