#pragma once
// The full-screen mailbox popup as the scene shows it: the message entries on one side, the
// selected message (texts, picture, rewards with their claim button, go-to button) on the other,
// and the no-messages state when the box is empty. The rules live in MailboxScreens.h; this file
// puts their state on the template's widgets after every change.
//
// MailboxPopupStack is what the start screen's button opens it through: the popup shown on the UI
// core's stack, the task done once it has closed.
//
// Main thread only. The popup's helpers reach it by Engine::Ref, so a helper that outlives the
// popup (a claim still running) finds it gone and does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "events/content/mailbox/MailboxScreens.h"
#include "runtime/Event.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class Texture;
class Widget;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::Events::Mailbox {

// What the mailbox's go-to opens outside the mailbox: the start screen's answer to a server
// notification's action (the shell implements it; bound at start-up). Finishes the operation once
// what it opened is done.
class IMailboxNotificationActions {
public:
    virtual ~IMailboxNotificationActions() = default;
    virtual void RespondToServerNotification(std::shared_ptr<UI::AsyncOperation> operation,
                                             GameServer::Common::Models::Configs::NotificationAction action,
                                             std::shared_ptr<StartScreen::IStartScreenButtonProvider> buttonProvider,
                                             std::string actionData) = 0;
};

// One entry of the list: header and date, coloured unread, read or selected.
class GUIMailboxMessageButton final : public KXBehaviour {
public:
    // Shows `header` (the message's localised header); a click selects the entry (through
    // `onSelect`) and is done at once.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, const MailboxMessagePtr& message,
              const std::string& header, std::function<void()> onSelect);
    void SetColour(MailboxEntryColour colour);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_headerLabel", s.m_headerLabel);
        v("m_dateLabel", s.m_dateLabel);
        v("m_background", s.m_background);
        v("m_button", s.m_button);
        v("m_unreadColor", s.m_unreadColor);
        v("m_readColor", s.m_readColor);
        v("m_selectedColor", s.m_selectedColor);
    }

    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_dateLabel;
    Engine::Ref<Engine::Widgets::Widget> m_background;
    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Color m_unreadColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_readColor{0.7f, 0.7f, 0.7f, 1.0f};
    Engine::Color m_selectedColor{1.0f, 0.9f, 0.5f, 1.0f};

protected:
    void OnDestroy() override;
};

class GUIMailboxPopup final : public UI::GUIFullscreenPopup {
public:
    // Its own layer, the back button shown, interaction blocked.
    struct InitContext : InitContextBase {
        explicit InitContext(std::shared_ptr<StartScreen::IStartScreenButtonProvider> provider)
            : StartScreenButtonProvider(std::move(provider)) {}
        std::shared_ptr<StartScreen::IStartScreenButtonProvider> StartScreenButtonProvider;
    };

    // What the popup reads; members left empty at Init come from the service locator (the
    // mailbox controller, the bus, the localisation, the reward factory and system, the reward
    // art, the access controller, the advisor and the notification actions).
    struct Services {
        MailboxScreenServices Screens;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Backend::Compliance::MailBoxAccessController> AccessController;
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Advisor;
        std::shared_ptr<IMailboxNotificationActions> NotificationActions;
    };

    void SetServices(Services services) { m_services = std::move(services); }
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;

    // The model behind the widgets (null before Init).
    MailboxPopupModel* Model() const { return m_model.get(); }
    MailboxRewardHandler* RewardHandler() const { return m_rewards.get(); }
    MailboxGotoHandler* GotoHandler() const { return m_goto.get(); }
    const std::vector<Engine::Ref<GUIMailboxMessageButton>>& Entries() const { return m_entryViews; }
    Engine::Transform* RewardGrid() const { return m_rewardGrid.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_noMessagesState", s.m_noMessagesState);
        v("m_messagesState", s.m_messagesState);
        v("m_entryTemplate", s.m_entryTemplate);
        v("m_entryParent", s.m_entryParent);
        v("m_headerLabel", s.m_headerLabel);
        v("m_bodyLabel", s.m_bodyLabel);
        v("m_senderLabel", s.m_senderLabel);
        v("m_pictureHolder", s.m_pictureHolder);
        v("m_picture", s.m_picture);
        v("m_rewardBackdrop", s.m_rewardBackdrop);
        v("m_rewardParent", s.m_rewardParent);
        v("m_rewardGrid", s.m_rewardGrid);
        v("m_maxPerLine", s.m_maxPerLine);
        v("m_claimButton", s.m_claimButton);
        v("m_claimedColor", s.m_claimedColor);
        v("m_messageSize", s.m_messageSize);
        v("m_heightWithRewards", s.m_heightWithRewards);
        v("m_heightWithoutRewards", s.m_heightWithoutRewards);
        v("m_gotoButton", s.m_gotoButton);
        v("m_gotoLabel", s.m_gotoLabel);
    }

    Engine::Ref<Engine::GameObject> m_noMessagesState;
    Engine::Ref<Engine::GameObject> m_messagesState;
    // The entry's template path (a GUIMailboxMessageButton at its root).
    std::string m_entryTemplate;
    Engine::Ref<Engine::Transform> m_entryParent;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_bodyLabel;
    Engine::Ref<Engine::Widgets::Label> m_senderLabel;
    Engine::Ref<Engine::GameObject> m_pictureHolder;
    Engine::Ref<Engine::Widgets::Texture> m_picture;
    Engine::Ref<Engine::Transform> m_rewardBackdrop;
    Engine::Ref<Engine::GameObject> m_rewardParent;
    Engine::Ref<Engine::Transform> m_rewardGrid;
    int32_t m_maxPerLine = 0;
    Engine::Ref<UI::GUI::Button> m_claimButton;
    Engine::Color m_claimedColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Ref<Engine::Widgets::Widget> m_messageSize;
    float m_heightWithRewards = 0.0f;
    float m_heightWithoutRewards = 0.0f;
    Engine::Ref<UI::GUI::Button> m_gotoButton;
    Engine::Ref<Engine::Widgets::Label> m_gotoLabel;

protected:
    void OnDestroy() override;

private:
    friend class MailboxPopupRewardArea;
    friend class MailboxPopupGotoRunner;

    void ResolveServices();
    void BuildEntries();
    // Puts the model's state on the widgets.
    void Refresh();

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    std::shared_ptr<MailboxRewardHandler> m_rewards;
    std::shared_ptr<MailboxGotoHandler> m_goto;
    std::shared_ptr<MailboxMessageView> m_view;
    std::unique_ptr<MailboxPopupModel> m_model;
    std::vector<Engine::Ref<GUIMailboxMessageButton>> m_entryViews;
    std::vector<Engine::Ref<Engine::GameObject>> m_rewardContainers;
    Runtime::Connection m_shown;
    Runtime::Connection m_consumed;
    Runtime::Connection m_claimed;
};

// Shows the mailbox popup on the UI core's full-screen stack; completes once it has closed (at
// once, logged, when there is no UI core or the popup cannot be made).
class MailboxPopupStack final : public ::Brask::Tezra::Mailbox::IMailboxPopupStack {
public:
    Runtime::Task<void> ShowMailboxPopup(::Brask::Tezra::Mailbox::MailboxPopupStartContext context) override;
};

// Registers the popup and its entry with the component registry and the popup's type with the UI
// configuration, which maps its template.
void RegisterMailboxSceneComponents();

}  // namespace Brask::Tezra::Events::Mailbox
