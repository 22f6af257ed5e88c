#pragma once
// A friend's place on the map: a marker on a pod (WorldMapFriendProgress) with the friend's picture
// (WorldMapAvatarDisplay), which opens the friend's profile when pressed. The picture is the
// friend's downloaded profile picture when there is one for the id, else their avatar.
//
// Main thread only. The marker lives on its pod.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Texture.h"
#include "flock/avatars/AvatarWidgets.h"
#include "ui/core/Button.h"

namespace Engine {
class Texture2D;
}
namespace Brask::Tezra::Player {
class TEZRAUser;
}
namespace Brask::Tezra::Flock::Avatars {
class IAvatarAssetConfigurationProvider;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::PlayerProfile {
class IPlayerProfilePopupLauncher;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class WorldMapAvatarDisplay : public KXBehaviour {
public:
    // What the display uses, the service locator's where left empty (set before it wakes).
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Flock::Avatars::IAvatarAssetConfigurationProvider> Avatars;
        // Asks for the picture of a profile id; it arrives as OnFacebookProfilePicDownloadArgs.
        std::function<void(const std::string& facebookId)> RequestPicture;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void GetFacebookImage(const std::string& facebookId);
    // The avatar (the fallback for -1) when there is an avatar id or no profile id; otherwise the
    // profile picture, with avatar 0 until it arrives.
    void SetUserImage(const std::string& facebookId, int32_t avatarId, int32_t fallbackAvatarId);
    void SetAvatar(int32_t id);
    void SetRawTexture(std::shared_ptr<Engine::Texture2D> texture);
    const std::string& FacebookId() const noexcept { return m_facebookId; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rawTextureAvatar", s.m_rawTextureAvatar);
        v("m_avatarWidget", s.m_avatarWidget);
    }

    Engine::Ref<Engine::Widgets::Texture> m_rawTextureAvatar;
    Engine::Ref<Flock::Avatars::AvatarWidgetBase> m_avatarWidget;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResolveServices();
    void RequestPicture();

    Services m_services;
    std::string m_facebookId;
    std::optional<uint64_t> m_pictureKey;
};

class WorldMapFriendProgress : public KXBehaviour {
public:
    static constexpr const char* AssetPath = "ChapterScreen/World/WorldMapFriendProgress";

    // The profile popup's launcher (the service locator's when null) and whether the UI takes input.
    void SetServices(std::shared_ptr<PlayerProfile::IPlayerProfilePopupLauncher> profiles,
                     std::function<bool()> interactionOn) {
        m_profiles = std::move(profiles);
        m_interactionOn = std::move(interactionOn);
    }

    // Nothing without a friend or once it has one; `targetPosition` and `layer` may be null.
    void Init(std::shared_ptr<Player::TEZRAUser> user, Engine::Transform* targetPosition,
              std::shared_ptr<UI::UIInteractionLayer> layer);
    // Opens the friend's profile; a finished operation without a friend or while the UI takes no
    // input.
    std::shared_ptr<UI::UIOperation> ButtonPressed();
    const std::shared_ptr<Player::TEZRAUser>& Friend() const noexcept { return m_friend; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_friendPhotoIcon", s.m_friendPhotoIcon);
    }

    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<WorldMapAvatarDisplay> m_friendPhotoIcon;

private:
    std::shared_ptr<Player::TEZRAUser> m_friend;
    std::shared_ptr<PlayerProfile::IPlayerProfilePopupLauncher> m_profiles;
    std::function<bool()> m_interactionOn;
};

}  // namespace Brask::Tezra::Saga
