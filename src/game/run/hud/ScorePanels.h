#pragma once
// The run HUD's score panels: the general panel (ScorePanel), the saga panel
// (NewSagaScorePanel) and the arena panel (ArenaScorePanel, which only gives
// its anchor). A panel shows the score, hosts the get-bird-back meter (or its
// locked stand-in) and owns the score particles. The HUD's scoring controller
// initialises a panel once and disposes of it at HUD teardown.
//
// The services a panel uses come from ScorePanelServices: by default the
// service locator's event bus, game data and current run.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/run/hud/ScoreWidgets.h"
#include "game/screens/hud/GUIGetBirdBackMeter.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "game/run/hud/DestructionParticles.h"

namespace Engine {
class GameObject;
class Transform;
namespace Widgets {
class Label;
}
}  // namespace Engine
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
struct ScoreVisualsConfiguration;
}

namespace Brask::Tezra::Run {

class DelayedScoreView;
class GUIGetBirdBackCard;
class GUIGetBirdBackMeter;

class IScorePanel {
public:
    virtual ~IScorePanel() = default;
    virtual void Initialize(GUIGetBirdBackCard* getBirdBackCard, Engine::Transform* destructionParticleParent,
                            bool disableDestructometer) = 0;
    virtual void Dispose() = 0;
    virtual void DisableDestructometer() = 0;
    virtual void UpdateGetBirdBackProgress(float fraction, bool runStarting) = 0;
    virtual void ShowHighScore(int32_t highScore) = 0;
    virtual UI::AnimatedAnchor* AnimatedAnchor() const = 0;
};

struct ScorePanelServices {
    std::shared_ptr<GameStates::IEventManager> EventManager;
    IRun* CurrentRun = nullptr;
    GetBirdBackConfigurationSelector BirdBackConfiguration;
    std::shared_ptr<const Player::ScoreVisualsConfiguration> ScoreVisuals;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;

    // The service locator's event bus, the current run of RunInfo, the game data's score visuals
    // and the tuning values' get-bird-back configuration for the run.
    static ScorePanelServices FromServiceLocator();
};

// The parts both the general and the saga panel have.
class ScorePanelBase : public KXBehaviour, public IScorePanel {
public:
    void SetServices(ScorePanelServices services) { m_services = std::move(services); }
    void DisableDestructometer() override;
    void UpdateGetBirdBackProgress(float fraction, bool runStarting) override;
    UI::AnimatedAnchor* AnimatedAnchor() const override { return m_animatedAnchor.Get(); }

    Engine::Ref<UI::AnimatedAnchor> m_animatedAnchor;
    Engine::Ref<DestructionParticleView> m_destructionParticleView;
    Engine::Ref<GUIGetBirdBackMeter> m_getBirdBackMeter;
    Engine::Ref<Engine::GameObject> m_getBirdBackMeterLocked;

protected:
    ScorePanelServices& Services();
    // Prepares the meter for the bird the run gives back.
    void InitializeMeter();
    void CreateParticlePresenter(Engine::Transform* destructionParticleParent);
    void EndMeter();
    void DisposeParticles();

    Engine::Ref<GUIGetBirdBackCard> m_getBirdBackCard;

private:
    std::optional<ScorePanelServices> m_services;
    std::unique_ptr<DestructionParticlePresenter> m_destructionParticlePresenter;
};

class ScorePanel final : public ScorePanelBase {
public:
    void Initialize(GUIGetBirdBackCard* getBirdBackCard, Engine::Transform* destructionParticleParent,
                    bool disableDestructometer) override;
    void Dispose() override;
    void ShowHighScore(int32_t highScore) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animatedAnchor", s.m_animatedAnchor);
        v("m_scoreCounter", s.m_scoreCounter);
        v("m_destructionParticleView", s.m_destructionParticleView);
        v("m_getBirdBackMeter", s.m_getBirdBackMeter);
        v("m_getBirdBackMeterLocked", s.m_getBirdBackMeterLocked);
        v("m_highscoreHeaderLabel", s.m_highscoreHeaderLabel);
        v("m_highscoreLabel", s.m_highscoreLabel);
        v("m_scoreVisualPanel", s.m_scoreVisualPanel);
    }
    Engine::Ref<DelayedScoreView> m_scoreCounter;
    Engine::Ref<Engine::Widgets::Label> m_highscoreHeaderLabel;
    Engine::Ref<Engine::Widgets::Label> m_highscoreLabel;
    Engine::Ref<Engine::Transform> m_scoreVisualPanel;

protected:
    // Raises the score-visual panel by the configured offset of the run's type (and event type).
    void Awake() override;
};

class NewSagaScorePanel final : public ScorePanelBase {
public:
    static inline const std::string DefaultLayout = "DefaultLayout";
    static inline const std::string ScoreOnlyLayout = "ScoreOnly";

    void Initialize(GUIGetBirdBackCard* getBirdBackCard, Engine::Transform* destructionParticleParent,
                    bool disableDestructometer) override;
    void Dispose() override;
    void ShowHighScore(int32_t) override {}

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animatedAnchor", s.m_animatedAnchor);
        v("m_destructionParticleView", s.m_destructionParticleView);
        v("m_getBirdBackMeter", s.m_getBirdBackMeter);
        v("m_getBirdBackMeterLocked", s.m_getBirdBackMeterLocked);
        v("m_layout", s.m_layout);
    }
    Engine::Ref<UI::Components::LayoutSwitcher> m_layout;
};

class ArenaScorePanel final : public KXBehaviour, public IScorePanel {
public:
    void Initialize(GUIGetBirdBackCard*, Engine::Transform*, bool) override {}
    void Dispose() override {}
    void DisableDestructometer() override {}
    void UpdateGetBirdBackProgress(float, bool) override {}
    void ShowHighScore(int32_t) override {}
    UI::AnimatedAnchor* AnimatedAnchor() const override { return m_animatedAnchor.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animatedAnchor", s.m_animatedAnchor);
    }
    Engine::Ref<UI::AnimatedAnchor> m_animatedAnchor;
};

}  // namespace Brask::Tezra::Run
