#pragma once
// What the UI core uses of the player info bars and the profile popup: the
// bar holder it creates per game state and the profile popup it keeps hidden.
// Stand-ins until the player profile, account and info bars subsystem
// brings the bars; the holder here is an empty component of its template, and
// the info bars only keep their owners and their get-more button.
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"
#include "ui/core/Button.h"
#include "ui/core/DependencyOwner.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Profile {

enum class GUIPlayerInfoState : int32_t {
    Launch = 0,
    MainMenu = 1,
    StartScreen = 2,
    ArenaScreen = 3,
    InRun = 4,
    RunFailed = 5,
    RunComplete = 6,
    InNewPopup = 7,
    Clans = 8,
    DailyScoreChallenge = 9,
    SeasonPass = 10,
    ProfilePopup = 11,
};
TEZRA_ENUM(GUIPlayerInfoState, Launch, MainMenu, StartScreen, ArenaScreen, InRun, RunFailed, RunComplete, InNewPopup,
           Clans, DailyScoreChallenge, SeasonPass, ProfilePopup)

class GUIEnergyBar : public KXBehaviour {};
// A bar of the player info that is shown while at least one owner depends on
// it (sliding in or out when animated); an owner is known by its identity
// token and counts once.
class GUIInfoBar : public KXBehaviour {
public:
    void AddDependency(UI::DependencyOwner owner, bool animate) {
        (void)animate;
        if (!HasDependency(owner)) m_owners.push_back(std::move(owner));
    }
    // Also forgets an owner that is set aside, so bringing the owners back cannot revive it.
    void RemoveDependency(const UI::DependencyOwner& owner, bool animate) {
        (void)animate;
        m_owners.erase(std::remove(m_owners.begin(), m_owners.end(), owner), m_owners.end());
        m_setAside.erase(std::remove(m_setAside.begin(), m_setAside.end(), owner), m_setAside.end());
    }
    bool HasDependency(const UI::DependencyOwner& owner) const {
        return std::find(m_owners.begin(), m_owners.end(), owner) != m_owners.end();
    }
    bool IsShown() const noexcept { return !m_owners.empty(); }
    // Off sets every owner aside, so the bar hides; on brings them back (with any added
    // meanwhile). A second off keeps what the first set aside.
    void ToggleAllDependencies(bool on) {
        if (on) {
            for (const UI::DependencyOwner& owner : m_setAside)
                if (!HasDependency(owner)) m_owners.push_back(owner);
            m_setAside.clear();
        } else {
            m_setAside.insert(m_setAside.end(), m_owners.begin(), m_owners.end());
            m_owners.clear();
        }
    }
    // Null when the bar's template has none.
    UI::GUI::Button* GetMoreButton() const { return m_getMoreButton.Get(); }
    // The anchor that slides the bar: value 0 shown, 1 hidden; null until set. Not a template
    // field yet: the shell's animated bar keeps a number under the same field name.
    UI::AnimatedAnchor* GetAnimatedAnchor() const { return m_animatedAnchor.Get(); }
    void SetAnimatedAnchor(UI::AnimatedAnchor* anchor) { m_animatedAnchor = Engine::Ref<UI::AnimatedAnchor>(anchor); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_getMoreButton", s.m_getMoreButton);
    }

private:
    Engine::Ref<UI::AnimatedAnchor> m_animatedAnchor;
    Engine::Ref<UI::GUI::Button> m_getMoreButton;
    std::vector<UI::DependencyOwner> m_owners;
    std::vector<UI::DependencyOwner> m_setAside;
};

// The saga energy bar of the top bar; the saga's bar derives from it.
class SagaEnergyBar : public GUIInfoBar {};

class GUIGemsBar : public GUIInfoBar {
public:
    // Deactivates the bar's object; no particles are emitted, so the position,
    // amount and delay are not used.
    void SendGemsParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) {
        (void)emitPosition;
        (void)amount;
        (void)delay;
        GameObject()->SetActive(false);
    }
    // Seconds during which the counter keeps refreshing.
    float ForceUpdateTimer() const noexcept { return m_forceUpdateTimer; }
    void SetForceUpdateTimer(float seconds) noexcept { m_forceUpdateTimer = seconds; }

private:
    float m_forceUpdateTimer = 0.0f;
};

// The arena tickets bar.
class GUITicketsBar : public GUIInfoBar {
public:
    // Stands in for the bar's ticket particles: none are emitted, the count of
    // tickets asked for is kept.
    void SendTicketParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) {
        (void)emitPosition;
        (void)delay;
        m_ticketParticlesSent += amount;
    }
    int32_t TicketParticlesSent() const noexcept { return m_ticketParticlesSent; }

private:
    int32_t m_ticketParticlesSent = 0;
};

// The player's star bar. Until the info bars are built it keeps only the count of stars it holds
// back from display (taken off while the map hands them out, given back when they arrive) and the
// stars its particles were asked for; adding calls its completion at once.
class GUIStarLevelBar : public GUIInfoBar {
public:
    void RemoveStars(int32_t stars) { m_heldBackStars += stars; }
    void AddStars(int32_t stars, const std::function<void()>& onComplete) {
        m_heldBackStars = std::max(0, m_heldBackStars - stars);
        if (onComplete) onComplete();
    }
    void PlayStarParticles(int32_t stars, float delay) {
        (void)delay;
        m_starParticlesPlayed += stars;
    }
    int32_t HeldBackStars() const noexcept { return m_heldBackStars; }
    int32_t StarParticlesPlayed() const noexcept { return m_starParticlesPlayed; }

private:
    int32_t m_heldBackStars = 0;
    int32_t m_starParticlesPlayed = 0;
};

class IGUIPlayerInfo {
public:
    virtual ~IGUIPlayerInfo() = default;
    virtual void Init(GUIPlayerInfoState state, std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    // Null when the bar's template has none.
    virtual GUIEnergyBar* EnergyBar() const = 0;
    virtual SagaEnergyBar* SagaEnergyBarView() const = 0;
    virtual GUIGemsBar* GemsBar() const = 0;
    // Null when the bar's template has none.
    virtual GUITicketsBar* TicketsBar() const = 0;
    // Null when the bar's template has none.
    virtual GUIStarLevelBar* StarLevelBar() const = 0;
    virtual Engine::GameObject* InfoObject() const = 0;
    // Moves the bars to the layout of another screen.
    virtual void SetInState(GUIPlayerInfoState) {}
    // Draws the bars from that render queue (above a popup, say) until put back to their own.
    virtual void SetRenderQueue(int32_t) {}
    virtual void ResetToDefaultRenderQueue() {}
};

class GUIPlayerInfo : public KXBehaviour, public IGUIPlayerInfo {
public:
    void Init(GUIPlayerInfoState state, std::shared_ptr<UI::UIInteractionLayer> layer) override {
        m_state = state;
        m_layer = std::move(layer);
    }
    GUIEnergyBar* EnergyBar() const override { return m_energyBar.Get(); }
    SagaEnergyBar* SagaEnergyBarView() const override { return m_sagaEnergyBar.Get(); }
    GUIGemsBar* GemsBar() const override { return m_gemsBar.Get(); }
    GUITicketsBar* TicketsBar() const override { return m_ticketsBar.Get(); }
    GUIStarLevelBar* StarLevelBar() const override { return m_starLevelBar.Get(); }
    Engine::GameObject* InfoObject() const override { return GameObject(); }
    void SetInState(GUIPlayerInfoState state) override { m_state = state; }
    GUIPlayerInfoState State() const noexcept { return m_state; }
    void SetRenderQueue(int32_t renderQueue) override { m_renderQueue = renderQueue; }
    void ResetToDefaultRenderQueue() override { m_renderQueue.reset(); }
    // The render queue set over the bars' own; none while they draw at their own.
    std::optional<int32_t> RenderQueueOverride() const noexcept { return m_renderQueue; }
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_energyBar", s.m_energyBar);
        v("m_sagaEnergyBar", s.m_sagaEnergyBar);
        v("m_gemsBar", s.m_gemsBar);
        v("m_ticketsBar", s.m_ticketsBar);
        v("m_starLevelBar", s.m_starLevelBar);
    }

private:
    Engine::Ref<GUIEnergyBar> m_energyBar;
    Engine::Ref<SagaEnergyBar> m_sagaEnergyBar;
    Engine::Ref<GUIGemsBar> m_gemsBar;
    Engine::Ref<GUITicketsBar> m_ticketsBar;
    Engine::Ref<GUIStarLevelBar> m_starLevelBar;
    GUIPlayerInfoState m_state = GUIPlayerInfoState::Launch;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::optional<int32_t> m_renderQueue;
};

// The player profile popup, a dialog.
class PlayerProfilePopup : public UI::GUIPopup {};

}  // namespace Brask::Tezra::Profile
