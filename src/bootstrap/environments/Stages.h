#pragma once
// The two stages of the debug start: stage zero holds the environment
// selection screen, stage one the game. Survives scene loads; shows stage one
// as soon as it is created.

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Bootstrap::Environments {

class Stages final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> StageZero;
    Engine::Ref<Engine::GameObject> StageOne;
    // The selection screen's own event system, when it has one.
    Engine::Ref<Engine::GameObject> m_EventSystemUsed;
    // Design size of the selection screen, in pixels.
    int32_t nDesignWidth = 696;
    int32_t nDesignHeight = 596;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("StageZero", s.StageZero);
        v("StageOne", s.StageOne);
        v("m_EventSystemUsed", s.m_EventSystemUsed);
        v("nDesignWidth", s.nDesignWidth);
        v("nDesignHeight", s.nDesignHeight);
    }

    void ActivateStageOne();
    bool ShouldEnableEnvironmentSelection() const { return false; }

protected:
    void Awake() override;
};

}  // namespace Brask::Tezra::Bootstrap::Environments
