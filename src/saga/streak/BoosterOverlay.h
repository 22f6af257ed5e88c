#pragma once
// The full-screen overlay that announces a newly reached winning-streak booster: a header naming
// the booster and its icon. The saga map makes it through its overlay factory
// (IBoosterActivatedOverlayFactory), which creates the view hidden on the popup stack.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/sections/saga/config/Booster.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Saga {
struct BoosterConfiguration;
}
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Saga::Streak {

class IBoosterActivatedOverlayView {
public:
    virtual ~IBoosterActivatedOverlayView() = default;
    // Shows the popup; not awaited.
    virtual void Show() = 0;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void SetBoosterSprite(const std::string& spriteName) = 0;
};

// The overlay's scene side, on the object of its popup (whose IPopupView it takes when created).
class BoosterActivatedOverlayView : public KXBehaviour, public IBoosterActivatedOverlayView {
public:
    void Awake() override;
    // Logged when the object has no popup side.
    void Show() override;
    void SetHeader(const std::string& text) override;
    void SetBoosterSprite(const std::string& spriteName) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_header", s.m_header);
        v("m_boosterSprite", s.m_boosterSprite);
    }

    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Sprite> m_boosterSprite;

private:
    // A component of this object, so it lives as long as the view.
    UI::IPopupView* m_popupView = nullptr;
};

class BoosterActivatedOverlayPresenter {
public:
    static constexpr const char* BOOSTER_ACTIVATION_KEY = "Saga-Winning-Streak-Booster-Activation1";
    using Configuration = Commons::Configuration::IConfigurationDataProvider<BoosterConfiguration>;

    // The view must outlive the presenter or be destroyed first (the view then does nothing).
    // Without a configuration or a localisation the view keeps its header and icon.
    BoosterActivatedOverlayPresenter(std::shared_ptr<IBoosterActivatedOverlayView> view, Booster booster,
                                     std::shared_ptr<Configuration> configurationProvider,
                                     std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // SetBooster with the presenter's booster, then the view's showing.
    void Show();
    // The booster's entry of the booster configuration, by its name: the header is the localised
    // activation text with the localised name as its argument, the icon its sprite. A booster
    // without an entry changes nothing.
    void SetBooster(Booster booster);

    Booster GetBooster() const noexcept { return m_booster; }

private:
    std::shared_ptr<IBoosterActivatedOverlayView> m_view;
    Booster m_booster;
    std::shared_ptr<Configuration> m_configurationProvider;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class IBoosterActivatedOverlayFactory {
public:
    virtual ~IBoosterActivatedOverlayFactory() = default;
    // A presenter over a new overlay, not shown yet; null when no overlay can be made.
    virtual std::shared_ptr<BoosterActivatedOverlayPresenter> Create(Booster booster) = 0;
};

}  // namespace Brask::Tezra::Saga::Streak
