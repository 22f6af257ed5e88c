/*
 * Joins a connect button, an outcome handler and a friend entry to callbacks supplied from
 * outside. A success travels as an event with an operation for the listener to finish, while a
 * failure goes to the single OnConnectFailed slot. ConnectToFacebookOutcome attaches to both and
 * clears the slot when destroyed.
 */
#include "profile_screens/sign_in/SocialConnectWidgets.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/ScrollView.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Profile {

// Call SetServices and ShouldRewardGems first: the coordinator, the texts and the reward line are
// taken once, here. A later change of the flag leaves the line as it is but still alters what
// FakeConnectSuccess reports.
void GUIConnectToFacebookButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                      Player::SocialEntryPointType entryPointType) {
    m_entryPointType = entryPointType;
    if (UI::GUI::Button* button = m_connectToFBButton.Get())
        button->SetClickAsyncDelegate(
            std::move(layer), [this] { return OnConnectClickedAsync(); }, m_services.Coordinator);
    auto localize = [this](const std::string& key) { return m_services.Localize ? m_services.Localize(key) : key; };
    if (Engine::Widgets::Label* info = m_infoLabel.Get()) info->SetText(localize("Button-Connect-To-Facebook"));
    if (Engine::GameObject* reward = m_rewardContent.Get()) {
        Engine::Widgets::Label* gems = m_gemsText.Get();
        // Without a label for the number the whole reward content is hidden. With a reward of 25
        // the text is "25" followed directly by the localised words, so any space between them
        // must come from the localisation.
        const bool shown = m_rewardGems && gems != nullptr;
        reward->SetActive(shown);
        if (shown)
            gems->SetText(std::to_string(m_services.GemReward ? m_services.GemReward() : 0) +
                          localize("Button-Free-For-Now"));
    }
}

Runtime::Task<void> GUIConnectToFacebookButton::OnConnectClickedAsync() {
    if (!m_services.TryBlockOffline) co_return;
    // The connection itself is not part of this client: only the offline check runs.
    const bool blocked = co_await m_services.TryBlockOffline();
    (void)blocked;
}

// The operation is created only when someone listens, as nobody else would finish it. Subscribers
// receive m_rewardGems as their firstTime argument.
void GUIConnectToFacebookButton::FakeConnectSuccess() {
    if (m_connected.HasSubscribers()) m_connected.Raise(m_rewardGems, std::make_shared<UI::AsyncOperation>());
}

void GUIConnectToFacebookButton::FakeConnectFailed() {
    if (OnConnectFailed) OnConnectFailed();
}

// Replaces any failure handler the button already had. Both handlers capture this, so the object
// must stay at its address, which the deleted copy operations ensure.
ConnectToFacebookOutcome::ConnectToFacebookOutcome(GUIConnectToFacebookButton& button, Services services,
                                                   float advisorSeconds)
    : m_button(&button), m_services(std::move(services)), m_advisorSeconds(advisorSeconds) {
    m_connected = button.ConnectedToFacebook().Subscribe([this](bool, std::shared_ptr<UI::AsyncOperation> operation) {
        // Finished first, so the operation's end does not depend on what the owner or the closing
        // popup does.
        if (operation) operation->MarkAsFinished();
        if (m_services.Connected) m_services.Connected();
        if (m_services.Close) m_services.Close();
    });
    button.OnConnectFailed = [this] {
        if (m_services.Advise) m_services.Advise("Facebook-Connect-Fail-Message", m_advisorSeconds);
    };
}

ConnectToFacebookOutcome::~ConnectToFacebookOutcome() {
    // The Ref is asked again because the button may be gone before the outcome.
    if (GUIConnectToFacebookButton* button = m_button.Get()) button->OnConnectFailed = nullptr;
}

std::string FacebookConfirmationText(const std::string& facebookUser) {
    return "Logged in to Facebook as " + facebookUser;
}

void GUIFriendButton::Init(std::shared_ptr<Player::TEZRAUser> user, std::shared_ptr<UI::UIInteractionLayer> layer,
                           PressedCallback callback, std::shared_ptr<UI::UICoordinator> coordinator) {
    m_tezraUser = std::move(user);
    m_friendButtonPressedCallback = std::move(callback);
    // Wired before the user check, so an entry without a user can still be pressed; its callback
    // then receives a null user.
    if (UI::GUI::AnimatedButton* button = m_animatedButton.Get()) {
        button->SetClickDelegate(
            std::move(layer), [this] { return OnFriendButtonPressed(); }, std::move(coordinator));
        button->SetScrollViewParent(GetComponentInParent<Engine::Widgets::ScrollView>());
    }
    if (!m_tezraUser) return;
    if (Engine::Widgets::Label* name = m_nameLabel.Get()) name->SetText(m_tezraUser->Name());
    if (GUIPhotoOrAvatarWidget* photo = m_friendPhoto.Get()) {
        photo->SetUserImage(m_tezraUser->FacebookId(), m_tezraUser->AvatarId(), m_tezraUser->FallbackAvatarId());
        photo->SetFrame(m_tezraUser->PlayerId.value_or(std::string()), m_tezraUser->FrameXp(),
                        m_tezraUser->LastSeason(), false);
    }
}

// With a callback set, finishing the operation becomes the callback's duty, and it may do so after
// this returns. Without one it is finished here, so that the caller is not left with an operation
// that never ends.
std::shared_ptr<UI::UIOperation> GUIFriendButton::OnFriendButtonPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_friendButtonPressedCallback) {
        m_friendButtonPressedCallback(m_tezraUser, operation);
    } else {
        operation->MarkAsFinished();
    }
    return operation;
}

void RegisterSocialConnectComponents() {
    Engine::ComponentRegistry::Register<GUIConnectToFacebookButton>("GUIConnectToFacebookButton");
    (void)UI::TypeRef::Of<GUIConnectToFacebookButton>();
    Engine::ComponentRegistry::Register<GUIFriendButton>("GUIFriendButton");
    (void)UI::TypeRef::Of<GUIFriendButton>();
}

}  // namespace Brask::Tezra::Profile
