/*
 * Connects the hatchling and food controllers to code that wants a frame routine, a runtime task,
 * label text or a plain yes or no. The daily-food refresh runs as a routine over a shared block of
 * services, while the server-data calls pass straight to the controller, which stores a successful
 * answer before its task completes. The starving question combines the stored record, the tuning
 * and the pet's current state. The food bar is found in the scene at each call, and a request has
 * to be paired with a release for the same owner.
 */
#include "pet/hatchling/HatchlingAdapters.h"

#include <utility>

#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "pet/hatchling/FoodController.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/shop/FoodShopLauncher.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Hatchling {

// The services sit behind a shared pointer so that a running routine can hold them without holding
// the checker.
OnlineHatchlingsChecker::OnlineHatchlingsChecker(OnlineHatchlingsCheckerServices services)
    : m_services(std::make_shared<const OnlineHatchlingsCheckerServices>(std::move(services))) {}

namespace {

// A free coroutine that takes the services by value: its frame owns a reference, so the checker
// may be destroyed while the routine is suspended between frames.
Engine::Routine RefreshDailyFood(std::shared_ptr<const OnlineHatchlingsCheckerServices> services,
                                 bool showConnectinPopup, bool overrideDateCheck) {
    // The callback is tested before it is called because an empty std::function throws. Any
    // missing service or no logged-in player ends the routine before a popup or a request.
    if (!services->Food || !services->ServerTime || !services->HasLoggedInPlayer || !services->HasLoggedInPlayer())
        co_return;
    const auto stored = services->Food->DailyFoodDate();
    // Calendar days are compared, not elapsed hours: a list stored at 23:50 is stale at 00:10 the
    // next day, while one stored at 00:10 still holds at 23:50. No stored date counts as stale.
    const bool stale = !stored || services->ServerTime->Now().Date() > stored->Date();
    if (!stale && !overrideDateCheck) co_return;
    std::shared_ptr<UI::IConnectingPopup> popup;
    if (showConnectinPopup && services->ConnectingPopups)
        popup = services->ConnectingPopups->ShowConnectingPopup({UI::ConnectionType::InternetConnection});
    // The request starts after the popup is up, so the popup covers the whole wait. A null refresh
    // is not yielded, and the routine goes on to close the popup.
    auto refresh = services->Food->FetchDailyFoodList();
    if (refresh) co_yield refresh;
    // Runs whatever the fetch answered, so a failed request does not leave the popup open.
    // Yielding on the close keeps the caller waiting until it is done.
    if (popup) {
        std::shared_ptr<Engine::CustomYieldInstruction> closed = popup->BackAfterTween();
        if (closed) co_yield closed;
    }
}

}  // namespace

Engine::Routine OnlineHatchlingsChecker::CheckDailyFood(bool showConnectinPopup, bool overrideDateCheck) {
    return RefreshDailyFood(m_services, showConnectinPopup, overrideDateCheck);
}

namespace Age {

HatchlingAgeViewAdapter::HatchlingAgeViewAdapter(Engine::Widgets::Label* hatchlingAgeLabel)
    : m_hatchlingAgeLabel(hatchlingAgeLabel) {}

void HatchlingAgeViewAdapter::SetAgeText(const std::string& ageText) {
    if (auto* label = m_hatchlingAgeLabel.Get()) label->SetText(ageText);
}

std::shared_ptr<HatchlingAgePresenter> HatchlingAgePresenterFactory::Create(
    Engine::Widgets::Label* hatchlingAgeLabel, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime) {
    return std::make_shared<HatchlingAgePresenter>(std::make_shared<HatchlingAgeViewAdapter>(hatchlingAgeLabel),
                                                   std::make_shared<HatchlingAgeCalculator>(std::move(serverTime)),
                                                   std::make_shared<Frameworks::Localization::LocalizationAdapter>());
}

}  // namespace Age

HatchlingServerDataAdapter::HatchlingServerDataAdapter(std::shared_ptr<HatchlingController> controller)
    : m_controller(std::move(controller)) {}

// The controller is used without a null check, so the adapter needs a real one. After a successful
// answer the new record can be read through PlayerHatchling().
Runtime::Task<PlayerHatchlingHttpResponse> HatchlingServerDataAdapter::GetPlayerHatchling(bool triggeredByUser) {
    return BraskTaskExtensions::ToTask(m_controller->GetPlayerHatchling(triggeredByUser));
}

Runtime::Task<Online::HttpResponse<int32_t>> HatchlingServerDataAdapter::GetHatchlingFood() {
    return BraskTaskExtensions::ToTask(m_controller->GetHatchlingFood());
}

std::optional<PlayerHatchlingHttpResponse> HatchlingServerDataAdapter::PlayerHatchling() {
    auto record = m_controller->PlayerHatchling();
    if (!record) return std::nullopt;
    // The controller hands out its record by value, so moving from it leaves the stored one
    // intact. Only Response is filled; the other fields keep their defaults.
    PlayerHatchlingHttpResponse response;
    response.Response = std::move(*record);
    return response;
}

HatchlingStarvingOfferStatus::HatchlingStarvingOfferStatus(std::shared_ptr<HatchlingController> controller,
                                                           std::function<bool()> canShowStarvingOffer)
    : m_controller(std::move(controller)), m_canShowStarvingOffer(std::move(canShowStarvingOffer)) {}

// The checks run from plain lookups to the one with a side effect: GetHatchlingState also writes
// the last known state to the preferences, so it comes last.
bool HatchlingStarvingOfferStatus::IsHatchlingStarving() {
    if (!m_controller || !m_controller->PlayerHatchling()) return false;
    if (!m_canShowStarvingOffer || !m_canShowStarvingOffer()) return false;
    // A pet that needs 3 food while the player holds 5 is not starving for an offer, however sad
    // it is.
    if (m_controller->CanFeedHatchling()) return false;
    const auto state = m_controller->GetHatchlingState();
    return state == HatchlingController::State::Sad || state == HatchlingController::State::Dying;
}

OfferHatchlingFood::OfferHatchlingFood(std::shared_ptr<FoodController> food) : m_food(std::move(food)) {}

// The bar switches itself off while hidden, so the search includes switched-off objects.
void OfferHatchlingFood::RequestFoodBar(Engine::GameObject* owner) {
    auto* bar = Engine::Object::FindObjectOfType<GUIFoodBar>(true);
    if (bar == nullptr) return;
    // An offer screen sells food itself: no way into the food shop from its bar.
    if (UI::GUI::Button* more = bar->GetMoreButton()) more->GameObject()->SetActive(false);
    // The bar is tied to this owner, so ReleaseFoodBar has to be called with the same object.
    bar->AddDependency(owner, true);
}

// Undoes RequestFoodBar. Without this call the shop button stays switched off after the offer
// screen has gone.
void OfferHatchlingFood::ReleaseFoodBar(Engine::GameObject* owner) {
    auto* bar = Engine::Object::FindObjectOfType<GUIFoodBar>(true);
    if (bar == nullptr) return;
    if (UI::GUI::Button* more = bar->GetMoreButton()) more->GameObject()->SetActive(true);
    bar->RemoveDependency(owner, true);
}

// Sets a flag on the food controller that nothing here restores, so a screen that switches the
// updates off has to switch them on again.
void OfferHatchlingFood::SetFoodVisualUpdates(bool enabled) {
    if (m_food) m_food->SetUpdateFoodVisuallyEnabled(enabled);
}

}  // namespace Brask::Tezra::Hatchling
