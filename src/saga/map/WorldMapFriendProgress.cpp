/*
 * Puts a friend's marker on a map pod and opens the friend's profile on a press. Init places the
 * marker, wires the button and hands the friend's ids to the picture display, which shows either
 * an avatar widget or a raw texture and hides the other. A downloaded picture comes back as an
 * event rather than a return value, so the display remembers the id it asked for and takes a
 * matching event while it is enabled. A press returns an operation at once, and the popup's
 * request carries the same operation.
 */
#include "saga/map/WorldMapFriendProgress.h"

#include <utility>

#include "backend/config/PlatformHelpers.h"
#include "backend/ports/player/ProfilePictures.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/avatars/Avatars.h"
#include "player/account/ProfileHelpers.h"
#include "player/controller/SocialManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kWorldMapFriendProgressLogTag = "[WorldMapFriendProgress] ";

}  // namespace

// --- WorldMapAvatarDisplay ---

void WorldMapAvatarDisplay::ResolveServices() {
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Avatars) {
        m_services.Avatars = ::ServiceLocator<Flock::Avatars::IAvatarAssetConfigurationProvider>::Service();
    }
    if (!m_services.RequestPicture) {
        // The lambda holds its own reference to the event manager instead of capturing the
        // display. The picture source is looked up at each request, and without one the request is
        // dropped quietly.
        std::shared_ptr<GameStates::IEventManager> events = m_services.Events;
        m_services.RequestPicture = [events](const std::string& facebookId) {
            auto pictures = ::ServiceLocator<Player::IFacebookPictureSource>::Service();
            if (pictures)
                Commons::Vantor::FacebookProfilePictureHelper(pictures, events).RequestFacebookImage(facebookId);
        };
    }
}

void WorldMapAvatarDisplay::Awake() { ResolveServices(); }

void WorldMapAvatarDisplay::OnEnable() {
    ResolveServices();
    // The key doubles as the mark of being registered, so enabling twice in a row adds no second
    // handler. The handler captures this, so OnDisable has to take it off again.
    if (m_services.Events && !m_pictureKey) {
        m_pictureKey = m_services.Events->RegisterHandler<Commons::Vantor::OnFacebookProfilePicDownloadArgs>(
            std::function<void(const Commons::Vantor::OnFacebookProfilePicDownloadArgs&)>(
                [this](const Commons::Vantor::OnFacebookProfilePicDownloadArgs& e) {
                    // The event names whichever id was downloaded, so a picture for another
                    // friend, or one without a texture, leaves the shown image alone.
                    if (e.facebookId == m_facebookId && e.texture) SetRawTexture(e.texture);
                }));
    }
    // An answer that came while the display was disabled was not heard, so a known id is asked for
    // again at each enable.
    if (!m_facebookId.empty()) RequestPicture();
}

void WorldMapAvatarDisplay::OnDisable() {
    if (m_services.Events && m_pictureKey) {
        m_services.Events->RemoveHandler<Commons::Vantor::OnFacebookProfilePicDownloadArgs>(*m_pictureKey);
    }
    // Cleared even without an event manager, since a key left here would keep the next OnEnable
    // from registering.
    m_pictureKey.reset();
}

void WorldMapAvatarDisplay::RequestPicture() {
    if (m_services.RequestPicture) m_services.RequestPicture(m_facebookId);
}

void WorldMapAvatarDisplay::GetFacebookImage(const std::string& facebookId) {
    ResolveServices();
    m_facebookId = facebookId;
    RequestPicture();
}

void WorldMapAvatarDisplay::SetUserImage(const std::string& facebookId, int32_t avatarId, int32_t fallbackAvatarId) {
    ResolveServices();
    // Avatar 7 wins over a profile id. With no profile id, -1 shows the fallback and 0 shows
    // avatar 0. An avatar id of 0 or -1 with a profile id goes on to the picture.
    if (avatarId > 0 || facebookId.empty()) {
        SetAvatar(avatarId == -1 ? fallbackAvatarId : avatarId);
        return;
    }
    // The placeholder has to come before the request: SetAvatar hides the raw texture, so the
    // other order would cover a picture that is delivered at once.
    SetAvatar(0);
    m_facebookId = facebookId;
    RequestPicture();
}

void WorldMapAvatarDisplay::SetAvatar(int32_t id) {
    ResolveServices();
    if (Flock::Avatars::AvatarWidgetBase* widget = m_avatarWidget.Get()) {
        widget->GameObject()->SetActive(true);
        // An id without a configuration leaves the widget with its earlier look, though it is
        // still shown in place of the texture.
        std::optional<Flock::Avatars::AvatarConfiguration> configuration =
            m_services.Avatars ? m_services.Avatars->Get(id) : std::nullopt;
        if (configuration) widget->SetConfiguration(*configuration);
    }
    if (Engine::Widgets::Texture* texture = m_rawTextureAvatar.Get()) texture->GameObject()->SetActive(false);
}

void WorldMapAvatarDisplay::SetRawTexture(std::shared_ptr<Engine::Texture2D> texture) {
    if (Flock::Avatars::AvatarWidgetBase* widget = m_avatarWidget.Get()) widget->GameObject()->SetActive(false);
    if (Engine::Widgets::Texture* shown = m_rawTextureAvatar.Get()) {
        shown->GameObject()->SetActive(true);
        shown->SetMainTexture(std::move(texture));
    }
}

// --- WorldMapFriendProgress ---

void WorldMapFriendProgress::Init(std::shared_ptr<Player::TEZRAUser> user, Engine::Transform* targetPosition,
                                  std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (!user || m_friend) return;
    m_friend = std::move(user);
    if (targetPosition != nullptr) Transform()->SetPosition(targetPosition->Position());
    if (UI::GUI::Button* button = m_button.Get(); button != nullptr && layer) {
        button->SetClickDelegate(std::move(layer), [this] { return ButtonPressed(); });
    }
    if (WorldMapAvatarDisplay* photo = m_friendPhotoIcon.Get()) {
        photo->SetUserImage(m_friend->FacebookId(), m_friend->AvatarId(), m_friend->FallbackAvatarId());
    }
}

std::shared_ptr<UI::UIOperation> WorldMapFriendProgress::ButtonPressed() {
    // Filled at the first press when none was set, then kept. Without an interaction provider,
    // input counts as on.
    if (!m_interactionOn) {
        m_interactionOn = [] {
            auto interaction = ::ServiceLocator<UI::IUIInteractionProvider>::Service();
            return interaction == nullptr || interaction->IsGUIInteractionOn();
        };
    }
    std::shared_ptr<PlayerProfile::IPlayerProfilePopupLauncher> profiles =
        m_profiles ? m_profiles : ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service();
    // A refused press still returns an operation, already finished, so the caller has nothing to
    // wait for.
    if (!m_friend || !m_interactionOn() || !profiles) return std::make_shared<UI::FinishedOperation>();
    auto operation = std::make_shared<UI::AsyncOperation>();
    PlayerProfile::PlayerProfilePopupRequest request;
    request.PlayerId = m_friend->PlayerId.value_or(std::string());
    request.Operation = operation;
    request.Origin = Transform();
    request.TezraUser = m_friend;
    request.OnServerCallsComplete = [] {};
    request.ShowConnectingPopupOnFetchingData = true;
    request.ShowClanButtons = false;
    request.HideAdvisoryBirdIfVisible = true;
    // Not awaited: the method returns while the popup may still be opening, and the shared
    // operation is what the caller can follow.
    Runtime::Forget(PlayerProfile::ShowPlayerProfilePopupAndFinish(
        std::move(profiles), std::move(request),
        std::string(kWorldMapFriendProgressLogTag) + "The friend's profile could not open: "));
    return operation;
}

}  // namespace Brask::Tezra::Saga
