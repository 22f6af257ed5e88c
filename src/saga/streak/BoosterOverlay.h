#pragma once
// The saga winning streak's pre-run boosters and the overlay that announces an activated one: the
// streak device presenter asks the overlay factory for a presenter once per booster and shows it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/sections/saga/config/Booster.h"
#include "runtime/Enum.h"
#include "ui/core/GUIFullscreenPopup.h"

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

namespace Brask::Tezra::Saga::Streak {

class IBoosterActivatedOverlayView {
public:
    virtual ~IBoosterActivatedOverlayView() = default;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void SetSprite(const std::string& spriteName) = 0;
    virtual void ShowOverlay() = 0;
};

// The overlay popup: a header and the booster's icon.
class BoosterActivatedOverlayView : public UI::GUIFullscreenPopup, public IBoosterActivatedOverlayView {
public:
    void SetHeader(const std::string& text) override;
    void SetSprite(const std::string& spriteName) override;
    void ShowOverlay() override { Show(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_header", s.m_header);
        v("m_sprite", s.m_sprite);
    }

    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Sprite> m_sprite;
};

class BoosterActivatedOverlayPresenter {
public:
    static constexpr const char* HeaderKey = "Saga-Winning-Streak-Booster-Activation1";
    using Configuration = Commons::Configuration::IConfigurationDataProvider<BoosterConfiguration>;

    // The view must outlive the presenter or be destroyed first (the view then does nothing).
    BoosterActivatedOverlayPresenter(std::shared_ptr<IBoosterActivatedOverlayView> view, Booster booster,
                                     std::shared_ptr<Configuration> configurationProvider,
                                     std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // The header names the booster and the icon is its sprite, from the booster's entry of the
    // configuration; a booster without an entry shows the overlay unchanged.
    void Show();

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
