/*
 * Shows a player's picture, an avatar or a downloaded photo, in a frame whose level follows from
 * XP. Photo and frame art are requested through services and come back as events; OnPhoto and
 * OnAssetDone accept only the user id or asset key last asked for. Resolve has to run before
 * services are used, and Subscribe before an answer can be received, so the public entry points
 * that need them call them again. Both can be repeated without harm to the state.
 */
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"

#include <string_view>

#include "backend/config/PlatformHelpers.h"
#include "backend/frames/IFrameAssetManager.h"
#include "backend/ports/player/ProfilePictures.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/Asset.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Texture.h"
#include "flock/avatars/AvatarWidgets.h"
#include "flock/avatars/Avatars.h"
#include "flock/ports/social/FrameLevels.h"
#include "player/controller/SocialManager.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Profile {

using Commons::Vantor::OnAssetRequestDoneArgs;
using Commons::Vantor::OnFacebookProfilePicDownloadArgs;

void GUIPhotoOrAvatarWidget::SetServices(Services services) {
    // Must run while m_services still holds the old event manager, because the handler keys belong
    // to it.
    Unsubscribe();
    m_services = std::move(services);
    m_resolved = false;
    Resolve();
    Subscribe();
}

// Fills only the services left empty. The flag is set first and holds until SetServices, so the
// event manager and avatar provider are looked up once, while the functions below look up their
// sources on each call.
void GUIPhotoOrAvatarWidget::Resolve() {
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.Avatars)
        m_services.Avatars = ::ServiceLocator<Flock::Avatars::IAvatarAssetConfigurationProvider>::Service();
    if (!m_services.RequestPicture) {
        // Copied so that the function does not depend on the widget; the event manager therefore
        // has to be resolved above.
        std::shared_ptr<GameStates::IEventManager> events = m_services.Events;
        m_services.RequestPicture = [events](const std::string& facebookId) {
            auto pictures = ::ServiceLocator<Player::IFacebookPictureSource>::Service();
            if (pictures)
                Commons::Vantor::FacebookProfilePictureHelper(pictures, events).RequestFacebookImage(facebookId);
        };
    }
    if (!m_services.Frames) {
        m_services.Frames = []() -> const Social::IFramesConfig* {
            auto source = ::ServiceLocator<Social::IFramesConfigSource>::Service();
            return source ? source->FramesConfig() : nullptr;
        };
    }
    if (!m_services.RequestFrame) {
        m_services.RequestFrame = [](int32_t level) -> std::string {
            // The request by level needs this concrete manager type. Any other manager, or none,
            // gives an empty key, which OnAssetDone takes as nothing awaited.
            auto manager = std::dynamic_pointer_cast<Commons::Vantor::FrameAssetManager>(
                ::ServiceLocator<Backend::IFrameAssetManager>::Service());
            if (!manager) return {};
            std::shared_ptr<Commons::Vantor::AsyncAssetRequest> request = manager->GetFrameForLevelAsync(level);
            return request ? request->AssetKey() : std::string();
        };
    }
    if (!m_services.InstantiateFrame) {
        // The frames bundle's assets are frame templates.
        m_services.InstantiateFrame = [](const std::shared_ptr<void>& asset, const std::string& assetKey,
                                         Engine::Transform* container) -> Engine::GameObject* {
            // The cast is unchecked, so the asset behind the void pointer must be an Asset. The
            // local pointer keeps the bytes alive while the text view is in use.
            auto art = std::static_pointer_cast<::Brask::Frameworks::Assets::Asset>(asset);
            if (!art) return nullptr;
            const auto& bytes = art->Bytes();
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return Engine::Templates::InstantiateText(text, assetKey, container);
        };
    }
    if (!m_services.CurrentSeasonId) {
        m_services.CurrentSeasonId = []() -> std::optional<int32_t> {
            auto season = ::ServiceLocator<Competitive::IScoreTournamentSeason>::Service();
            return season ? season->CurrentSeasonId() : std::nullopt;
        };
    }
    if (!m_services.AvatarIdForPlayer) {
        m_services.AvatarIdForPlayer = [](const std::string& playerId) {
            return Player::TEZRAUser::GetAvatarIdForPlayer(playerId);
        };
    }
}

void GUIPhotoOrAvatarWidget::Awake() {
    Resolve();
    Subscribe();
}

// The handlers capture this, so they must be gone before the widget is.
void GUIPhotoOrAvatarWidget::OnDestroy() { Unsubscribe(); }

// Starts by unsubscribing, so repeated calls from Awake, SetServices and SetFrame leave one
// handler per event.
void GUIPhotoOrAvatarWidget::Subscribe() {
    Unsubscribe();
    if (!m_services.Events) return;
    m_assetKey =
        m_services.Events->RegisterHandler<OnAssetRequestDoneArgs>(std::function<void(const OnAssetRequestDoneArgs&)>(
            [this](const OnAssetRequestDoneArgs& e) { OnAssetDone(e); }));
    m_photoKey = m_services.Events->RegisterHandler<OnFacebookProfilePicDownloadArgs>(
        std::function<void(const OnFacebookProfilePicDownloadArgs&)>(
            [this](const OnFacebookProfilePicDownloadArgs& e) { OnPhoto(e); }));
}

void GUIPhotoOrAvatarWidget::Unsubscribe() {
    if (m_services.Events) {
        if (m_assetKey) m_services.Events->RemoveHandler<OnAssetRequestDoneArgs>(*m_assetKey);
        if (m_photoKey) m_services.Events->RemoveHandler<OnFacebookProfilePicDownloadArgs>(*m_photoKey);
    }
    m_assetKey.reset();
    m_photoKey.reset();
}

// A positive avatar id wins over the photo. Without a user id, -1 picks the fallback: -1 with
// fallback 3 shows avatar 3. With a user id, 0 or below asks for the photo.
void GUIPhotoOrAvatarWidget::SetUserImage(const std::string& facebookId, int32_t avatarId, int32_t fallbackAvatarId) {
    Resolve();
    if (avatarId > 0 || facebookId.empty()) {
        SetAvatar(avatarId == -1 ? fallbackAvatarId : avatarId);
        return;
    }
    // Avatar 0 fills in until the photo arrives. It has to be set before the request, since
    // SetAvatar hides the photo.
    SetAvatar(0);
    GetFacebookImage(facebookId);
}

void GUIPhotoOrAvatarWidget::GetFacebookImage(const std::string& facebookId) {
    Resolve();
    // Stored before the request so that OnPhoto can match even an immediate answer.
    m_facebookId = facebookId;
    if (m_services.RequestPicture) m_services.RequestPicture(facebookId);
}

void GUIPhotoOrAvatarWidget::SetAvatar(int32_t id) {
    Resolve();
    if (Flock::Avatars::AvatarWidgetBase* widget = m_avatarWidget.Get()) {
        widget->GameObject()->SetActive(true);
        std::optional<Flock::Avatars::AvatarConfiguration> configuration =
            m_services.Avatars ? m_services.Avatars->Get(id) : std::nullopt;
        if (configuration) widget->SetConfiguration(*configuration);
    }
    if (Engine::Widgets::Texture* photo = m_rawImage.Get()) photo->GameObject()->SetActive(false);
}

// Without a photo or a widget to show it, the avatar stays visible.
void GUIPhotoOrAvatarWidget::SetRawTexture(std::shared_ptr<Engine::Texture2D> photo) {
    Engine::Widgets::Texture* shown = m_rawImage.Get();
    if (shown == nullptr || !photo) return;
    if (Flock::Avatars::AvatarWidgetBase* widget = m_avatarWidget.Get()) widget->GameObject()->SetActive(false);
    shown->GameObject()->SetActive(true);
    shown->SetMainTexture(std::move(photo));
}

void GUIPhotoOrAvatarWidget::SetAlphaTexture(float alpha) {
    if (Engine::Widgets::Texture* shown = m_rawImage.Get()) shown->SetAlpha(alpha);
}

void GUIPhotoOrAvatarWidget::OnPhoto(const OnFacebookProfilePicDownloadArgs& args) {
    // The event is shared by all listeners, so photos of other users are ignored; a missing
    // texture keeps the avatar.
    if (args.facebookId != m_facebookId || !args.texture) return;
    // Unless refreshing is switched on, the first photo stays and later ones are dropped.
    if (!m_refreshFacebookImageAfterFirstSetup && m_isFacebookImageSetup) return;
    SetRawTexture(args.texture);
    m_isFacebookImageSetup = true;
}

void GUIPhotoOrAvatarWidget::SetPlayerAvatarData(const PlayerAvatarData& data) {
    // Needed before the next line, which calls AvatarIdForPlayer without checking that it is set.
    Resolve();
    SetUserImage(data.FacebookId, data.AvatarId, m_services.AvatarIdForPlayer(data.PlayerId));
    SetFrame(std::string(), data.FrameXp, data.LastAqbSeasonId, false);
}

void GUIPhotoOrAvatarWidget::SetFrame(const std::string& /*playerId*/, int32_t frameXp, int32_t lastSeason,
                                      bool isPlaceholder) {
    Resolve();
    // Makes sure the handlers are in place before the frame is requested, even if Awake has not
    // run yet.
    Subscribe();
    const Social::IFramesConfig* frames = m_services.Frames ? m_services.Frames() : nullptr;
    const std::optional<int32_t> season = m_services.CurrentSeasonId ? m_services.CurrentSeasonId() : std::nullopt;
    int32_t xp = frameXp;
    // XP counts only for the season it was earned in: 500 XP from season 7 becomes 0 in season 8.
    // Placeholders keep theirs, and so does everyone when no season is known.
    if (season && !isPlaceholder && lastSeason != *season) xp = 0;
    // Must come before the request, because OnAssetDone ignores answers while m_frameAsset is
    // still set.
    ClearFrames();
    m_currentLevel = frames ? frames->GetFrameLevel(xp) : 0;
    RequestFrame();
    if (frames) UpdateProgressBar(*frames, xp);
}

// Sets the level directly, without XP, so the progress bar is left as it is.
void GUIPhotoOrAvatarWidget::SetFrameLevel(int32_t level) {
    Resolve();
    ClearFrames();
    m_currentLevel = level;
    RequestFrame();
}

void GUIPhotoOrAvatarWidget::ClearFrames() {
    if (Engine::Transform* container = m_framesContainer.Get()) {
        // Goes from the last child to the first, so a removal cannot shift the children still to
        // be visited.
        for (int32_t i = container->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(container->GetChild(i)->GameObject());
    }
    m_frameAsset = nullptr;
}

// Replaces the awaited key, so a late answer for an earlier level no longer matches.
void GUIPhotoOrAvatarWidget::RequestFrame() {
    m_requestedFrame = m_services.RequestFrame ? m_services.RequestFrame(m_currentLevel) : std::string();
}

void GUIPhotoOrAvatarWidget::OnAssetDone(const OnAssetRequestDoneArgs& args) {
    if (m_frameAsset.Get() != nullptr || m_requestedFrame.empty() || args.assetKey != m_requestedFrame) return;
    // Cleared at the first answer, so a repeat of the same event does not build a second frame.
    m_requestedFrame.clear();
    if (args.asset && m_services.InstantiateFrame)
        m_frameAsset = m_services.InstantiateFrame(args.asset, args.assetKey, m_framesContainer.Get());
    // Also called when the asset is missing or no frame was built, so it marks the end of the
    // request rather than a visible frame.
    if (OnFrameSet) OnFrameSet();
}

void GUIPhotoOrAvatarWidget::UpdateProgressBar(const Social::IFramesConfig& frames, int32_t xp) {
    Engine::Widgets::ProgressBar* bar = m_frameProgressBar.Get();
    if (bar == nullptr) return;
    const int32_t next = frames.GetNextFrameLevelXpRequirement(xp);
    const int32_t last = frames.GetLastFrameLevelXpRequirement(xp);
    // A level that takes no XP to cross is full rather than a division by zero.
    if (next < 0 || next <= last) {
        bar->SetValue(1.0f);
        return;
    }
    // The share of the current level already covered: 150 XP between 100 and 300 gives 50/200, or
    // 0.25.
    bar->SetValue(static_cast<float>(static_cast<double>(xp - last) / static_cast<double>(next - last)));
}

void RegisterProfileWidgetComponents() {
    Engine::ComponentRegistry::Register<GUIPhotoOrAvatarWidget>("GUIPhotoOrAvatarWidget");
    (void)UI::TypeRef::Of<GUIPhotoOrAvatarWidget>();
}

}  // namespace Brask::Tezra::Profile
