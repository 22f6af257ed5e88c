#pragma once
// The rows of the clan's join requests: one row per requesting player with its avatar, flock
// power, the request text and accept and reject buttons. A row's state lives in its data record,
// because the list recycles rows; the buttons only send their events, and the requests popup alone
// calls the server.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "server/model/players/PublicPlayer.h"
#include "runtime/tasks/Task.h"
#include "social/clans/ui/ClanPopups.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/InfiniteListPopulator.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Social {

class GUIClanAvatar;
class GUIClanOverlayHandler;
class GUIClanRequestRow;

struct ClanRequestRowElementData final : UI::Widgets::BaseInfiniteElementData {
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    int32_t AvatarId = 1;
    int32_t FlockPower = 0;
    std::string Name;
    ClanRequestStatus ActionStatus = ClanRequestStatus::NotHandled;
    std::optional<GameServer::Common::Models::Players::PublicPlayer> Member;
    std::function<void()> LeaveCallBack;
    Engine::Ref<GUIClanOverlayHandler> ClanOverlayHandler;
};

// The operation is the listener's answer: the button hands it to its layer, so the layer waits
// for the server's decision instead of the click's own finished operation.
struct ClanRequestAcceptEventArgs {
    GameServer::Common::Models::Players::PublicPlayer Member;
    Engine::Ref<GUIClanRequestRow> ClanRequestRow;
    mutable std::shared_ptr<UI::UIOperation> Operation;
};
struct ClanRequestRejectEventArgs {
    Engine::Ref<GUIClanRequestRow> ClanRequestRow;
    GameServer::Common::Models::Players::PublicPlayer Member;
    mutable std::shared_ptr<UI::UIOperation> Operation;
};

// The accept or reject button of a row: a click sends its event with the row and the player.
class GUIClanRequestDecisionButton : public KXBehaviour {
public:
    void SetEvents(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }
    // The card and cost numbers of the shared button form are not used.
    void Init(GUIClanRequestRow* row, std::shared_ptr<UI::UIInteractionLayer> layer,
              const GameServer::Common::Models::Players::PublicPlayer& member, int32_t = 0, int32_t = 0);
    std::shared_ptr<UI::UIOperation> OnPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
    }
    Engine::Ref<UI::AnimatedButton> m_button;

protected:
    // Sends the event; answers the listener's operation, or null.
    virtual std::shared_ptr<UI::UIOperation> Send(GameStates::IEventManager& events) = 0;

    Engine::Ref<GUIClanRequestRow> m_guiClanRequestRow;
    std::optional<GameServer::Common::Models::Players::PublicPlayer> m_member;

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
    bool m_bound = false;
};

class GUIClanRequestAcceptButton final : public GUIClanRequestDecisionButton {
protected:
    std::shared_ptr<UI::UIOperation> Send(GameStates::IEventManager& events) override;
};

class GUIClanRequestRejectButton final : public GUIClanRequestDecisionButton {
protected:
    std::shared_ptr<UI::UIOperation> Send(GameStates::IEventManager& events) override;
};

class GUIClanRequestRow final : public UI::Widgets::InfiniteItemBehavior {
public:
    struct Services {
        std::function<std::string(const std::string& key)> Localize;
        // Opens the player's profile from the row (clan buttons on, the overlay's connecting
        // indicator until its server calls are done); the operation finishes when it is done.
        std::function<std::shared_ptr<UI::UIOperation>(const GameServer::Common::Models::Players::PublicPlayer&,
                                                       Engine::Transform* origin, GUIClanOverlayHandler* overlay)>
            OpenProfile;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) override;
    // Called by the requests popup after the server agreed.
    void OnAcceptButtonPressed();
    void OnRejectButtonPressed();
    void ShowAcceptText();
    void ShowRejectText();
    void ShowNotHandledText();
    void EnableButtons();
    void DisableButtons();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_flockPowerLabel", s.m_flockPowerLabel);
        v("m_userMessage", s.m_userMessage);
        v("m_resultMessage", s.m_resultMessage);
        v("m_usernameColour", s.m_usernameColour);
        v("m_messageColour", s.m_messageColour);
        v("m_acceptButton", s.m_acceptButton);
        v("m_rejectButton", s.m_rejectButton);
        v("m_buttonsContainer", s.m_buttonsContainer);
        v("m_avatar", s.m_avatar);
        v("m_avatarButton", s.m_avatarButton);
        v("m_userName", s.m_userName);
    }
    Engine::Ref<Engine::Widgets::Label> m_flockPowerLabel;
    Engine::Ref<Engine::Widgets::Label> m_userMessage;
    Engine::Ref<Engine::Widgets::Label> m_resultMessage;
    Engine::Color m_usernameColour{1.0F, 1.0F, 1.0F, 1.0F};
    Engine::Color m_messageColour{1.0F, 1.0F, 1.0F, 1.0F};
    Engine::Ref<GUIClanRequestAcceptButton> m_acceptButton;
    Engine::Ref<GUIClanRequestRejectButton> m_rejectButton;
    Engine::Ref<Engine::GameObject> m_buttonsContainer;
    Engine::Ref<GUIClanAvatar> m_avatar;
    Engine::Ref<UI::AnimatedButton> m_avatarButton;
    Engine::Ref<Engine::Widgets::Label> m_userName;

private:
    void ShowText(ClanRequestStatus status);
    void ResolveServices();

    Services m_services;
    std::shared_ptr<ClanRequestRowElementData> m_data;
    std::string m_highlightedColour;
    std::string m_nonHighlightedColour;
    bool m_inited = false;
};

// The clan's join requests for a leader or co-leader: one row per requester, or the no-requests
// message. Accepting or rejecting asks the server; the row is marked once it agreed, and the popup
// takes no input while the call is out.
class GUIClanRequestsPopup final : public UI::GUIPopup {
public:
    static constexpr const char* TitleKey = "Clan-Admin-Clan-Requests";

    struct InitContext final : UI::GUIPopup::InitContextBase {
        std::vector<GameServer::Common::Models::Players::PublicPlayer> Players;
        Engine::Ref<GUIClanOverlayHandler> ClanOverlayHandler;
        std::function<void()> LeaveClanCallback;
    };
    struct Services {
        std::function<std::string(const std::string& key)> Localize;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        // The server configuration's limit (20 when the server sends none).
        std::function<int32_t()> MaxRequesters;
        // True when the server agreed.
        std::function<Runtime::Task<bool>(const std::string& playerId)> AcceptJoinRequest;
        std::function<Runtime::Task<bool>(const std::string& playerId)> RejectJoinRequest;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Init's own part; the layer is the popup's (the given one before the popup stack gave one).
    void Setup(std::shared_ptr<InitContext> context, std::shared_ptr<UI::UIInteractionLayer> layer = nullptr);
    void CacheRowCount(int32_t count) noexcept { m_numRows = count; }
    int32_t RowCount() const noexcept { return m_numRows; }
    const UI::Widgets::InfiniteElementList& Rows() const noexcept { return m_rows; }
    void TearDown() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_requestsViewPopulator", s.m_requestsViewPopulator);
        v("m_noRequestsMessage", s.m_noRequestsMessage);
        v("m_hasRequestsContainer", s.m_hasRequestsContainer);
        v("m_clanRequestsLabel", s.m_clanRequestsLabel);
    }
    Engine::Ref<UI::Widgets::InfiniteListPopulator> m_requestsViewPopulator;
    Engine::Ref<Engine::GameObject> m_noRequestsMessage;
    Engine::Ref<Engine::GameObject> m_hasRequestsContainer;
    Engine::Ref<Engine::Widgets::Label> m_clanRequestsLabel;

private:
    static Runtime::Task<void> Decide(Runtime::Task<bool> call, Engine::Ref<GUIClanRequestRow> row, bool accept,
                                      std::shared_ptr<UI::AsyncOperation> op);
    std::shared_ptr<UI::UIOperation> OnDecision(const GameServer::Common::Models::Players::PublicPlayer& member,
                                                const Engine::Ref<GUIClanRequestRow>& row, bool accept);
    void ResolveServices();
    void StopListening();

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    UI::Widgets::InfiniteElementList m_rows;
    int32_t m_numRows = 0;
    std::optional<GameStates::EventHandlerKey> m_acceptHandler;
    std::optional<GameStates::EventHandlerKey> m_rejectHandler;
};

}  // namespace Brask::Tezra::Social
