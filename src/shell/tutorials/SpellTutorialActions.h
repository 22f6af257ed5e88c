#pragma once
// The tutorial steps of spells. "SpellTutorial" teaches the spell selection before a run: it
// restricts the selection popup to one spell (giving the player a copy when they hold none), points
// at its slot and then at the play button. "TutorialSpellSwap" teaches swapping a card for a spell
// during a run through the replace popup and runs until that popup closes (or, with spell swap
// switched off, until a bird is fired). "SpellSwapContext" puts whether spell swap is switched on
// into the plan's context; "TutorialInitSpell" puts a discarded spell back into play.
//
// What the steps read of the player, the configuration and the advisor goes through
// SpellTutorialServices, taken from the service locator unless a test set its own.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "shell/tutorials/AutomationAction.h"
#include "shell/tutorials/TutorialScreenAction.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Run {
class Hand;
class Shootable;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::RunScreens {
class GUIReplaceCardWithSpell;
class GUISpellSelectPopup;
}  // namespace Brask::Tezra::RunScreens

namespace Brask::Tezra::StartScreen {

struct SpellTutorialServices {
    // The tweak switch UseSpellSwap.
    std::function<bool()> UseSpellSwap;
    // The player's spell cards with their counts.
    std::function<std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>>()> OwnedSpells;
    std::function<bool(const std::string&)> IsInfinite;
    // Adds one copy of the card to the player's spells.
    std::function<void(const std::shared_ptr<Cards::Card>&)> GiveSpellCard;
    // The name key of the card template of that identifier; empty when there is none.
    std::function<std::string(const std::string&)> CardNameKey;
    // The advisor: a localised text on the right for that many seconds, and hiding it.
    std::function<void(const std::string&, float)> ShowAdvisorText;
    std::function<void()> HideAdvisor;

    static SpellTutorialServices FromServiceLocator();
    // What the steps use: the override when one is set, else FromServiceLocator.
    static SpellTutorialServices Current();
    static void SetOverride(std::optional<SpellTutorialServices> services);
};

class SpellTutorialAction final : public AutomationAction {
public:
    static constexpr const char* kPlayObjectName = "Tutorial_Play";

    // Identifier of the spell card to teach.
    std::string Spell;

    SpellTutorialAction();
    ~SpellTutorialAction() override;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    Tutorials::GUITutorialScreen* Screen() const { return m_screen.Get(); }

    // The marker object of each known spell's slot in the selection popup; InvalidOperationException
    // "Invalid spell " + name for any other spell.
    static std::string SpellMarkerName(const std::string& spell);
    static Engine::GameObject* GetSpellMarkerFomSpell(const std::string& spell);

    void HandleSpellCardSelected(const std::string& identifier);
    void HideScreen();

protected:
    void Dispose(bool disposing) override;

private:
    void CreateScreen();
    void GiveSpellCardIfNeeded(const SpellTutorialServices& services);

    Engine::Ref<Tutorials::GUITutorialScreen> m_screen;
    Engine::Ref<Engine::GameObject> m_playObject;
    Engine::Ref<RunScreens::GUISpellSelectPopup> m_popup;
    Run::BusSubscriptions m_subscriptions;
};

class TutorialSpellSwapAction final : public TutorialScreenAction {
public:
    static constexpr float kDefaultTimeout = 3.0f;
    static constexpr const char* kAdvisorMessage = "Replace-Spell-Advisor-Message";

    // Identifier of the spell the swap gives.
    std::string Spell;
    // Context key of the HUD's spell-swap button.
    std::string SpellSwapLocator;
    // Seconds the closing advisor text stays (3 when absent or not a number).
    std::string AdvisorTimeout;
    // After a bird is fired, swapping stays disabled.
    bool DisableSwapAfterFirstSwap = false;

    TutorialSpellSwapAction();

    void Enter(AutomationContext& context) override;
    Status Update(float deltaTime, AutomationContext& context) override;
    void Exit(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    bool IsDone() const noexcept { return m_isDone; }
    float Timeout() const noexcept { return m_timeout; }
    Run::Shootable* DisabledShootable() const { return m_disabledShootable.Get(); }

    void HandleReplaceSpellToggled(bool opened);
    void HandleSpellSwaped();
    void HandleSpellSelectPopupClosed();
    void HandleShootableAttached(Run::Shootable* shootable);
    void HandleShootableFired();
    void HandleSlingshotActivated();
    void HandleGamePause(bool paused);
    void AfterUserHasEnteredSpellReplaceScreen();
    void AfterUserHasSwappedSpell();

protected:
    void RegisterHandlersFromCtor() override;
    void RemoveHandlersInDispose() override;

private:
    void RegisterHandlers();
    void RemoveHandlers();
    bool UseSpellSwap() const;
    void HideAdvisor() const;

    Engine::Ref<RunScreens::GUIReplaceCardWithSpell> m_popup;
    Engine::Ref<Run::Shootable> m_disabledShootable;
    bool m_shootableDisabled = false;
    bool m_isDone = false;
    Engine::Ref<Run::Hand> m_hand;
    float m_timeout = kDefaultTimeout;
    Run::BusSubscriptions m_ctorSubscriptions;
    Run::BusSubscriptions m_popupSubscriptions;
};

// Sets "UseSpellSwap" to the tweak switch and "NotUseSpellSwap" to its negation.
class SpellSwapContextAction final : public AutomationAction {
public:
    void Enter(AutomationContext& context) override;
};

// Puts the discarded card named by Spell (a "$key" names a context value) back into play; a name
// not in the discard pile, or a value that is not a text, does nothing.
class TutorialInitSpellAction final : public AutomationAction {
public:
    std::string Spell;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

}  // namespace Brask::Tezra::StartScreen
