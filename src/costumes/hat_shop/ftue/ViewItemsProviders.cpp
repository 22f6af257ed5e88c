/*
 * Wraps the screen's raw widget pointers in engine handles and resolves them again at each getter
 * call. The constructors accept null without complaint, so a missing widget shows only when its
 * getter is asked. Because a widget can be destroyed between two calls, a step should ask again
 * after a wait and not keep the raw pointer.
 */
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Panel.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::HatShop::Ftue {

// The purchase-popup source is not passed in: each provider starts with a new one.
IntroViewItemsProvider::IntroViewItemsProvider(std::string hatSetId, Engine::Widgets::Panel* panel,
                                               Engine::Transform* transform, UI::GUI::Button* button)
    : m_hatSetId(std::move(hatSetId)), m_panel(panel), m_transform(transform), m_button(button) {}

Engine::Widgets::Panel* IntroViewItemsProvider::Panel() const { return m_panel.Get(); }
Engine::Transform* IntroViewItemsProvider::Transform() const { return m_transform.Get(); }
UI::GUI::Button* IntroViewItemsProvider::Button() const { return m_button.Get(); }

BuyHatViewItemsProvider::BuyHatViewItemsProvider(UI::GUI::Button* buyButton, UI::GUI::Button* cardButton)
    : m_buyButton(buyButton), m_cardButton(cardButton) {}

UI::GUI::Button* BuyHatViewItemsProvider::BuyButton() const { return m_buyButton.Get(); }
UI::GUI::Button* BuyHatViewItemsProvider::CardButton() const { return m_cardButton.Get(); }

// The card comes first here but second in BuyHatViewItemsProvider. Both parameters have the same
// type, so a swapped call still compiles.
EquipHatViewItemsProvider::EquipHatViewItemsProvider(UI::GUI::Button* wholeCardButton, UI::GUI::Button* equipButton)
    : m_wholeCardButton(wholeCardButton), m_equipButton(equipButton) {}

UI::GUI::Button* EquipHatViewItemsProvider::WholeCardButton() const { return m_wholeCardButton.Get(); }
UI::GUI::Button* EquipHatViewItemsProvider::EquipButton() const { return m_equipButton.Get(); }

NewUserFinishViewItemsProvider::NewUserFinishViewItemsProvider(Engine::Widgets::Panel* panel) : m_panel(panel) {}

Engine::Widgets::Panel* NewUserFinishViewItemsProvider::Panel() const { return m_panel.Get(); }

}  // namespace Brask::Tezra::HatShop::Ftue
