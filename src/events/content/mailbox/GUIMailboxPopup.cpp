/*
 * Binds the mailbox's state objects to the scene's widgets and opens the popup for the start
 * screen's button. Init fills in missing services, makes the reward and go-to handlers, hands both
 * to the message view and the view to the model, then builds the entries. Clicks reach a handler
 * or the list, and after them, as after the state objects' events, Refresh rewrites the widgets
 * from the current state. The handlers touch the scene through two adapters, one for reward
 * containers and the connecting popup, one for leaving the mailbox. OnDestroy cuts the
 * subscriptions before it drops the model.
 */
#include "events/content/mailbox/GUIMailboxPopup.h"

#include <exception>
#include <utility>
#include <variant>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "engine/ui/widgets/Widget.h"
#include "player/storage/HashedFileFormats.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::Mailbox {

namespace {

constexpr const char* GUIMailboxPopupLogTag = "[GUIMailboxPopup] ";

// Accepts null, so Refresh can pass references the scene has left unset without checking each one.
void GUIMailboxPopupSetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

// The reward area on the popup's grid: containers from the reward art, the claimed tint on their
// widgets, the connecting popup on the popup's stack.
class MailboxPopupRewardArea final : public IMailboxRewardArea {
public:
    explicit MailboxPopupRewardArea(GUIMailboxPopup* popup) : m_popup(popup) {}

    // The returned index is the handle TintClaimed takes later. With the popup gone it is 0, and
    // TintClaimed then stops at the same dead reference.
    size_t AddRewardContainer(const Rewards::RewardPtr& reward, Rewards::RewardContainerType type) override {
        GUIMailboxPopup* popup = m_popup.Get();
        if (popup == nullptr) return 0;
        // Taken before the append, so it is the slot the new container gets: with two containers
        // present the index is 2 and the list grows to three.
        const size_t index = popup->m_rewardContainers.size();
        Engine::GameObject* container = nullptr;
        if (auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service()) {
            const Rewards::RewardDisplayContext context(std::nullopt, false, true, std::string(),
                                                        GameServer::Common::Models::Rewards::RewardSource::MailBox);
            container =
                art->CreateContainerWithAmountLabel(reward, Rewards::Size::Medium, type, false, 0, std::string(),
                                                    context, std::string(), std::nullopt, std::string());
        }
        if (container == nullptr) {
            Engine::Debug::LogWarning(std::string(GUIMailboxPopupLogTag) +
                                      "No reward art for a mailbox reward: its place stays empty");
        } else if (Engine::Transform* grid = popup->m_rewardGrid.Get()) {
            container->Transform()->SetParent(grid, false);
        }
        // Appended even when the container is null. A reward without art still takes up a slot,
        // which keeps the indexes of the rewards after it right.
        popup->m_rewardContainers.emplace_back(container);
        return index;
    }

    // Skips an index past the end, as one kept from before a clear can be, and a slot whose reward
    // had no art.
    void TintClaimed(size_t container) override {
        GUIMailboxPopup* popup = m_popup.Get();
        if (popup == nullptr || container >= popup->m_rewardContainers.size()) return;
        Engine::GameObject* object = popup->m_rewardContainers[container].Get();
        if (object == nullptr) return;
        for (Engine::Widgets::Widget* widget : object->GetComponentsInChildren<Engine::Widgets::Widget>(true))
            widget->SetColor(popup->m_claimedColor);
    }

    // Empties the whole grid, including children that AddRewardContainer did not put there.
    // Indexes handed out earlier are void afterwards, since numbering starts again at 0.
    void ClearRewardContainers() override {
        GUIMailboxPopup* popup = m_popup.Get();
        if (popup == nullptr) return;
        if (Engine::Transform* grid = popup->m_rewardGrid.Get()) {
            // Runs backwards because each pass takes a child off the grid. With three children it
            // visits 2, 1, 0; going forwards, removing child 0 would move the next one into its
            // place and the loop would step over it.
            for (int32_t i = grid->ChildCount() - 1; i >= 0; --i) {
                Engine::Transform* child = grid->GetChild(i);
                // Detached before Destroy, so the grid has already lost the child whenever the
                // object itself goes away.
                child->SetParent(nullptr, false);
                Engine::Object::Destroy(child->GameObject());
            }
        }
        popup->m_rewardContainers.clear();
    }

    Runtime::Task<void> ShowConnecting() override {
        GUIMailboxPopup* popup = m_popup.Get();
        std::shared_ptr<UI::FullScreenPopupStack> stack = popup != nullptr ? popup->PopupStack() : nullptr;
        if (!stack) co_return;
        auto* connecting = stack->Show<UI::GUIConnectingPopup>(
            std::make_shared<UI::GUIConnectingPopup::InitContext>(UI::ConnectionType::InternetConnection));
        // Stored before the await, so CloseConnecting can find the popup while its showing is
        // still under way.
        m_connecting = connecting;
        if (connecting != nullptr) co_await connecting->ShowAsync();
    }

    Runtime::Task<void> CloseConnecting() override {
        UI::GUIConnectingPopup* connecting = m_connecting.Get();
        // Cleared before the closing tween starts, so a second call finds nothing to close and
        // completes at once. As this is no coroutine, the clearing happens at the call itself, not
        // when the task is awaited.
        m_connecting = nullptr;
        if (connecting == nullptr) return Runtime::CompletedTask();
        return connecting->BackAfterTweenAsync();
    }

private:
    Engine::Ref<GUIMailboxPopup> m_popup;
    // Set by ShowConnecting and emptied by CloseConnecting. The popup belongs to the stack, hence
    // a reference that can turn out empty.
    Engine::Ref<UI::GUIConnectingPopup> m_connecting;
};

// Leaving the mailbox for a feature: the popup closes after its tween, then the start screen's
// notification actions open the feature.
class MailboxPopupGotoRunner final : public IMailboxGotoRunner {
public:
    MailboxPopupGotoRunner(GUIMailboxPopup* popup, std::shared_ptr<IMailboxNotificationActions> actions,
                           std::shared_ptr<StartScreen::IStartScreenButtonProvider> provider)
        : m_popup(popup), m_actions(std::move(actions)), m_provider(std::move(provider)) {}

    void CloseMailboxThen(std::function<void()> onExited) override {
        GUIMailboxPopup* popup = m_popup.Get();
        // With no popup left to wait for, the follow-up runs at once, so the go-to still reaches
        // its target.
        if (popup == nullptr) {
            if (onExited) onExited();
            return;
        }
        // Added before the close begins, so an exit raised from within BackAfterTween would still
        // reach the callback.
        popup->Exited.Add(std::move(onExited), true);
        popup->BackAfterTween();
    }

    void RespondToServerNotification(std::shared_ptr<UI::AsyncOperation> operation,
                                     GameServer::Common::Models::Configs::NotificationAction action,
                                     std::string actionData) override {
        if (!m_actions) {
            Engine::Debug::LogWarning(std::string(GUIMailboxPopupLogTag) +
                                      "No notification actions are bound: the go-to opens nothing");
            // Finishing is otherwise left to the actions. With none bound it has to happen here,
            // or whoever waits on the operation would wait forever.
            operation->MarkAsFinished();
            return;
        }
        m_actions->RespondToServerNotification(std::move(operation), action, m_provider, std::move(actionData));
    }

private:
    Engine::Ref<GUIMailboxPopup> m_popup;
    std::shared_ptr<IMailboxNotificationActions> m_actions;
    std::shared_ptr<StartScreen::IStartScreenButtonProvider> m_provider;
};

// --- entry ---

void GUIMailboxMessageButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer, const MailboxMessagePtr& message,
                                   const std::string& header, std::function<void()> onSelect) {
    if (auto* label = m_headerLabel.Get()) label->SetText(header);
    if (auto* label = m_dateLabel.Get()) label->SetText(message ? message->CreatedAt.ToString("d") : std::string());
    // Only read or unread is chosen here, and a null message counts as unread. The selected colour
    // comes from the popup's Refresh, which takes it from the list.
    SetColour(message && message->Consumed ? MailboxEntryColour::Read : MailboxEntryColour::Unread);
    if (auto* button = m_button.Get())
        button->SetClickDelegate(std::move(layer),
                                 [onSelect = std::move(onSelect)]() -> std::shared_ptr<UI::UIOperation> {
                                     if (onSelect) onSelect();
                                     return std::make_shared<UI::FinishedOperation>();
                                 });
}

// The popup's Refresh calls this for every entry after each change, so it sets the colour outright
// and needs no knowledge of the previous one.
void GUIMailboxMessageButton::SetColour(MailboxEntryColour colour) {
    Engine::Widgets::Widget* background = m_background.Get();
    if (background == nullptr) return;
    switch (colour) {
        case MailboxEntryColour::Unread:
            background->SetColor(m_unreadColor);
            break;
        case MailboxEntryColour::Read:
            background->SetColor(m_readColor);
            break;
        case MailboxEntryColour::Selected:
            background->SetColor(m_selectedColor);
            break;
    }
}

void GUIMailboxMessageButton::OnDestroy() {
    // Also lets go of the onSelect callback that the click delegate holds.
    if (auto* button = m_button.Get()) button->ClearClickDelegates();
}

// --- popup ---

void GUIMailboxPopup::ResolveServices() {
    // A reference, so what is filled in lands in m_services, from which Init builds the handlers
    // right afterwards. Services given through SetServices before Init are kept, and one that
    // cannot be found stays empty.
    MailboxScreenServices& screens = m_services.Screens;
    if (!screens.Controller)
        screens.Controller = ::ServiceLocator<::Brask::Tezra::Mailbox::IMailboxMessagesController>::Service();
    if (!screens.SendDiagnostics) {
        // The bus is looked up once and kept by the lambda. Without a bus SendDiagnostics stays
        // empty.
        if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service())
            screens.SendDiagnostics = [bus](const ::GenericDiagnosticsEventArgs& e) { bus->Send(e); };
    }
    if (!screens.Localize) {
        // Looks the adapter up on each call, unlike the bus above, so one bound after Init is
        // still used. Until then the key itself serves as the text.
        screens.Localize = [](const std::string& key) {
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            return localization ? localization->Get(key) : key;
        };
    }
    if (!m_services.RewardFactory) m_services.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    if (!m_services.RewardSystem) m_services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    if (!m_services.AccessController)
        m_services.AccessController = Backend::Compliance::MailBoxAccessControllerFactory::Create();
    // Created for this popup by the factory, not taken from the locator as a shared presenter.
    if (!m_services.Advisor) {
        if (auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service())
            m_services.Advisor = advisors->Create();
    }
    if (!m_services.NotificationActions)
        m_services.NotificationActions = ::ServiceLocator<IMailboxNotificationActions>::Service();
}

void GUIMailboxPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(context, popupStack);
    // A context of another type gives null here. The popup still opens, and the go-to runner gets
    // a null button provider.
    m_context = std::dynamic_pointer_cast<InitContext>(context);
    ResolveServices();
    if (!m_services.Screens.Controller)
        Engine::Debug::LogWarning(std::string(GUIMailboxPopupLogTag) + "No mailbox controller: the box shows empty");

    MailboxRewardHandler::Layout layout;
    // The template's own scale has to be read now, because the first Refresh overwrites the y
    // scale with the handler's value.
    if (Engine::Transform* backdrop = m_rewardBackdrop.Get()) layout.StartHeightScale = backdrop->LocalScale().y;
    layout.MaxPerLine = m_maxPerLine;
    layout.HeightWithRewards = m_heightWithRewards;
    layout.HeightWithoutRewards = m_heightWithoutRewards;
    m_rewards =
        std::make_shared<MailboxRewardHandler>(m_services.Screens, m_services.RewardFactory, m_services.RewardSystem,
                                               std::make_shared<MailboxPopupRewardArea>(this), layout);
    m_goto = std::make_shared<MailboxGotoHandler>(
        m_services.Screens, m_services.AccessController, m_services.Advisor,
        std::make_shared<MailboxPopupGotoRunner>(this, m_services.NotificationActions,
                                                 m_context ? m_context->StartScreenButtonProvider : nullptr));
    m_view = std::make_shared<MailboxMessageView>(m_services.Screens, m_rewards, m_goto);

    // The click delegates hold this reference instead of a bare pointer, so a click after the
    // popup has gone returns a finished operation.
    Engine::Ref<GUIMailboxPopup> self(this);
    if (auto* claim = m_claimButton.Get())
        claim->SetClickDelegate(GetInteractionLayer(), [self]() -> std::shared_ptr<UI::UIOperation> {
            GUIMailboxPopup* popup = self.Get();
            if (popup == nullptr || !popup->m_rewards) return std::make_shared<UI::FinishedOperation>();
            std::shared_ptr<UI::AsyncOperation> operation = popup->m_rewards->OnClaimButtonClicked();
            // Shows at once what the click itself changed, while the returned operation may still
            // be running. The claim's outcome arrives later through OnRewardClaimed, which
            // refreshes again.
            popup->Refresh();
            return operation;
        });
    if (auto* go = m_gotoButton.Get())
        go->SetClickDelegate(GetInteractionLayer(), [self]() -> std::shared_ptr<UI::UIOperation> {
            GUIMailboxPopup* popup = self.Get();
            if (popup == nullptr || !popup->m_goto) return std::make_shared<UI::FinishedOperation>();
            std::shared_ptr<UI::AsyncOperation> operation = popup->m_goto->OnGotoButtonClicked();
            // Asked again because the go-to can close the popup during the call, and the pointer
            // fetched above would then no longer be good to use.
            if (self.Get() != nullptr) popup->Refresh();
            return operation;
        });

    m_model = std::make_unique<MailboxPopupModel>(m_services.Screens.Controller, m_view);
    // These callbacks capture this directly, so the connections must not outlive the popup;
    // OnDestroy resets them. Whatever the model raises while it is being constructed comes too
    // early for them, and the Refresh at the end of Init covers it.
    m_shown = m_model->List().OnShowMailboxMessage.Subscribe([this](const MailboxMessagePtr&) { Refresh(); });
    m_consumed = m_view->OnMailboxMessageConsumed.Subscribe([this](const MailboxMessagePtr&) { Refresh(); });
    m_claimed = m_rewards->OnRewardClaimed.Subscribe([this] { Refresh(); });
    // Comes before Refresh, which gives the entry views their colours.
    BuildEntries();
    Refresh();
}

void GUIMailboxPopup::BuildEntries() {
    // Views are added in the order of the model's entries, so view i stands for entry i. Refresh
    // and the click callbacks both rely on that pairing.
    const auto& entries = m_model->List().Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        GUIMailboxMessageButton* entry = m_entryTemplate.empty()
                                             ? nullptr
                                             : Engine::Templates::InstantiateComponent<GUIMailboxMessageButton>(
                                                   m_entryTemplate, m_entryParent.Get());
        // An empty template path ends here too. All entries share one template, so the first
        // failure ends the loop with a single log line instead of one for each message.
        if (entry == nullptr) {
            Engine::Debug::LogError(std::string(GUIMailboxPopupLogTag) + "The entry template \"" + m_entryTemplate +
                                    "\" gives no GUIMailboxMessageButton: the list shows no entries");
            return;
        }
        Engine::Ref<GUIMailboxPopup> self(this);
        // The click keeps the entry's index and asks the list to show it. The list's event then
        // brings the texts and colours up to date, so nothing is set here. The model is checked as
        // well, since OnDestroy drops it.
        entry->Init(GetInteractionLayer(), entries[i], m_services.Screens.Localized(entries[i]->Header), [self, i] {
            if (GUIMailboxPopup* popup = self.Get(); popup != nullptr && popup->m_model)
                popup->m_model->List().ShowMessage(i);
        });
        m_entryViews.emplace_back(entry);
    }
}

void GUIMailboxPopup::Refresh() {
    // There is no model early in Init or after OnDestroy. Init sets the view and both handlers
    // before the model, so once it exists they can be used below without checks.
    if (!m_model) return;
    const bool empty = m_model->ShowsNoMessages();
    GUIMailboxPopupSetActive(m_noMessagesState.Get(), empty);
    GUIMailboxPopupSetActive(m_messagesState.Get(), !empty);
    for (size_t i = 0; i < m_entryViews.size(); ++i)
        if (GUIMailboxMessageButton* entry = m_entryViews[i].Get()) entry->SetColour(m_model->List().ColourOf(i));

    if (auto* label = m_headerLabel.Get()) label->SetText(m_view->HeaderText());
    if (auto* label = m_bodyLabel.Get()) label->SetText(m_view->BodyText());
    if (auto* label = m_senderLabel.Get()) label->SetText(m_view->SenderText());
    const std::shared_ptr<Engine::Texture2D>& picture = m_view->Picture();
    // Without a picture the old texture stays on the widget, but its holder is hidden below. Going
    // from a message with a picture to one without therefore shows no leftover.
    if (picture)
        if (auto* texture = m_picture.Get()) texture->SetMainTexture(picture);
    GUIMailboxPopupSetActive(m_pictureHolder.Get(), picture != nullptr);

    GUIMailboxPopupSetActive(m_rewardParent.Get(), m_rewards->BackdropVisible());
    if (Engine::Transform* backdrop = m_rewardBackdrop.Get()) {
        backdrop->GameObject()->SetActive(m_rewards->BackdropVisible());
        // Only y changes; x and z keep the values the scene gave them.
        Engine::Vector3 scale = backdrop->LocalScale();
        scale.y = m_rewards->BackdropHeightScale();
        backdrop->SetLocalScale(scale);
    }
    if (auto* claim = m_claimButton.Get()) {
        claim->GameObject()->SetActive(m_rewards->ClaimButtonVisible());
        claim->SetEnabled(m_rewards->ClaimButtonEnabled(), true);
    }
    // The cast drops the fraction: a height of 240.7 becomes 240.
    if (auto* size = m_messageSize.Get()) size->SetHeight(static_cast<int32_t>(m_rewards->MessageHeight()));

    if (auto* go = m_gotoButton.Get()) {
        go->GameObject()->SetActive(m_goto->ButtonVisible());
        go->SetEnabled(m_goto->ButtonEnabled(), true);
    }
    if (auto* label = m_gotoLabel.Get()) label->SetText(m_goto->Label());
}

void GUIMailboxPopup::OnDestroy() {
    if (auto* claim = m_claimButton.Get()) claim->ClearClickDelegates();
    if (auto* go = m_gotoButton.Get()) go->ClearClickDelegates();
    // The connections go before the model, and all three matter: a claim still running can keep
    // the reward handler alive, and its event would otherwise call Refresh on a destroyed popup.
    m_shown = {};
    m_consumed = {};
    m_claimed = {};
    // From here on Refresh and entry clicks do nothing, as both check for the model.
    m_model.reset();
    UI::GUIFullscreenPopup::OnDestroy();
}

// --- stack ---

Runtime::Task<void> MailboxPopupStack::ShowMailboxPopup(::Brask::Tezra::Mailbox::MailboxPopupStartContext context) {
    UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack();
    if (stack == nullptr) {
        Engine::Debug::LogWarning(std::string(GUIMailboxPopupLogTag) +
                                  "There is no UI core: the mailbox does not open");
        co_return;
    }
    // The button provider travels in the init context to the go-to runner, which passes it to the
    // notification actions.
    auto* popup =
        stack->Show<GUIMailboxPopup>(std::make_shared<GUIMailboxPopup::InitContext>(context.StartScreenButtonProvider));
    if (popup == nullptr) {
        Engine::Debug::LogError(std::string(GUIMailboxPopupLogTag) + "The mailbox popup could not be made");
        co_return;
    }
    // Keeps the caller's task open while the mailbox is up, so the button's follow-up actions and
    // badge refresh wait for the close.
    co_await popup->WaitUntilClosedAsync();
}

// Has to run before the first mailbox opens, so that templates naming these components can be
// resolved. The last call is made for its effect alone, so its result is dropped.
void RegisterMailboxSceneComponents() {
    Engine::ComponentRegistry::Register<GUIMailboxPopup>("GUIMailboxPopup");
    Engine::ComponentRegistry::Register<GUIMailboxMessageButton>("GUIMailboxMessageButton");
    (void)::Brask::Tezra::UI::TypeRef::Of<GUIMailboxPopup>();
}

}  // namespace Brask::Tezra::Events::Mailbox
