#pragma once
// Test doubles of the player info bars and panel: owner-only bars serving each
// narrow view, recording what they were asked.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Profile::Testing {

// A bar that only keeps its owners: shown while one is listed, at once.
class FakeInfoBar : public KXBehaviour, public virtual IInfoBarView {
public:
    using IInfoBarView::ToggleAllDependencies;
    void AddDependency(UI::DependencyOwner owner, bool) override {
        if (!HasDependency(owner)) m_owners.push_back(std::move(owner));
    }
    // Also forgets an owner that is set aside, so bringing the owners back cannot revive it.
    void RemoveDependency(UI::DependencyOwner owner, bool) override {
        std::erase(m_owners, owner);
        std::erase(m_setAside, owner);
    }
    bool HasDependency(const UI::DependencyOwner& owner) const override {
        return std::find(m_owners.begin(), m_owners.end(), owner) != m_owners.end();
    }
    bool IsShown() const override { return !m_owners.empty(); }
    void ToggleAllDependencies(bool on, bool) override {
        if (on) {
            for (const UI::DependencyOwner& owner : m_setAside)
                if (!HasDependency(owner)) m_owners.push_back(owner);
            m_setAside.clear();
        } else {
            m_setAside.insert(m_setAside.end(), m_owners.begin(), m_owners.end());
            m_owners.clear();
        }
    }
    UI::GUI::Button* GetMoreButton() const override { return m_getMoreButton.Get(); }
    UI::AnimatedAnchor* GetAnimatedAnchor() const override { return nullptr; }
    Engine::GameObject* BarObject() const override { return GameObject(); }
    // Gives the bar its get-more button, as its template would.
    void UseGetMoreButton(UI::GUI::Button* button) { m_getMoreButton = Engine::Ref<UI::GUI::Button>(button); }

private:
    Engine::Ref<UI::GUI::Button> m_getMoreButton;
    std::vector<UI::DependencyOwner> m_owners;
    std::vector<UI::DependencyOwner> m_setAside;
};

inline void UseGetMoreButton(FakeInfoBar& bar, UI::GUI::Button* button) { bar.UseGetMoreButton(button); }

class FakeEnergyBar : public FakeInfoBar, public IEnergyBarView {};

// Records each particle request.
class FakeSagaEnergyBar : public FakeInfoBar, public ISagaEnergyBarView {
public:
    void SendSagaEnergyParticles(Engine::Vector3, int32_t amount, float delay) override {
        particles.emplace_back(amount, delay);
    }
    std::vector<std::pair<int32_t, float>> particles;
};

// Switches its object off when asked for particles, as the gems bar does.
class FakeGemsBar : public FakeInfoBar, public IGemsBarView {
public:
    void SendGemsParticles(Engine::Vector3, int32_t, float) override { GameObject()->SetActive(false); }
    float ForceUpdateTimer() const override { return m_forceUpdateTimer; }
    void SetForceUpdateTimer(float seconds) override { m_forceUpdateTimer = seconds; }

private:
    float m_forceUpdateTimer = 0.0f;
};

// Keeps the stars it holds back from display (taken off, given back as they are added) and the
// stars its particles were asked for; adding completes at once with no rank gained.
class FakeStarLevelBar : public FakeInfoBar, public IStarLevelBarView {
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

// Keeps the count of tickets its particles were asked for.
class FakeTicketsBar : public FakeInfoBar, public ITicketsBarView {
public:
    void SendTicketParticles(Engine::Vector3, int32_t amount, float) override { m_ticketParticlesSent += amount; }
    int32_t TicketParticlesSent() const noexcept { return m_ticketParticlesSent; }

private:
    int32_t m_ticketParticlesSent = 0;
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
