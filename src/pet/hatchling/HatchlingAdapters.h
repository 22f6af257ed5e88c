#pragma once
// Small pieces over the pet's controllers: the daily-food refresh as a frame routine, the age
// text over the hatched pet's age label, the saga's view of the controller's server data and the
// offers' starving-pet question.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "pet/hatchling/HatchlingServices.h"
#include "saga/ports/pet/HatchlingScreen.h"
#include "store/ports/pet/HatchlingStarvingStatus.h"
#include "store/ports/pet/OfferHatchlingFood.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}
namespace Engine::Widgets {
class Label;
}

namespace Brask::Tezra::Hatchling {

class FoodController;
class HatchlingController;

// Refreshes the day's food list from routines (hatching a pet, opening the gacha popup or the
// tower): callers yield the routine.
class IHatchlingChecker {
public:
    virtual ~IHatchlingChecker() = default;
    virtual Engine::Routine CheckDailyFood(bool showConnectinPopup, bool overrideDateCheck) = 0;
};

struct OnlineHatchlingsCheckerServices {
    std::shared_ptr<FoodController> Food;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // Whether the backend holds a logged-in player.
    std::function<bool()> HasLoggedInPlayer;
    // The connecting popup shown while the list is fetched on request.
    std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
};

// The routine does not look at the answer: the food controller has stored the list or marked it
// unavailable by the time the refresh completes.
class OnlineHatchlingsChecker final : public IHatchlingChecker {
public:
    explicit OnlineHatchlingsChecker(OnlineHatchlingsCheckerServices services);
    Engine::Routine CheckDailyFood(bool showConnectinPopup, bool overrideDateCheck) override;

private:
    std::shared_ptr<const OnlineHatchlingsCheckerServices> m_services;
};

namespace Age {

// Writes the age text into the hatched pet screen's age label (nothing once it is gone).
class HatchlingAgeViewAdapter final : public IHatchlingAgeView {
public:
    explicit HatchlingAgeViewAdapter(Engine::Widgets::Label* hatchlingAgeLabel);
    void SetAgeText(const std::string& ageText) override;

private:
    Engine::Ref<Engine::Widgets::Label> m_hatchlingAgeLabel;
};

class HatchlingAgePresenterFactory final {
public:
    // A presenter over the label with its own calculator and localisation adapter.
    static std::shared_ptr<HatchlingAgePresenter> Create(Engine::Widgets::Label* hatchlingAgeLabel,
                                                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
};

}  // namespace Age

// The saga's pet launcher reads the controller's server calls through this.
class HatchlingServerDataAdapter final : public IHatchlingServerData {
public:
    explicit HatchlingServerDataAdapter(std::shared_ptr<HatchlingController> controller);
    Runtime::Task<PlayerHatchlingHttpResponse> GetPlayerHatchling(bool triggeredByUser) override;
    Runtime::Task<Online::HttpResponse<int32_t>> GetHatchlingFood() override;
    // The stored record as a successful response; none while no record is stored.
    std::optional<PlayerHatchlingHttpResponse> PlayerHatchling() override;

private:
    std::shared_ptr<HatchlingController> m_controller;
};

// Starving: a record is stored, the tuning lets starving offers show, the food the player holds
// cannot feed the pet, and it is sad or dying now.
class HatchlingStarvingOfferStatus final : public Offers::IHatchlingStarvingStatus {
public:
    HatchlingStarvingOfferStatus(std::shared_ptr<HatchlingController> controller,
                                 std::function<bool()> canShowStarvingOffer);
    bool IsHatchlingStarving() override;

private:
    std::shared_ptr<HatchlingController> m_controller;
    std::function<bool()> m_canShowStarvingOffer;
};

// The offer screens' view of the hatchling's food: the player info's food bar (the first in the
// scene, looked up on each request) and the food controller's visual updates.
class OfferHatchlingFood final : public Offers::IOfferHatchlingFood {
public:
    explicit OfferHatchlingFood(std::shared_ptr<FoodController> food);
    void RequestFoodBar(Engine::GameObject* owner) override;
    void ReleaseFoodBar(Engine::GameObject* owner) override;
    void SetFoodVisualUpdates(bool enabled) override;

private:
    std::shared_ptr<FoodController> m_food;
};

}  // namespace Brask::Tezra::Hatchling
