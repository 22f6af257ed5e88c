#pragma once
// Test doubles of the player info bars and panel: owner-only bars (the UI
// port's GUIInfoBar) serving each narrow view, recording what they were asked.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Profile::Testing {

// Gives an owner-only bar its get-more button, as its template would.
inline void UseGetMoreButton(GUIInfoBar& bar, UI::GUI::Button* button) {
    auto set = [button](const char*, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Engine::Ref<UI::GUI::Button>>) field = button;
    };
    GUIInfoBar::SceneFields(set, bar);
}

class FakeEnergyBar : public GUIInfoBar, public IEnergyBarView {};

class FakeSagaEnergyBar : public GUIInfoBar, public ISagaEnergyBarView {};

// Switches its object off when asked for particles, as the gems bar does.
class FakeGemsBar : public GUIInfoBar, public IGemsBarView {
public:
    void SendGemsParticles(Engine::Vector3, int32_t, float) override { GameObject()->SetActive(false); }
    float ForceUpdateTimer() const override { return m_forceUpdateTimer; }
    void SetForceUpdateTimer(float seconds) override { m_forceUpdateTimer = seconds; }

private:
    float m_forceUpdateTimer = 0.0f;
};

// Keeps the stars it holds back from display (taken off, given back as they are added) and the
// stars its particles were asked for; adding completes at once with no rank gained.
class FakeStarLevelBar : public GUIInfoBar, public IStarLevelBarView {
public:
    int32_t RemoveStars(int32_t stars) override {
        m_heldBackStars += stars;
        return 0;
    }
    void AddStars(int32_t stars, std::function<void(int32_t)> onComplete) override {
        m_heldBackStars = std::max(0, m_heldBackStars - stars);
        if (onComplete) onComplete(0);
    }
    void PlayStarGainParticleSystems(int32_t stars, float, std::optional<Engine::Vector3>) override {
        m_starParticlesPlayed += stars;
    }
    int32_t HeldBackStars() const noexcept { return m_heldBackStars; }
    int32_t StarParticlesPlayed() const noexcept { return m_starParticlesPlayed; }

private:
    int32_t m_heldBackStars = 0;
    int32_t m_starParticlesPlayed = 0;
};

// A panel that hands out the bars it is given and keeps its state, layer and render queue.
class FakePlayerInfo : public KXBehaviour, public IGUIPlayerInfo {
public:
    void Init(GUIPlayerInfoState state, std::shared_ptr<UI::UIInteractionLayer> layer) override {
        m_state = state;
        m_layer = std::move(layer);
    }
    IEnergyBarView* EnergyBar() const override { return energyBar.Get(); }
    ISagaEnergyBarView* SagaEnergyBarView() const override { return sagaEnergyBar.Get(); }
    IGemsBarView* GemsBar() const override { return gemsBar.Get(); }
    ITicketsBarView* TicketsBar() const override { return ticketsBar.Get(); }
    IStarLevelBarView* StarLevelBar() const override { return starLevelBar.Get(); }
    Engine::GameObject* InfoObject() const override { return GameObject(); }
    void SetInState(GUIPlayerInfoState state) override { m_state = state; }
    GUIPlayerInfoState CurrentState() const override { return m_state; }
    void SetRenderQueue(int32_t renderQueue) override { m_renderQueue = renderQueue; }
    void ResetToDefaultRenderQueue() override { m_renderQueue.reset(); }
    // The render queue set over the bars' own; none while they draw at their own.
    std::optional<int32_t> RenderQueueOverride() const noexcept { return m_renderQueue; }
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }

    Engine::Ref<IEnergyBarView> energyBar;
    Engine::Ref<ISagaEnergyBarView> sagaEnergyBar;
    Engine::Ref<IGemsBarView> gemsBar;
    Engine::Ref<ITicketsBarView> ticketsBar;
    Engine::Ref<IStarLevelBarView> starLevelBar;

private:
    GUIPlayerInfoState m_state = GUIPlayerInfoState::Launch;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::optional<int32_t> m_renderQueue;
};

}  // namespace Brask::Tezra::Profile::Testing
