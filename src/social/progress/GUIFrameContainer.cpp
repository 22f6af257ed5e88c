/*
 * Turns a player's XP or a tier index into a frame built under m_framesContainer. SetFrame and
 * SetFrameLevel both fill in the services, clear what is shown, store m_currentLevel and, if the
 * component is active, start the routine that requests, awaits and instantiates the art. If it is
 * inactive, OnEnable picks up the stored level later. m_loading holds the current load and
 * m_frameAsset the built frame; ClearFrame resets both before a new level is stored.
 */
#include "social/progress/GUIFrameContainer.h"

#include <string_view>

#include "backend/config/PlatformHelpers.h"
#include "backend/frames/IFrameAssetManager.h"
#include "commons/assets/Asset.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "flock/ports/social/FrameLevels.h"
#include "player/controller/SocialManager.h"
#include "social/progress/FramesConfig.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Social {

// Does its fill-in once and leaves alone the services that were already given. Services set after
// that are not filled in, so SetServices belongs before the first SetFrame, SetFrameLevel or bar
// update.
void GUIFrameContainer::Resolve() {
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Frames) {
        m_services.Frames = []() -> const IFramesConfig* {
            auto source = ::ServiceLocator<IFramesConfigSource>::Service();
            return source ? source->FramesConfig() : nullptr;
        };
    }
    if (!m_services.RequestFrame) {
        m_services.RequestFrame = [](int32_t level) -> std::shared_ptr<Commons::Vantor::AsyncAssetRequest> {
            // GetFrameForLevelAsync is called on the concrete manager, so a registered service of
            // another type ends in a null request, which LoadFrame takes as nothing to show.
            auto manager = std::dynamic_pointer_cast<Commons::Vantor::FrameAssetManager>(
                ::ServiceLocator<Backend::IFrameAssetManager>::Service());
            return manager ? manager->GetFrameForLevelAsync(level) : nullptr;
        };
    }
    if (!m_services.LocalPlayerId) {
        m_services.LocalPlayerId = []() -> std::string {
            auto player = ::ServiceLocator<Player::ILocalPlayerIdentity>::Service();
            return player ? player->PlayerId() : std::string();
        };
    }
    if (!m_services.Season) m_services.Season = ::ServiceLocator<Competitive::IScoreTournamentSeason>::Service();
}

void GUIFrameContainer::SetFrame(const std::string& playerId, int32_t frameXp, int32_t lastSeason, bool isPlaceholder) {
    Resolve();
    const IFramesConfig* frames = m_services.Frames();
    m_hasConfig = frames != nullptr;
    const std::optional<int32_t> season =
        m_services.Season ? m_services.Season->CurrentSeasonId() : std::optional<int32_t>();
    // Frame and bar both use shownXp: with a season known, another player's 300 XP from a past
    // season counts as 0 in each.
    const int32_t shownXp =
        FrameXpForDisplay(playerId, frameXp, lastSeason, isPlaceholder, m_services.LocalPlayerId(), season);
    ClearFrame();
    // Without a configuration the first tier is shown.
    m_currentLevel = frames ? frames->GetFrameLevel(shownXp) : 0;
    if (IsActiveAndEnabled()) StartLoading();
    if (m_frameProgressBar.Get() != nullptr) UpdateProgressBar(shownXp);
}

void GUIFrameContainer::SetFrameLevel(int32_t level) {
    Resolve();
    m_hasConfig = m_services.Frames() != nullptr;
    ClearFrame();
    m_currentLevel = level;
    if (IsActiveAndEnabled()) StartLoading();
}

void GUIFrameContainer::UpdateProgressBar(int32_t currentAmountOfXp) {
    Engine::Widgets::ProgressBar* bar = m_frameProgressBar.Get();
    if (bar == nullptr) return;
    Resolve();
    const IFramesConfig* frames = m_services.Frames();
    if (frames == nullptr) return;
    const int32_t next = frames->GetNextFrameLevelXpRequirement(currentAmountOfXp);
    const int32_t last = frames->GetLastFrameLevelXpRequirement(currentAmountOfXp);
    // A tier that takes no XP to cross is full rather than a division by zero.
    if (next < 0 || next <= last) {
        bar->SetValue(1.0f);
        return;
    }
    // With limits of 275 and 515, 395 XP gives 120 / 240 = 0.5.
    bar->SetValue(static_cast<float>(static_cast<double>(currentAmountOfXp - last) / static_cast<double>(next - last)));
}

void GUIFrameContainer::OnEnable() {
    // m_hasConfig stays false until SetFrame or SetFrameLevel has found a configuration, so
    // enabling a component that was not set yet loads nothing. A frame that is already built is
    // kept.
    if (m_hasConfig && m_frameAsset.Get() == nullptr) StartLoading();
}

void GUIFrameContainer::ClearFrame() {
    if (Engine::Transform* container = m_framesContainer.Get()) {
        // Counting down keeps the remaining indexes valid even if a destroyed child leaves the
        // list at once.
        for (int32_t i = container->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(container->GetChild(i)->GameObject());
    }
    m_frameAsset = nullptr;
    StopCoroutine(m_loading);
    m_loading = Engine::Coroutine();
}

// Disabling only the component leaves its routine running: one load at a time, so a new frame
// stops whichever is running.
void GUIFrameContainer::StartLoading() {
    StopCoroutine(m_loading);
    m_loading = StartCoroutine(LoadFrame());
}

Engine::Routine GUIFrameContainer::LoadFrame() {
    // The level is read when the routine runs, not passed in, so callers store m_currentLevel
    // before StartLoading.
    std::shared_ptr<Commons::Vantor::AsyncAssetRequest> request = m_services.RequestFrame(m_currentLevel);
    if (!request) co_return;
    while (!request->IsDone()) co_yield nullptr;
    if (m_frameAsset.Get() != nullptr) co_return;
    // The bundle's assets are frame templates.
    auto art = std::static_pointer_cast<::Brask::Frameworks::Assets::Asset>(request->Asset());
    if (!art) co_return;
    const auto& bytes = art->Bytes();
    // text is a view into the bytes held by art, so art has to stay alive until the template is
    // instantiated.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    m_frameAsset = Engine::Templates::InstantiateText(text, request->AssetKey(), m_framesContainer.Get());
}

// The placeholder flag makes FrameXpForDisplay return m_xp unchanged, so the empty player id and
// season 0 have no influence on the tier.
void GUIFramePlaceholder::Start() { SetFrame(std::string(), m_xp, 0, true); }

void RegisterFrameSceneComponents() {
    Engine::ComponentRegistry::Register<GUIFrameContainer>("GUIFrameContainer");
    (void)UI::TypeRef::Of<GUIFrameContainer>();
    Engine::ComponentRegistry::Register<GUIFramePlaceholder>("GUIFramePlaceholder");
    (void)UI::TypeRef::Of<GUIFramePlaceholder>();
}

}  // namespace Brask::Tezra::Social
