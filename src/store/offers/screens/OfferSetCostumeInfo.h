#pragma once
// The costume info of an offer set: the info button of a hat icon opens GUIOfferSetCostumeInfoPopUp
// on the full-screen popup stack, which shows the set product's hats one by one on a bird, with
// next and previous wrapping around (GUIOfferSetCostumeInfoPresenter).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "platform/widgets/CostumeStars.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "rewards/core/IReward.h"
#include "store/offers/screens/OfferSetScreenParts.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::UI {
class IUICore;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
}

namespace Brask::Tezra::Offers {

class GUIOfferSetCostumeInfoPopUp final : public UI::GUIFullscreenPopup, public IOfferSetCostumeInfoPopUp {
public:
    static constexpr const char* TemplatePath = "UI/Offers/GUIOfferSetCostumeInfoPopUp";
    static constexpr float DEFAULT_BIRD_SIZE = 150.0f;

    // Makes a bird visual of the part under `parent` at `size`; null when none can be made.
    using MakeBird =
        std::function<Engine::GameObject*(const Costumes::CostumePartId& part, Engine::Transform* parent, float size)>;

    // Before the popup is used; without it no bird is shown.
    void SetBirdMaker(MakeBird makeBird) { m_makeBird = std::move(makeBird); }

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;

    void SetHeader(const std::string& text) override;
    // The previous bird goes; the new one is made under the bird parent.
    void CreateBird(const Costumes::CostumePartId& part) override;
    void SetNextPreviousButtonsActive(bool active) override;
    // The customisations are part of the bird visual made for the part.
    void LoadCustomization(const Costumes::CostumePartId&) override {}
    void SetFlockPowerText(const std::string& text) override;
    void DisplayStars(int32_t tier) override;

    std::function<void()> NextButtonClicked;
    std::function<void()> PreviousButtonClicked;
    Engine::GameObject* CurrentBird() const { return m_bird.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_nextButton", s.m_nextButton);
        v("m_previousButton", s.m_previousButton);
        v("m_birdParent", s.m_birdParent);
        v("m_headerLabel", s.m_headerLabel);
        v("m_costumeStars", s.m_costumeStars);
        v("m_flockPowerLabel", s.m_flockPowerLabel);
        v("m_birdSize", s.m_birdSize);
    }

    Engine::Ref<UI::GUI::Button> m_nextButton;
    Engine::Ref<UI::GUI::Button> m_previousButton;
    Engine::Ref<Engine::Transform> m_birdParent;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Platform::Widgets::CostumeStars> m_costumeStars;
    Engine::Ref<Engine::Widgets::Label> m_flockPowerLabel;
    float m_birdSize = DEFAULT_BIRD_SIZE;

private:
    MakeBird m_makeBird;
    Engine::Ref<Engine::GameObject> m_bird;
};

// Opens the costume info of a set product's hat.
class CostumeRewardInfoButtonHandler {
public:
    struct Services {
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> CostumeInventory;
        // The feature's reward for the set (source OfferSet); null when none can be built.
        std::function<Rewards::RewardPtr(const OfferFeature& feature, const OfferSet& offerSet)> CreateReward;
        GUIOfferSetCostumeInfoPresenter::NameOf NameOf;
        GUIOfferSetCostumeInfoPresenter::Evolution Evolution;
        GUIOfferSetCostumeInfoPopUp::MakeBird MakeBird;
    };

    explicit CostumeRewardInfoButtonHandler(Services services);

    // The hats the popup walks through: the hat features, in order, that the player does not own
    // and whose reward is still a hat (the offer replaces the others).
    std::vector<Costumes::CostumePartId> HatsOf(const std::vector<OfferFeature>& allFeatures,
                                                const OfferSet& offerSet) const;
    // Shows the popup with the clicked hat; logs and shows nothing without a popup stack.
    void OnInfoButtonClicked(const std::vector<OfferFeature>& allFeatures, const OfferFeature& clicked,
                             const OfferSet& offerSet);
    GUIOfferSetCostumeInfoPopUp* PopUp() const { return m_popUp.Get(); }

private:
    Services m_services;
    Engine::Ref<GUIOfferSetCostumeInfoPopUp> m_popUp;
};

void RegisterOfferSetCostumeInfoSceneComponents();

}  // namespace Brask::Tezra::Offers
