#pragma once
// The flock power info: the page of the more-info popup that shows the total flock power and every
// bird of the selected deck with its own power and power icon, followed by empty slots up to eight;
// the launcher that opens that popup with its analytics; and two small widgets other screens show a
// flock power with, the label with its info button and low-power colour, and the badge.
//
// The page is built once, when its component starts, and is not refreshed while open.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/ports/social/InfoPopups.h"
#include "ui/core/Button.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Flock {
class ITotalFlockPowerCalculator;
}
namespace Brask::Tezra::UI {
class IBirdPowerIconSpriteProvider;
}

namespace Brask::Tezra::BuildYourDeck {

class IReadOnlyDeckRepository;

// A flock power value with its info button; drawn in the warning colour while it is too low.
class FlockPowerInfo final : public KXBehaviour {
public:
    void SetFlockPower(int32_t power);
    // The warning colour when low, white otherwise (not the label's own colour).
    void SetLowFlockPowerWarning(bool lowFlockPower);
    void SetFlockPowerInfoCallback(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickAsyncDelegate onButtonClick);

    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<UI::GUI::Button> m_flockPowerInfoButton;
    Engine::Color m_warningColor{1.0f, 0.19f, 0.0f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
        v("m_flockPowerInfoButton", s.m_flockPowerInfoButton);
        v("m_warningColor", s.m_warningColor);
    }
};

// One deck bird on the flock power page.
class GUIFlockPowerInfoBird final : public KXBehaviour {
public:
    // The label shows `power`; the icon is the boosted one while an event raises the bird's power.
    void ShowBirdPower(const std::string& birdId, int32_t power, bool boosted);
    void SetCostumeSprite(bool boosted);

    Engine::Ref<Engine::Widgets::Label> label;
    Engine::Ref<Engine::Widgets::Sprite> flockPowerSprite;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("label", s.label);
        v("flockPowerSprite", s.flockPowerSprite);
    }

private:
    std::string m_birdId;
};

// The page template of one bird.
struct FlockPowerInfoBird {
    std::string id;
    Engine::Ref<GUIFlockPowerInfoBird> bird;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("id", s.id);
        v("bird", s.bird);
    }
};

class GUIFlockPowerInfo final : public KXBehaviour {
public:
    static constexpr int32_t kSlots = 8;

    // Builds the page over `deck` (its card ids in order) and `calculator` (the total and each bird's
    // power). A deck bird without a template of its own is left out with an error line; the empty
    // slots still fill the page to eight.
    void Build(IReadOnlyDeckRepository& deck, Flock::ITotalFlockPowerCalculator& calculator);

    Engine::Ref<Engine::Widgets::Label> playerFlockPower;
    Engine::Ref<Engine::GameObject> emptyBirdVisual;
    Engine::Ref<Engine::Transform> birdGrid;
    std::vector<FlockPowerInfoBird> flockPowerBirdVisuals;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("playerFlockPower", s.playerFlockPower);
        v("emptyBirdVisual", s.emptyBirdVisual);
        v("birdGrid", s.birdGrid);
        v("flockPowerBirdVisuals", s.flockPowerBirdVisuals);
    }

protected:
    // Over the local player's selected deck and a total calculator over it (the registered flock
    // power calculator factory's); an error line and an empty page without one.
    void Start() override;

private:
    void ShowTotalFlockPower(Flock::ITotalFlockPowerCalculator& calculator);
    void ShowBirds(IReadOnlyDeckRepository& deck, Flock::ITotalFlockPowerCalculator& calculator);
    static std::vector<std::string> GetOwnedBirds(IReadOnlyDeckRepository& deck);
    void CreateEmptySlots(int32_t count);
};

// A flock power value with the default or boosted power icon.
class GUIFlockpowerBadge final : public KXBehaviour {
public:
    // The boosted icon while a running event raises the score of the hat set `costumeId`.
    void Activate(const std::string& costumeId, const std::string& flockpowerValue);
    void Activate(bool boosted, const std::string& flockpowerValue);
    void Deactivate();
    void SetLocalScale(Engine::Vector3 scale);
    // The icon names' source; none: the service locator's, and without one the default icon.
    void SetIconProvider(std::shared_ptr<UI::IBirdPowerIconSpriteProvider> icons) { m_icons = std::move(icons); }

    Engine::Ref<Engine::Widgets::Sprite> m_flockpowerSprite;
    Engine::Ref<Engine::Widgets::Label> m_flockpowerLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_flockpowerSprite", s.m_flockpowerSprite);
        v("m_flockpowerLabel", s.m_flockpowerLabel);
    }

private:
    void Show(const std::string& spriteName, const std::string& flockpowerValue);
    std::shared_ptr<UI::IBirdPowerIconSpriteProvider> m_icons;
};

class FlockPowerInfoPopupLauncher final : public Social::IInfoPopupLauncher {
public:
    FlockPowerInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups, std::string entryPoint);
    Runtime::Task<void> Launch(bool isFtue) override;

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::string m_entryPoint;
};

struct FlockPowerInfoPopupLauncherFactory {
    static constexpr const char* HeaderLocalizationKey = "Flock-Power-Info-Header";
    static constexpr const char* AnalyticsContext = "FlockPowerInfo";
    // The flock power info popup with its analytics for `entryPoint` ("Home_Profile", "Home_Deck"),
    // over `popups` (none: the service locator's; InvalidOperationException without them).
    static std::shared_ptr<Social::IInfoPopupLauncher> Create(
        const std::string& entryPoint, std::shared_ptr<Social::IMoreInfoPopups> popups = nullptr);
};

// Registers the page, its bird entry, the label, the badge, the low flock power popup and the flock
// power change animation with the component registry.
void RegisterFlockPowerSceneComponents();

}  // namespace Brask::Tezra::BuildYourDeck
