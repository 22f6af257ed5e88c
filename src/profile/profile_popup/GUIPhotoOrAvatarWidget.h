#pragma once
// A player's picture: a built-in avatar or the player's social-network photo, inside the season
// frame of the player's frame XP.
//
// The photo and the frame art arrive as bus events (OnFacebookProfilePicDownloadArgs,
// OnAssetRequestDoneArgs). A photo counts only for the id last asked for; a frame answer counts
// only for the asset key still awaited and only while no frame is shown, so a late answer for an
// earlier level never replaces the current one. The widget holds at most one handler of each
// event: subscribing again first removes the one before; both go when it is destroyed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Texture.h"
#include "flock/avatars/AvatarWidgets.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"

namespace Engine {
class Texture2D;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Commons::Vantor {
struct OnAssetRequestDoneArgs;
struct OnFacebookProfilePicDownloadArgs;
}  // namespace Brask::Tezra::Commons::Vantor
namespace Brask::Tezra::Social {
class IFramesConfig;
}

namespace Brask::Tezra::Profile {

// What other players' records give the widget in one go.
struct PlayerAvatarData {
    std::string PlayerId;
    std::string FacebookId;
    int32_t AvatarId = 0;
    int32_t FrameXp = 0;
    int32_t LastAqbSeasonId = 0;
};

class GUIPhotoOrAvatarWidget : public KXBehaviour, public IPhotoOrAvatarWidget {
public:
    // What the widget uses; each left empty is the service locator's at first use (set before it wakes).
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Flock::Avatars::IAvatarAssetConfigurationProvider> Avatars;
        // Asks for the photo of a social-network id; it arrives as OnFacebookProfilePicDownloadArgs.
        std::function<void(const std::string& facebookId)> RequestPicture;
        // The frame levels; null while none is loaded.
        std::function<const Social::IFramesConfig*()> Frames;
        // Starts the art request of a frame level and gives the asset key its answer will carry;
        // the answer arrives as OnAssetRequestDoneArgs.
        std::function<std::string(int32_t level)> RequestFrame;
        // Builds an arrived frame asset under the container; null when it cannot.
        std::function<Engine::GameObject*(const std::shared_ptr<void>& asset, const std::string& assetKey,
                                          Engine::Transform* container)>
            InstantiateFrame;
        // The id of the score tournament's current season; none while no season is known.
        std::function<std::optional<int32_t>()> CurrentSeasonId;
        // The avatar a player without a chosen one shows.
        std::function<int32_t(const std::string& playerId)> AvatarIdForPlayer;
    };
    void SetServices(Services services);

    // IPhotoOrAvatarWidget
    void SetPicture(const std::string& socialNetworkId, int32_t avatarId, int32_t fallbackAvatarId) override {
        SetUserImage(socialNetworkId, avatarId, fallbackAvatarId);
    }
    // `playerId` is not used. Another season's XP counts 0 unless this is a placeholder.
    void SetFrame(const std::string& playerId, int32_t frameXp, int32_t lastSeason, bool isPlaceholder) override;
    void SetFrameLevel(int32_t level) override;
    Engine::Transform* Transform() const override { return Component::Transform(); }

    // The avatar (the fallback for -1) when the avatar id is above 0 or there is no social id;
    // otherwise avatar 0 until the photo of that id arrives.
    void SetUserImage(const std::string& facebookId, int32_t avatarId, int32_t fallbackAvatarId);
    void SetAvatar(int32_t id);
    void SetRawTexture(std::shared_ptr<Engine::Texture2D> photo);
    void SetAlphaTexture(float alpha);
    void GetFacebookImage(const std::string& facebookId);
    void SetFacebookAvatarRefreshAfterFirstSetup(bool allowRefresh) {
        m_refreshFacebookImageAfterFirstSetup = allowRefresh;
    }
    void SetPlayerAvatarData(const PlayerAvatarData& data);

    // Invoked when an awaited frame answer arrived, also one without art.
    std::function<void()> OnFrameSet;

    int32_t CurrentLevel() const noexcept { return m_currentLevel; }
    const std::string& RequestedFrame() const noexcept { return m_requestedFrame; }
    Engine::GameObject* ShownFrame() const { return m_frameAsset.Get(); }
    const std::string& FacebookId() const noexcept { return m_facebookId; }
    bool IsFacebookImageSetup() const noexcept { return m_isFacebookImageSetup; }

    // Set in the editor.
    Engine::Ref<Engine::Widgets::Texture> m_rawImage;
    Engine::Ref<Flock::Avatars::AvatarWidgetBase> m_avatarWidget;
    Engine::Ref<Engine::Transform> m_framesContainer;
    Engine::Ref<Engine::Widgets::ProgressBar> m_frameProgressBar;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rawImage", s.m_rawImage);
        v("m_avatarWidget", s.m_avatarWidget);
        v("m_framesContainer", s.m_framesContainer);
        v("m_frameProgressBar", s.m_frameProgressBar);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Resolve();
    void Subscribe();
    void Unsubscribe();
    void ClearFrames();
    void RequestFrame();
    void UpdateProgressBar(const Social::IFramesConfig& frames, int32_t xp);
    void OnPhoto(const Commons::Vantor::OnFacebookProfilePicDownloadArgs& args);
    void OnAssetDone(const Commons::Vantor::OnAssetRequestDoneArgs& args);

    Services m_services;
    bool m_resolved = false;
    std::optional<uint64_t> m_photoKey;
    std::optional<uint64_t> m_assetKey;
    Engine::Ref<Engine::GameObject> m_frameAsset;
    int32_t m_currentLevel = 0;
    std::string m_requestedFrame;
    std::string m_facebookId;
    bool m_isFacebookImageSetup = false;
    bool m_refreshFacebookImageAfterFirstSetup = true;
};

// Registers the widget with the scene's component registry.
void RegisterProfileWidgetComponents();

}  // namespace Brask::Tezra::Profile
