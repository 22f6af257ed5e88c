// Entering the clan lobby state builds the screen handler and the player's first clan screen from
// their shipped templates, and the lobby's popups open from theirs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "analytics/consent/PlayerSupport.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "social/clans/ClanLauncher.h"
#include "social/clans/ClanLobbyState.h"
#include "social/clans/ui/ClanInfoScreens.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "social/clans/ui/ClanPopups.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

using Social::ClanScreenType;
using Social::StartClanActions::Action;

class ClanLobbyTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    ClanLobbyTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    ~ClanLobbyTemplateTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Begins the state and lets it set up; the overlay of its screen handler, null when there is none.
    Social::GUIClanOverlayHandler* Enter(Social::ClanLobbyState& state,
                                         std::shared_ptr<const ::StateInfo> info = nullptr) {
        const ::GameStateChangeEventArgs args(::Code::System::GameState::ClanLobby, std::move(info));
        state._Begin(&args, ::Code::System::GameState::StartScreen);
        Frames(10);
        return state.ScreenHandler() ? state.ScreenHandler()->Overlay() : nullptr;
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(ClanLobbyTemplateTest, WithoutAClanTheLobbyShowsItsFirstScreenAndTheLeavePopupOpens) {
    struct Case {
        Action entry;
        ClanScreenType screen;
    };
    for (const Case& c : {Case{Action::Standard, ClanScreenType::GUIClanJoinAndCreateScreen},
                          Case{Action::FindClan, ClanScreenType::GUIClanBrowser}}) {
        SCOPED_TRACE(Social::ToString(c.screen));
        Social::ClanLobbyState state(events);
        ASSERT_NE(Enter(state, std::make_shared<Social::ClansStateInfo>(c.entry, std::nullopt)), nullptr);
        Social::GUIClanScreenHandler* handler = state.ScreenHandler();
        EXPECT_EQ(handler->CurrentType(), c.screen);
        ASSERT_NE(handler->CurrentScreen(), nullptr);
        EXPECT_EQ(handler->CurrentScreen()->GameObject()->Transform()->Parent(), handler->m_screenParent.Get());
        if (c.screen == ClanScreenType::GUIClanJoinAndCreateScreen) {
            auto* screen = dynamic_cast<Social::GUIClanJoinAndCreateScreen*>(handler->CurrentScreen());
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->m_joinButton);
            EXPECT_TRUE(screen->m_grid);
            EXPECT_TRUE(screen->m_notificationBadge);
        }
        EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No template named"));
        EXPECT_TRUE(core->Coordinator()->IsInteractionAllowed(state.Layer().get()));

        auto context = std::make_shared<Social::GUIClanLeaveClanPopup::InitContext>();
        context->IsClanLeader = true;
        context->MemberCount = 2;
        int32_t regrets = 0;
        context->RegretCallback = [&regrets] { ++regrets; };
        auto* popup = core->GetFullScreenPopupStack()->Show<Social::GUIClanLeaveClanPopup>(context);
        Frames(5);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsLeaderVariant());
        ASSERT_TRUE(popup->headerLabel);
        EXPECT_EQ(popup->headerLabel->Text(), "Clan-Leave-Error-Header");
        EXPECT_TRUE(popup->m_leaderButton->GameObject()->ActiveSelf());
        EXPECT_FALSE(popup->m_leaveButton->GameObject()->ActiveSelf());
        // The leader variant hides its back button, yet the device back key still closes it.
        const Engine::Ref<Social::GUIClanLeaveClanPopup> shown(popup);
        events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        Frames(30);
        EXPECT_EQ(regrets, 1);
        EXPECT_FALSE(shown && shown->IsOpen());

        state._End(nullptr);
        Frames(5);
        EXPECT_EQ(Engine::Object::FindObjectOfType<Social::GUIClanScreenHandler>(), nullptr);
    }
}

TEST_F(ClanLobbyTemplateTest, TheChestShopOpensItsPopupFromTheTemplateAndWaitsUntilItIsClosed) {
    Social::ClanLobbyState state(events);
    Social::GUIClanOverlayHandler* overlay = Enter(state);
    ASSERT_NE(overlay, nullptr);

    // The products and the store check are the clan chest controller's and the shop's; the popup is
    // the shipped one.
    Social::GUIClanOverlayHandler::Services services;
    services.CountClanChestProducts = []() -> Runtime::Task<std::optional<size_t>> { co_return size_t{3}; };
    services.ShowClanChestShop = Social::GUIClanOverlayHandler::Services::FromServiceLocator().ShowClanChestShop;
    overlay->SetServices(std::move(services));
    std::shared_ptr<UI::UIOperation> shop = overlay->OnClanChestShopPressed();
    Frames(5);
    auto* popup = Engine::Object::FindObjectOfType<Social::GUIClanChestShopPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(shop->HasFinished());
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "chest shop"));

    popup->Back();
    Frames(30);
    EXPECT_TRUE(shop->HasFinished());
    state._End(nullptr);
    Frames(2);
}

class FakePlayerSupport final : public Analytics::IPlayerSupportHandler {
public:
    std::shared_ptr<UI::UIOperation> StartSession() override {
        ++sessions;
        return std::make_shared<UI::FinishedOperation>();
    }
    std::shared_ptr<UI::UIOperation> ShowArticle(const std::string&) override {
        return std::make_shared<UI::FinishedOperation>();
    }
    bool IsDeviceSupported() override { return true; }
    bool IsEnabled() override { return enabled; }
    void Initialize() override {}
    bool enabled = true;
    int32_t sessions = 0;
};

TEST_F(ClanLobbyTemplateTest, TheReportButtonOpensPlayerSupportAndTheOverlayStartsWithItsAnchors) {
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
        state.SetPlayerSupport(support);
        // A member: no screen starts, so the overlay keeps its starting anchors.
        Social::ClanLobbyState::Services services;
        services.HasClan = [] { return true; };
        state.SetServices(std::move(services));
        Social::GUIClanOverlayHandler* overlay = Enter(state);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(state.ScreenHandler()->CurrentScreen(), nullptr);
        EXPECT_EQ(overlay->CurrentAnchors(), c.anchors);
        ASSERT_TRUE(overlay->m_reportButton);
        EXPECT_TRUE(overlay->OnReportPressed()->HasFinished());
        EXPECT_EQ(support->sessions, 1);
        EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "No player support"));
        state._End(nullptr);
        Frames(2);
    }
}

}  // namespace
}  // namespace Brask::Tezra
