#pragma once
// What the UI core and the features use of the player info panel and its
// bars (narrow views of the profile module's bars), and the profile popup the
// UI core keeps hidden.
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
#include "engine/scene/Transform.h"
#include "runtime/Enum.h"
#include "ui/core/Button.h"
#include "ui/core/DependencyOwner.h"
#include "ui/core/SharedUITypes.h"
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

// The narrow views of the player info bars that the UI core and the features
// use; the bars themselves live in the profile module. Every view is served by
// a scene component, so a view can be held by an Engine::Ref.
//
// A bar shows while at least one owner depends on it; an owner is known by its
// identity token and counts once.
class IInfoBarView : public virtual UI::IElementWithDependencies {
public:
    using UI::IElementWithDependencies::ToggleAllDependencies;
    // Off sets every owner aside, so the bar hides; on brings them back.
    void ToggleAllDependencies(bool on) { ToggleAllDependencies(on, true); }
    // True while at least one owner lists the bar.
    virtual bool IsShown() const = 0;
    // Null when the bar's template has none.
    virtual UI::GUI::Button* GetMoreButton() const = 0;
    // The anchor that slides the bar (value 0 shown, 1 hidden); null when the template has none.
    virtual UI::AnimatedAnchor* GetAnimatedAnchor() const = 0;
    // The bar's scene object.
    virtual Engine::GameObject* BarObject() const = 0;
};

// The lives bar.
class IEnergyBarView : public virtual IInfoBarView {};

// The saga energy bar of the top bar.
class ISagaEnergyBarView : public virtual IInfoBarView {
public:
    // Particles toward the bar from a world position.
    virtual void SendSagaEnergyParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) = 0;
};

class IGemsBarView : public virtual IInfoBarView {
public:
    virtual void SendGemsParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) = 0;
    // Seconds during which the counter keeps refreshing from the wallet.
    virtual float ForceUpdateTimer() const = 0;
    virtual void SetForceUpdateTimer(float seconds) = 0;
};

// The arena tickets bar.
class ITicketsBarView : public virtual IInfoBarView {
public:
    virtual void SendTicketParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) = 0;
};

// The player's star bar.
class IStarLevelBarView : public virtual IInfoBarView {
public:
    // Takes stars off the display (the count from before the last run); answers the rank shown.
    virtual int32_t RemoveStars(int32_t stars) = 0;
    // Counts the stars onto the meter; `onComplete` gets the ranks gained.
    virtual void AddStars(int32_t stars, std::function<void(int32_t levelsGained)> onComplete) = 0;
    // After `delay` seconds of game time the star flier emits `stars` particles at `from`
    // (the world origin when none).
    virtual void PlayStarGainParticleSystems(int32_t stars, float delay,
                                             std::optional<Engine::Vector3> from = std::nullopt) = 0;
};

class IGUIPlayerInfo {
public:
    virtual ~IGUIPlayerInfo() = default;
    virtual void Init(GUIPlayerInfoState state, std::shared_ptr<UI::UIInteractionLayer> layer) = 0;
    // Each null when the panel's template has no such bar.
    virtual IEnergyBarView* EnergyBar() const = 0;
    virtual ISagaEnergyBarView* SagaEnergyBarView() const = 0;
    virtual IGemsBarView* GemsBar() const = 0;
    virtual ITicketsBarView* TicketsBar() const = 0;
    virtual IStarLevelBarView* StarLevelBar() const = 0;
    // The pet food bar; null when the panel has none.
    virtual IInfoBarView* FoodBar() const { return nullptr; }
    // The black pearls, free bird token and tower ticket bars; each null when the panel has none.
    virtual IInfoBarView* PearlsBar() const { return nullptr; }
    virtual IInfoBarView* FreeBirdTokenBar() const { return nullptr; }
    virtual IInfoBarView* TOFExpressTicketBar() const { return nullptr; }
    virtual IInfoBarView* TOFEntryTicketsBar() const { return nullptr; }
    virtual Engine::GameObject* InfoObject() const = 0;
    // Moves the bars to the layout of another screen.
    virtual void SetInState(GUIPlayerInfoState) {}
    virtual GUIPlayerInfoState CurrentState() const = 0;
    // Draws the bars from that render queue (above a popup, say) until put back to their own.
    virtual void SetRenderQueue(int32_t) {}
    virtual void ResetToDefaultRenderQueue() {}
};

// Makes the player info panel below `parent` (the UI root); null when it cannot be made.
// The composition root binds it, as the panel lives above the UI core.
using PlayerInfoFactory = std::function<IGUIPlayerInfo*(Engine::Transform* parent)>;

// The player profile popup, a dialog. The UI core creates it hidden from the template its
// configuration maps to this base and keeps it as that base; the profile screens' popup is the
// component on the template's root.
class PlayerProfilePopupBase : public UI::GUIPopup {};

}  // namespace Brask::Tezra::Profile
