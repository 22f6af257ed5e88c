/*
 * Switches the alternative card icon on or off once, when its scene object awakes. The factory
 * wraps the object in a view adapter and fetches the configuration provider from the service
 * locator; the presenter reads the switch and hands it to the view. The provider has to be in the
 * locator by then, otherwise the record's defaults decide.
 */
#include "game/birds/DestructometerCardIcon.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/helpers/ElementViewAdapter.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Gameplay {

DestructometerCardIconPresenter::DestructometerCardIconPresenter(
    std::shared_ptr<Commons::UI::ElementView::IElementView> view,
    std::shared_ptr<ConfigurationProvider> configurationProvider)
    : m_view(std::move(view)), m_configurationProvider(std::move(configurationProvider)) {}

bool DestructometerCardIconPresenter::IsAlternativeIconActive() const {
    return m_configurationProvider ? m_configurationProvider->GetConfiguration().ActivateAlternativeCardIcon
                                   : DestructometerConfiguration{}.ActivateAlternativeCardIcon;
}

void DestructometerCardIconPresenter::UpdateActivation() {
    // Without a view the call does nothing.
    if (m_view) m_view->SetActive(IsAlternativeIconActive());
}

std::shared_ptr<IDestructometerCardIconPresenter> DestructometerCardIconFactory::Create(
    Engine::GameObject* icon) const {
    return std::make_shared<DestructometerCardIconPresenter>(
        std::make_shared<Commons::UI::ElementView::ElementViewAdapter>(icon),
        ::ServiceLocator<DestructometerCardIconPresenter::ConfigurationProvider>::Service());
}

void DestructometerCardIconInitializer::Awake() {
    DestructometerCardIconFactory factory;
    // Nothing keeps the presenter, so this one call is all it does.
    factory.Create(GameObject())->UpdateActivation();
}

}  // namespace Brask::Tezra::Gameplay
