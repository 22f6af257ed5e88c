#pragma once
// The frame around a player's avatar. GUIFrameContainer shows the frame tier of a player's frame
// XP: it clears its container, works out the tier and, while the component runs, loads that
// tier's art from the frame asset manager and builds it under the container once the request is
// done (a request done without art shows nothing). A component set while inactive loads when it
// is next enabled. A new frame or level stops the load of the one before, so a late answer for
// an earlier tier never shows over the current one. The optional bar shows the way through the tier (full at the top
// tier). GUIFramePlaceholder shows its fixed m_xp when it starts.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine {
class GameObject;
namespace Widgets {
class ProgressBar;
}
}  // namespace Engine

namespace Brask::Tezra::Commons::Vantor {
class AsyncAssetRequest;
}
namespace Brask::Tezra::Competitive {
class IScoreTournamentSeason;
}

namespace Brask::Tezra::Social {

class IFramesConfig;

class GUIFrameContainer : public KXBehaviour {
public:
    // What the component reads; each left empty is the service locator's at first use.
    struct Services {
        // The frame configuration of the frame assets; null while none is loaded.
        std::function<const IFramesConfig*()> Frames;
        // The art request of a tier index.
        std::function<std::shared_ptr<Commons::Vantor::AsyncAssetRequest>(int32_t)> RequestFrame;
        std::function<std::string()> LocalPlayerId;
        std::shared_ptr<Competitive::IScoreTournamentSeason> Season;
    };

    void SetServices(Services services) { m_services = std::move(services); }

    void SetFrame(const std::string& playerId, int32_t frameXp, int32_t lastSeason, bool isPlaceholder);
    // Shows a tier index.
    void SetFrameLevel(int32_t level);
    void UpdateProgressBar(int32_t currentAmountOfXp);

    int32_t CurrentLevel() const noexcept { return m_currentLevel; }
    // The frame built under the container; null until its art arrived.
    Engine::GameObject* ShownFrame() const { return m_frameAsset.Get(); }

    // Set in the editor.
    Engine::Ref<Engine::Transform> m_framesContainer;
    Engine::Ref<Engine::Widgets::ProgressBar> m_frameProgressBar;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_framesContainer", s.m_framesContainer);
        v("m_frameProgressBar", s.m_frameProgressBar);
    }

protected:
    void OnEnable() override;

private:
    void Resolve();
    void ClearFrame();
    void StartLoading();
    Engine::Routine LoadFrame();

    Services m_services;
    bool m_resolved = false;
    bool m_hasConfig = false;
    Engine::Ref<Engine::GameObject> m_frameAsset;
    Engine::Coroutine m_loading;
    int32_t m_currentLevel = 0;
};

class GUIFramePlaceholder : public GUIFrameContainer {
public:
    int32_t m_xp = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFrameContainer::SceneFields(v, s);
        v("m_xp", s.m_xp);
    }

protected:
    void Start() override;
};

void RegisterFrameSceneComponents();

}  // namespace Brask::Tezra::Social
