#pragma once
// Small pieces that show or supply a bird's extra power: the text of a flock-power change, the boost
// panel of the pet-bird popup and the pet's score multiplier read from a server response (with its
// null twin). None keeps state of its own.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/deck/ports/pet/HatchlingScoreMultiplier.h"
#include "server/model/hatchlings/HatchlingRequests.h"

namespace Brask::Tezra::Cards {

class FlockpowerTextProvider {
public:
    static constexpr const char* INCREASE_KEY = "NewHatchling-Increase";
    static constexpr const char* DECREASE_KEY = "NewHatchling-Decrease";

    // The localised increase text (change of 1 or more) or decrease text, filled with GetNumber.
    std::string Get(int32_t change, bool fetchFromHatchling) const;
    // The pet's last gain for a rise fetched from the pet; else the size of the change.
    int32_t GetNumber(int32_t change, bool fetchFromHatchling) const;
};

// The pet-bird popup's boost panel: the pet's multiplier, the slingshot level, the flock size and
// their total, flock x (slingshot + pet).
class GUIFlockpowerBoostInfo final : public KXBehaviour {
public:
    void UpdateInfo();

    Engine::Ref<Engine::Widgets::Label> m_hatchlingBoostLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_hatchlingBoostSprite;
    Engine::Ref<Engine::Widgets::Label> m_slingshotBoostLabel;
    Engine::Ref<Engine::Widgets::Label> m_cardsAmountLabel;
    Engine::Ref<Engine::Widgets::Label> m_totalBonusLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_hatchlingBoostLabel", s.m_hatchlingBoostLabel);
        v("m_hatchlingBoostSprite", s.m_hatchlingBoostSprite);
        v("m_slingshotBoostLabel", s.m_slingshotBoostLabel);
        v("m_cardsAmountLabel", s.m_cardsAmountLabel);
        v("m_totalBonusLabel", s.m_totalBonusLabel);
    }
};

// The multiplier of another player's pet as a server response gives it, raised by the hatchling
// fever of the running events; 0 without a response.
class HatchlingScoreMultiplierFromResponse final : public Hatchlings::IHatchlingScoreMultiplierProvider {
public:
    explicit HatchlingScoreMultiplierFromResponse(
        std::optional<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse> response);
    int32_t HatchlingScoreMultiplier() override;
    bool IsGettingFeverMultiplier() override { return false; }
    int32_t GetBonusScoreMultiplier() override { return HatchlingScoreMultiplier(); }

private:
    std::optional<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse> m_response;
};

class NullHatchlingScoreMultiplierProvider final : public Hatchlings::IHatchlingScoreMultiplierProvider {
public:
    int32_t HatchlingScoreMultiplier() override { return 0; }
    bool IsGettingFeverMultiplier() override { return false; }
    int32_t GetBonusScoreMultiplier() override { return 0; }
};

}  // namespace Brask::Tezra::Cards
