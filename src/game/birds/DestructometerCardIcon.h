#pragma once
// The alternative icon of the destructometer card: shown at its creation exactly when the master
// configuration's switch is on; later changes count from the next creation. Main thread only.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "player/sections/game/birds/config/DestructometerConfiguration.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::UI::ElementView {
class IElementView;
}

namespace Brask::Tezra::Gameplay {

class IDestructometerCardIconPresenter {
public:
    virtual ~IDestructometerCardIconPresenter() = default;
    virtual void UpdateActivation() = 0;
};

class DestructometerCardIconPresenter final : public IDestructometerCardIconPresenter {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<DestructometerConfiguration>;

    // Without a provider the section's built-in defaults count.
    DestructometerCardIconPresenter(std::shared_ptr<Commons::UI::ElementView::IElementView> view,
                                    std::shared_ptr<ConfigurationProvider> configurationProvider);
    void UpdateActivation() override;
    bool IsAlternativeIconActive() const;

private:
    std::shared_ptr<Commons::UI::ElementView::IElementView> m_view;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
};

class DestructometerCardIconFactory {
public:
    // The presenter of the icon object, over the master configuration's section.
    std::shared_ptr<IDestructometerCardIconPresenter> Create(Engine::GameObject* icon) const;
};

// On the alternative icon: sets its activation once, when created.
class DestructometerCardIconInitializer : public KXBehaviour {
protected:
    void Awake() override;
};

}  // namespace Brask::Tezra::Gameplay
