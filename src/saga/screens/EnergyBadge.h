#pragma once
// The saga energy cost badge on a level's play button, and the disabler that locks a
// next-level button while the player cannot pay for that level. The badge shows the cost only
// when the level costs something (the label still carries the number, "0" included), colours it
// when energy is short, and rechecks once per interval; the disabler follows those rechecks.
//
// The provider comes from the service locator at creation; without one, or with the feature
// off, saga energy counts as disabled: the badge hides and the disabler locks nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/ports/saga/RunEndSagaParts.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Saga {

class EnergyBadge : public KXBehaviour {
public:
    // Called with the level number after every periodic recheck; null for none.
    std::function<void(int32_t)> OnTick;

    // Binds the badge to a total level number and refreshes it at once.
    void SetLevelNumber(int32_t totalLevelNumber);
    // Does nothing while saga energy is disabled.
    void UpdateLabelStateBasedOnSagaEnergy();
    int32_t LevelNumber() const noexcept { return m_levelNumber; }
    const std::shared_ptr<IEnergyProvider>& EnergyProvider() const noexcept { return m_energyProvider; }

    // For an owner that builds the badge in code (a template sets the fields).
    void Bind(Engine::GameObject* badgeRoot, Engine::Widgets::Label* energyAmount) {
        m_badgeRoot = badgeRoot;
        m_energyAmount = energyAmount;
    }
    Engine::Color InsufficientEnergyColor() const noexcept { return m_insufficientEnergyColor; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_badgeRoot", s.m_badgeRoot);
        v("m_energyAmount", s.m_energyAmount);
        v("m_insufficientEnergyColor", s.m_insufficientEnergyColor);
        v("m_energyCheckIntervalInSeconds", s.m_energyCheckIntervalInSeconds);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The creation step, run once by Start or by the first SetLevelNumber before it.
    void SetUp();
    bool SagaEnergyEnabled() const;

    Engine::Ref<Engine::GameObject> m_badgeRoot;
    Engine::Ref<Engine::Widgets::Label> m_energyAmount;
    Engine::Color m_insufficientEnergyColor{1.0f, 0.19f, 0.0f, 1.0f};
    float m_energyCheckIntervalInSeconds = 1.0f;

    std::shared_ptr<IEnergyProvider> m_energyProvider;
    Engine::Color m_defaultLabelColor;
    // Seconds to the next recheck; the recheck runs only once the badge is set up.
    float m_energyCheckTimer = 0.0f;
    bool m_setUp = false;
    int32_t m_levelNumber = 0;
};

// Locks `button` while saga energy is enabled and the badge's level cannot be paid for,
// following the badge's rechecks. Destroy (or the destructor) unhooks it from the badge.
class EnergyButtonDisabler final : public IEnergyButtonDisabler {
public:
    EnergyButtonDisabler(std::shared_ptr<IEnergyProvider> energyProvider, EnergyBadge* badge, UI::GUI::Button* button);
    ~EnergyButtonDisabler() override;
    EnergyButtonDisabler(const EnergyButtonDisabler&) = delete;
    EnergyButtonDisabler& operator=(const EnergyButtonDisabler&) = delete;

    void Destroy();

private:
    std::shared_ptr<IEnergyProvider> m_energyProvider;
    Engine::Ref<EnergyBadge> m_badge;
    Engine::Ref<UI::GUI::Button> m_button;
};

}  // namespace Brask::Tezra::Saga
