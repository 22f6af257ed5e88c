#pragma once
// The saga energy bar of the top bar. It shows the provider's energy, its maximum (as the meter)
// and the time to the next point, refreshed once per interval; while infinite saga energy runs
// it shows that period's time left instead. The bar is hidden until someone depends on it: the
// out-of-energy popup while it is open, and the reward hand-out (UpdateSagaEnergyVisually), which
// keeps it shown for 1.5 s of real time. Its get-more button opens the out-of-energy popup.
//
// The provider comes from the service locator at Init; without one the bar shows nothing and
// offers no refill. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "game/ports/saga/EnergyServices.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::UI::Components {
class TimeLabelTextProvider;
}

namespace Brask::Tezra::Saga {

class SagaEnergyBar : public Profile::InfoBars::GUIInfoBar, public Profile::ISagaEnergyBarView {
public:
    // Opens the out-of-energy popup and answers the operation the button's layer waits for;
    // the composition root sets it (it knows the popup stack and the purchase).
    std::function<std::shared_ptr<UI::UIOperation>()> OpenOutOfEnergyPopup;

    ~SagaEnergyBar() override;

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void SwapInteractionLayer(std::shared_ptr<UI::UIInteractionLayer> layer);
    Engine::Transform* EnergyIconTransform() const;
    // Flying particles are not shown: nothing is emitted and nothing is sent.
    void SendSagaEnergyParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) override;
    // False at or above the maximum, while infinite energy is active, or without a provider.
    bool CanGetMoreEnergy() const;
    void UpdateInfiniteEnergy();
    // The amount last written to the label; none while infinite energy is shown.
    std::optional<int32_t> DisplayedEnergy() const noexcept { return m_currentlyDisplayedEnergyAmount; }
    int32_t MaxEnergy() const noexcept { return m_maxEnergy; }

    // For an owner that builds the bar in code (a template sets the fields).
    void Bind(Engine::Widgets::Label* energyLabel, Engine::Widgets::Label* timerText, UI::GUI::Button* getMore,
              Engine::Widgets::ProgressBar* meter) {
        m_energyLabel = energyLabel;
        m_timerText = timerText;
        m_getMoreEnergyButton = getMore;
        m_energyMeter = meter;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Profile::InfoBars::GUIInfoBar::SceneFields(v, s);
        v("energyLabel", s.m_energyLabel);
        v("getMoreEnergyButton", s.m_getMoreEnergyButton);
        v("timerText", s.m_timerText);
        v("energyMeter", s.m_energyMeter);
        v("updateLabelIntervalInSeconds", s.m_updateLabelIntervalInSeconds);
        v("m_durationToStayWhenEnergyGiven", s.m_durationToStayWhenEnergyGiven);
        v("m_energyIcon", s.m_energyIcon);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnUpdateSagaEnergyVisually();
    void StopListening();

    Engine::Ref<Engine::Widgets::Label> m_energyLabel;
    Engine::Ref<UI::GUI::Button> m_getMoreEnergyButton;
    Engine::Ref<Engine::Widgets::Label> m_timerText;
    Engine::Ref<Engine::Widgets::ProgressBar> m_energyMeter;
    float m_updateLabelIntervalInSeconds = 1.0f;
    float m_durationToStayWhenEnergyGiven = 1.5f;
    Engine::Ref<Engine::Transform> m_energyIcon;

    std::shared_ptr<IEnergyProvider> m_energyProvider;
    std::shared_ptr<UI::Components::TimeLabelTextProvider> m_timeLabels;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_visualHandler;
    int32_t m_maxEnergy = 0;
    std::optional<int32_t> m_currentlyDisplayedEnergyAmount;
    float m_updateTimer = 0.0f;
    bool m_initialised = false;
    // Real seconds the bar stays shown after energy was handed out; none while not shown so.
    std::optional<float> m_stayShownFor;
};

}  // namespace Brask::Tezra::Saga
