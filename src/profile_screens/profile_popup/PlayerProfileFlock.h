#pragma once
// The flock row of the player profile popup: any player's selected deck in deck order. Its cards
// do not react to clicks and show no meter; the slots left without a card show their empty-slot
// background. The popup initialises the row each time it opens and turns card interaction off
// when it closes.
//
// Main thread only.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "profile_screens/profile_popup/GUIFlock.h"
#include "profile_screens/profile_popup/PlayerProfilePopup.h"

namespace Brask::Tezra::Profile {

class PlayerProfileFlock : public GUIFlock, public IPlayerProfileFlockView {
public:
    using GUIFlock::Init;
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::TEZRAUser> user,
              bool isNotPlayerProfile, std::optional<ProfileHatchlingStatus> hatchling) override {
        GUIFlock::Init(std::move(layer), std::move(user), isNotPlayerProfile, std::move(hatchling));
    }
    void EnableCardInteraction() override { GUIFlock::EnableCardInteraction(); }
    void DisableCardInteraction() override { GUIFlock::DisableCardInteraction(); }
    bool UseParticlesOnSlingshot() const override { return m_useParticlesOnSlingshot; }

    // Set in the editor: one background per slot.
    std::vector<Engine::Ref<Engine::GameObject>> m_emptyCardSlotBackground;
    bool m_useParticlesOnSlingshot = true;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFlock::SceneFields(v, s);
        v("m_emptyCardSlotBackground", s.m_emptyCardSlotBackground);
        v("m_useParticlesOnSlingshot", s.m_useParticlesOnSlingshot);
    }

protected:
    std::vector<std::string> GetCardIds() override;
    void InitContent() override;
    Flock::CardButton* CreateCard(int32_t index, const std::string& birdId,
                                  std::shared_ptr<UI::UIInteractionLayer> layer, int32_t renderQueue) override;
    void OnCardClicked(Flock::CardButton*, Flock::CardButton::ButtonPressedEventArgs&) override {}
};

}  // namespace Brask::Tezra::Profile
