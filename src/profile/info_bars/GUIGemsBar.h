#pragma once
// The gems bar. In this edition it never shows an amount and hears no event:
// it switches its object off when created and whenever its button state, its
// amount or its particles are asked for; only an owner (the base's contract)
// brings it in, with whatever its label last showed. The screens that make
// the panel bind its get-more button themselves. Its label, particle flier and
// badges are the template's; this edition reads none of them.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "ui/core/NotificationBadges.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/widgets/ParticleHelpers.h"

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
        v("m_gemsLabel", s.m_gemsLabel);
        v("m_gemsParticles", s.m_gemsParticles);
        v("m_durationToStayWhenGemsGiven", s.m_durationToStayWhenGemsGiven);
        v("m_notificationBadge", s.m_notificationBadge);
        v("m_subscriptionBadge", s.m_subscriptionBadge);
        v("m_informationBadge", s.m_informationBadge);
        v("m_forceUpdateTimer", s.m_forceUpdateTimer);
    }

    UI::AnimatedCounterLabel* GemsLabel() const { return m_gemsLabel.Get(); }
    UI::ParticleSystemLerper* GemsParticles() const { return m_gemsParticles.Get(); }
    float DurationToStayWhenGemsGiven() const noexcept { return m_durationToStayWhenGemsGiven; }
    UI::NotificationBadgeView* NotificationBadge() const { return m_notificationBadge.Get(); }
    UI::NotificationBadgeView* SubscriptionBadge() const { return m_subscriptionBadge.Get(); }
    UI::NotificationBadgeView* InformationBadge() const { return m_informationBadge.Get(); }

protected:
    void Awake() override;

private:
    void SwitchOff();

    Engine::Ref<UI::AnimatedCounterLabel> m_gemsLabel;
    Engine::Ref<UI::ParticleSystemLerper> m_gemsParticles;
    float m_durationToStayWhenGemsGiven = 0.8f;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadge;
    Engine::Ref<UI::NotificationBadgeView> m_subscriptionBadge;
    Engine::Ref<UI::NotificationBadgeView> m_informationBadge;
    float m_forceUpdateTimer = 0.0f;
};

}  // namespace Brask::Tezra::Profile::InfoBars
