/*
 * Connects a hat's info button to a popup that pages through the offer's hats. The handler opens
 * the popup, gives it a bird maker, creates a presenter and wires the popup's two click callbacks
 * to it. From then on a click runs from button to callback to presenter, which calls back into the
 * popup's setters to redraw it. The popup holds the widgets and the current bird, while the list
 * and the position in it belong to the presenter.
 */
#include "store/offers/screens/OfferSetCostumeInfo.h"

#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Offers {

using Rewards::RewardModels::RewardType;

// ---- popup ----

void GUIOfferSetCostumeInfoPopUp::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                                       UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    Engine::Ref<GUIOfferSetCostumeInfoPopUp> self(this);
    const auto bind = [this, self](UI::GUI::Button* button, bool next) {
        if (button == nullptr) return;
        // The callback is looked up at click time, not here, so NextButtonClicked and
        // PreviousButtonClicked can be assigned after Init. The captured reference is tested first
        // because the delegate may outlast the popup.
        button->SetClickDelegate(GetInteractionLayer(), [self, next]() -> std::shared_ptr<UI::UIOperation> {
            if (self) {
                const std::function<void()>& clicked = next ? self->NextButtonClicked : self->PreviousButtonClicked;
                if (clicked) clicked();
            }
            return std::make_shared<UI::FinishedOperation>();
        });
    };
    bind(m_nextButton.Get(), true);
    bind(m_previousButton.Get(), false);
}

void GUIOfferSetCostumeInfoPopUp::SetHeader(const std::string& text) {
    if (m_headerLabel) m_headerLabel->SetText(text);
}

void GUIOfferSetCostumeInfoPopUp::CreateBird(const Costumes::CostumePartId& part) {
    // The old bird goes first and the reference is cleared, so without a maker, or when the maker
    // returns null, CurrentBird is null instead of the previous hat's bird.
    if (m_bird) Engine::Object::Destroy(m_bird.Get());
    m_bird = nullptr;
    if (!m_makeBird) return;
    // Without a bird parent the bird hangs directly under the popup's own transform.
    m_bird = m_makeBird(part, m_birdParent ? m_birdParent.Get() : Transform(), m_birdSize);
}

void GUIOfferSetCostumeInfoPopUp::SetFlockPowerText(const std::string& text) {
    if (!m_flockPowerLabel) return;
    m_flockPowerLabel->SetText(text);
    m_flockPowerLabel->GameObject()->SetActive(!text.empty());
}

void GUIOfferSetCostumeInfoPopUp::DisplayStars(int32_t tier) {
    if (!m_costumeStars) return;
    // Tier 0 is a real tier and shows stars; only a negative value hides them.
    if (tier < 0) m_costumeStars->HideStars();
    else m_costumeStars->DisplayStars(Platform::Widgets::CostumeStars::Tier{tier});
}

void GUIOfferSetCostumeInfoPopUp::SetNextPreviousButtonsActive(bool active) {
    if (m_nextButton) m_nextButton->GameObject()->SetActive(active);
    if (m_previousButton) m_previousButton->GameObject()->SetActive(active);
}

// ---- handler ----

CostumeRewardInfoButtonHandler::CostumeRewardInfoButtonHandler(Services services) : m_services(std::move(services)) {}

std::vector<Costumes::CostumePartId> CostumeRewardInfoButtonHandler::HatsOf(
    const std::vector<OfferFeature>& allFeatures, const OfferSet& offerSet) const {
    std::vector<Costumes::CostumePartId> hats;
    for (const OfferFeature& feature : allFeatures) {
        if (feature.FeatureBonus != RewardType::Costume) continue;
        if (m_services.CostumeInventory && m_services.CostumeInventory->IsPartOwned(feature.CostumePartId)) continue;
        // The reward is built just to learn its type, since a costume feature can turn into
        // another reward for this set. Without CreateReward the list stays empty.
        Rewards::RewardPtr reward = m_services.CreateReward ? m_services.CreateReward(feature, offerSet) : nullptr;
        if (!reward || reward->RewardType() != RewardType::Costume) continue;
        hats.push_back(feature.CostumePartId);
    }
    return hats;
}

void CostumeRewardInfoButtonHandler::OnInfoButtonClicked(const std::vector<OfferFeature>& allFeatures,
                                                         const OfferFeature& clicked, const OfferSet& offerSet) {
    UI::IFullScreenPopupStack* stack = m_services.UICore ? m_services.UICore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[CostumeRewardInfoButtonHandler] No full-screen popup stack for the costume info");
        return;
    }
    GUIOfferSetCostumeInfoPopUp* popUp =
        stack->ShowTemplate<GUIOfferSetCostumeInfoPopUp>(GUIOfferSetCostumeInfoPopUp::TemplatePath);
    if (popUp == nullptr) {
        Engine::Debug::LogError("[CostumeRewardInfoButtonHandler] The costume info popup could not be made");
        return;
    }
    m_popUp = popUp;
    // This has to precede ShowBird below, which creates the first bird at once.
    popUp->SetBirdMaker(m_services.MakeBird);
    // Only the popup's own buttons hold its presenter, which points at the popup without owning it.
    auto presenter = std::make_shared<GUIOfferSetCostumeInfoPresenter>(
        std::shared_ptr<IOfferSetCostumeInfoPopUp>(std::shared_ptr<void>(), popUp), m_services.NameOf,
        m_services.Evolution);
    // Both callbacks share one presenter, so it lives until the popup drops or replaces the two of
    // them.
    popUp->NextButtonClicked = [presenter] { presenter->Next(); };
    popUp->PreviousButtonClicked = [presenter] { presenter->Previous(); };
    // The list is taken once, at opening. The clicked hat may be missing from it, for example when
    // it is already owned, and is passed separately so that it is shown anyway.
    presenter->ShowBird(HatsOf(allFeatures, offerSet), clicked.CostumePartId);
}

void RegisterOfferSetCostumeInfoSceneComponents() {
    Engine::ComponentRegistry::Register<GUIOfferSetCostumeInfoPopUp>("GUIOfferSetCostumeInfoPopUp");
}

}  // namespace Brask::Tezra::Offers
