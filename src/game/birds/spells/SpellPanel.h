#pragma once
// The in-run spell panel: one button per owned spell kind with the number owned; a tap turns one
// owned spell into a spell card on top of the hand and takes it from the inventory. The HUD builds
// the presenter at run set-up, switches it with the panel's visibility and disposes it with
// itself. A tap counts as an operation of the panel's interaction layer, which the button releases
// however the tap ends. The button set is fixed at initialisation.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class Transform;
namespace Widgets {
class Label;
}
}  // namespace Engine

namespace Brask::Tezra::Cards {
class Card;
class ICardProvider;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Player {
class IPlayerSpells;
}
namespace Brask::Tezra::Run {
class IHand;
}
namespace Brask::Tezra::Spells::UI {
class SpellIconFactory;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
namespace GUI {
class AnimatedButton;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Gameplay::UI {

using OwnedSpells = std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>>;
using SpellActivatedHandler = std::function<void(const std::string& identifier)>;

class SpellButton : public KXBehaviour {
public:
    // Builds the spell's icon under the button (when a factory is given), sets the tap on the layer,
    // then shows the amount and enables the button when it is above 0.
    void Initialize(const std::string& identifier, int32_t amount,
                    const std::shared_ptr<Spells::UI::SpellIconFactory>& iconFactory,
                    const std::shared_ptr<Tezra::UI::UIInteractionLayer>& layer, SpellActivatedHandler handler);
    void SetAmount(int32_t amount);
    // The button (with its transition) and the badge in its enabled or disabled look.
    void SetEnabled(bool enabled);
    const std::string& SpellIdentifier() const noexcept { return m_spellIdentifier; }

    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_button;
    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::GameObject> m_amountTagEnabled;
    Engine::Ref<Engine::GameObject> m_amountTagDisabled;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_label", s.m_label);
        v("m_amountTagEnabled", s.m_amountTagEnabled);
        v("m_amountTagDisabled", s.m_amountTagDisabled);
    }

private:
    std::string m_spellIdentifier;
    SpellActivatedHandler m_onSpellActivated;
};

class SpellPanelView : public KXBehaviour {
public:
    void Initialize(const OwnedSpells& spells, std::shared_ptr<Spells::UI::SpellIconFactory> iconFactory,
                    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, const SpellActivatedHandler& handler);
    // One button per identifier: a second one for the same identifier is not added.
    void AddSpell(const Cards::Card& card, int32_t amount, const SpellActivatedHandler& handler);
    void SetSpellAmount(const std::string& identifier, int32_t amount);
    void SetSpellEnabled(const std::string& identifier, bool enabled);
    // Null when the identifier has no button.
    SpellButton* Button(const std::string& identifier) const;

    Engine::Ref<SpellButton> m_spellButtonPrefab;
    Engine::Ref<Engine::Transform> m_spellButtonGrid;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_spellButtonPrefab", s.m_spellButtonPrefab);
        v("m_spellButtonGrid", s.m_spellButtonGrid);
    }

private:
    std::shared_ptr<Spells::UI::SpellIconFactory> m_spellIconFactory;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> m_layer;
    std::unordered_map<std::string, Engine::Ref<SpellButton>> m_buttons;
};

class SpellPanelPresenter {
public:
    // The view and the hand outlive the presenter (the HUD owns all three).
    SpellPanelPresenter(SpellPanelView* view, std::shared_ptr<Tezra::UI::UIInteractionLayer> layer,
                        std::shared_ptr<Spells::UI::SpellIconFactory> spellIconFactory,
                        std::shared_ptr<Cards::ICardProvider> cardProvider,
                        std::shared_ptr<Player::IPlayerSpells> playerSpells, Run::IHand* hand, int32_t spellLevel,
                        int32_t maxCardLevel, std::function<void()> onSpellActivated);

    void Initialize();
    void Dispose();
    void SetEnabled(bool enabled);
    bool IsEnabled() const noexcept { return m_enabled; }

    // The tap on a spell's button.
    void ActivateSpell(const std::string& identifier);

private:
    void UpdateButtonStatus();
    bool HasRoomInHand() const;

    Engine::Ref<SpellPanelView> m_view;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> m_layer;
    std::shared_ptr<Spells::UI::SpellIconFactory> m_spellIconFactory;
    std::shared_ptr<Cards::ICardProvider> m_cardProvider;
    std::shared_ptr<Player::IPlayerSpells> m_playerSpells;
    Run::IHand* m_hand = nullptr;
    int32_t m_spellLevel = 0;
    int32_t m_maxCardLevel = 0;
    std::function<void()> m_onSpellActivated;
    bool m_enabled = true;
    Runtime::Connection m_cardDiscarded;
};

}  // namespace Brask::Tezra::Gameplay::UI
