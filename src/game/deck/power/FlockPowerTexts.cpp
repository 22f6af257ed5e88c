/*
 * Supplies the number and text of a flock-power change, fills the boost panel and derives a pet
 * multiplier from a stored response. Services are looked up on each call, so the results follow
 * the current state, and a missing service leads to a fallback value instead of an exception.
 */
#include "game/deck/power/FlockPowerTexts.h"

#include <cstdlib>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/text/Format.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Cards {

std::string FlockpowerTextProvider::Get(int32_t change, bool fetchFromHatchling) const {
    // A change of 0 takes the decrease text with the number 0, and -3 takes it with 3, since the
    // wording carries the direction.
    const std::string key = change >= 1 ? INCREASE_KEY : DECREASE_KEY;
    const int32_t number = GetNumber(change, fetchFromHatchling);
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!localization) {
        Engine::Debug::LogError("No localisation for the flock-power text " + key + ".");
        // The bare key is returned so that the caller still has a text to show.
        return key;
    }
    return localization->Format(key, {number});
}

int32_t FlockpowerTextProvider::GetNumber(int32_t change, bool fetchFromHatchling) const {
    // Here the pet's own delta replaces the size of change, which then only decides the direction.
    // Zero and falls never ask the pet.
    if (change > 0 && fetchFromHatchling) {
        auto hatchling = ::ServiceLocator<Hatchlings::IHatchlingController>::Service();
        if (hatchling) return hatchling->GetScoreMultiplierDelta();
        Engine::Debug::LogError("No pet bird to read the flock-power gain from.");
        return 0;
    }
    return std::abs(change);
}

void GUIFlockpowerBoostInfo::UpdateInfo() {
    auto hatchlingController = ::ServiceLocator<Hatchlings::IHatchlingController>::Service();
    auto slingshotController = ::ServiceLocator<Player::ISlingshotController>::Service();
    // Values are read once up front, so the total matches the labels beside it; a missing
    // controller counts as 0. A flock of 10 with slingshot 4 and pet 3 shows 70.
    const int32_t hatchling = hatchlingController ? hatchlingController->HatchlingScoreMultiplier() : 0;
    const int32_t slingshot = slingshotController ? slingshotController->SlingshotLevel() : 0;
    const int32_t flock = hatchlingController ? hatchlingController->GetFlockSize() : 0;
    if (Engine::Widgets::Sprite* sprite = m_hatchlingBoostSprite.Get()) {
        const bool fever = hatchlingController && hatchlingController->IsGettingFeverMultiplier();
        sprite->SetSpriteName(UI::BirdPowerIconSpriteHelper::GetSpriteName(fever));
    }
    if (Engine::Widgets::Label* label = m_hatchlingBoostLabel.Get()) label->SetText(std::to_string(hatchling));
    if (Engine::Widgets::Label* label = m_slingshotBoostLabel.Get()) label->SetText(std::to_string(slingshot));
    if (Engine::Widgets::Label* label = m_cardsAmountLabel.Get()) label->SetText(std::to_string(flock));
    if (Engine::Widgets::Label* label = m_totalBonusLabel.Get())
        label->SetText(std::to_string(flock * (slingshot + hatchling)));
}

HatchlingScoreMultiplierFromResponse::HatchlingScoreMultiplierFromResponse(
    std::optional<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse> response)
    : m_response(std::move(response)) {}

int32_t HatchlingScoreMultiplierFromResponse::HatchlingScoreMultiplier() {
    if (!m_response) return 0;
    // Looked up per call, so a fever that starts or ends changes the result although the response
    // stays fixed. A response of 5 under a fever of 2 gives 10; without the service the factor is
    // 1.
    auto fever = ::ServiceLocator<Hatchlings::IHatchlingFeverEvents>::Service();
    return m_response->ScoreMultiplier * (fever ? fever->HatchlingFeverMultiplier() : 1);
}

}  // namespace Brask::Tezra::Cards
