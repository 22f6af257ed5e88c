#pragma once
// The bird fever's event popup content and its scene views: the header, top message and
// disclaimer, and one container of power cards per number of birds.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "events/content/bird_fever/BirdFeverPresentation.h"
#include "events/content/popups/EventContent.h"
#include "ui/core/Button.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Label;
class Texture;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
}
namespace Brask::Tezra::Events {
class ILiveEventAnalytics;
}

namespace Brask::Tezra::Events::BirdFever {

class BirdFeverLabelsView : public KXBehaviour, public IBirdFeverLabelsView {
public:
    void SetHeader(const std::string& text) override;
    void SetTopMessage(const std::string& text) override;
    void SetDisclaimer(const std::string& text) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_header", s.m_header);
        v("m_topMessage", s.m_topMessage);
        v("m_disclaimerMessage", s.m_disclaimerMessage);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_disclaimerMessage;
};

class BirdPowerView : public KXBehaviour {
public:
    // Both numbers as invariant integers.
    void SetPower(int32_t normal, int32_t boosted);
    // None leaves the picture empty.
    void SetTexture(std::shared_ptr<Engine::Texture2D> texture);
    // The picture takes the caged colour.
    void SetBirdSpriteDisabled();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_normalPower", s.m_normalPower);
        v("m_boostedPower", s.m_boostedPower);
        v("m_birdSprite", s.m_birdSprite);
        v("m_powerContainer", s.m_powerContainer);
        v("m_cagedColor", s.m_cagedColor);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_normalPower;
    Engine::Ref<Engine::Widgets::Label> m_boostedPower;
    Engine::Ref<Engine::Widgets::Texture> m_birdSprite;
    Engine::Ref<Engine::GameObject> m_powerContainer;
    Engine::Color m_cagedColor{0.5f, 0.5f, 0.5f, 1.0f};
};

class BirdsContainerView : public KXBehaviour, public IBirdsContainerView {
public:
    void SetVisibility(bool visible) override;
    int32_t Capacity() const override { return static_cast<int32_t>(m_birdPowerViews.size()); }
    void SetPower(int32_t index, int32_t normal, int32_t boosted) override;
    void SetTexture(int32_t index, std::shared_ptr<Engine::Texture2D> texture) override;
    void SetBirdSpriteDisabled(int32_t index) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_birdPowerViews", s.m_birdPowerViews);
    }

private:
    BirdPowerView* ViewAt(int32_t index) const;
    std::vector<Engine::Ref<BirdPowerView>> m_birdPowerViews;
};

// The pictures per bird; scene data.
class BirdFeverConfig final : public IBirdFeverConfig {
public:
    const std::vector<BirdFeverTexture>& Textures() const override { return m_textures; }
    void SetTextures(std::vector<BirdFeverTexture> textures) { m_textures = std::move(textures); }

private:
    std::vector<BirdFeverTexture> m_textures;
};

class GUIBirdFeverEventContent : public Content::EventContent {
public:
    // Left empty: the service locator's (the fever service through its shutdown port); without a
    // located multiplier text, one over the process's localisation; without bird names, the ids.
    struct Services {
        std::shared_ptr<BirdFeverService> BirdFever;
        std::shared_ptr<Player::IPlayerUnlockedBirds> UnlockedBirds;
        std::shared_ptr<Flock::IFlockPowerCalculatorFactory> FlockPower;
        BirdFeverLocalizationServices Localization;
        std::shared_ptr<ILiveEventAnalytics> Analytics;
    };
    void SetServices(Services services) { m_services = std::move(services); }
    void SetConfig(std::shared_ptr<BirdFeverConfig> config) { m_config = std::move(config); }

    // InvalidOperationException "Don't spawn a pop-up if the guest bird fever event is not active!"
    // without an active fever.
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              Content::IEventContentContainerView& popup) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_labelsView", s.m_labelsView);
        v("m_birdsContainers", s.m_birdsContainers);
        v("m_okButton", s.m_okButton);
    }

private:
    void ResolveServices();
    std::shared_ptr<UI::UIOperation> OnOkPressed();

    std::shared_ptr<BirdFeverConfig> m_config = std::make_shared<BirdFeverConfig>();
    Engine::Ref<BirdFeverLabelsView> m_labelsView;
    std::vector<Engine::Ref<BirdsContainerView>> m_birdsContainers;
    Engine::Ref<UI::GUI::Button> m_okButton;
    Content::IEventContentContainerView* m_popup = nullptr;
    Services m_services;
};

}  // namespace Brask::Tezra::Events::BirdFever
