#pragma once
// The gems bar. In this edition it never shows an amount and hears no event:
// it switches its object off when created and whenever its button state, its
// amount or its particles are asked for; only an owner (the base's contract)
// brings it in, with whatever its label last showed. The screens that make
// the panel bind its get-more button themselves.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "profile/info_bars/GUIInfoBar.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Profile::InfoBars {

class GUIGemsBar final : public GUIInfoBar, public Profile::IGemsBarView {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer) override { (void)layer; }
    void SetGetMoreButtonActive(bool state) override;
    void UpdateGems(int32_t from, int32_t to, bool animate);
    void SendGemsParticles(Engine::Vector3 emitPosition, int32_t amount, float delay) override;
    float ForceUpdateTimer() const override { return m_forceUpdateTimer; }
    void SetForceUpdateTimer(float seconds) override { m_forceUpdateTimer = seconds; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIInfoBar::SceneFields(v, s);
        v("m_forceUpdateTimer", s.m_forceUpdateTimer);
    }

protected:
    void Awake() override;

private:
    void SwitchOff();

    float m_forceUpdateTimer = 0.0f;
};

}  // namespace Brask::Tezra::Profile::InfoBars
