#pragma once
// The start screen's two other offer buttons. PromotedOfferButton shows the promoted offer and
// opens it. MultiOfferButton stands for every active offer: it shows the promoted offer, else the
// offer that ends first (the earlier of equal ones), and a press opens that one offer, or the offer
// selection when there are several. Both are timed buttons that close when the offer shown runs out
// and then look again (on every change of the active offers too). Their icon is the template named
// by the offer's OfferIcon under ICON_FOLDER.
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/widgets/Countdowns.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Shop {
enum class IAPScreenEntryPointType : int32_t;
}

namespace Brask::Tezra::Offers {

class OfferBase;
class OfferController;
class OfferPopupHandler;

class OfferStartScreenButtonBase : public UI::GUITimedButton {
public:
    static constexpr const char* ICON_FOLDER = "UI/Offers/Icons/";

    void Init(std::shared_ptr<OfferController> offerController, std::shared_ptr<OfferPopupHandler> offerPopupHandler,
              Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer);
    void UpdateState();

    const std::shared_ptr<OfferBase>& Offer() const { return m_offer; }
    bool IsInitialized() const { return m_isInitialized; }
    // The icon made for the offer shown, if any.
    Engine::GameObject* Icon() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUITimedButton::SceneFields(v, s);
        v("m_uiButton", s.m_button);
        v("m_offerIconContainer", s.m_offerIconContainer);
    }

    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Transform> m_offerIconContainer;

protected:
    virtual std::shared_ptr<OfferBase> ChooseOffer() = 0;
    // The icon key when the offer names none; empty shows no icon.
    virtual std::string DefaultIcon() const { return {}; }
    virtual std::shared_ptr<UI::UIOperation> OnButtonClicked() = 0;
    void OnDestroy() override;

    std::shared_ptr<OfferController> m_offerController;
    std::shared_ptr<OfferPopupHandler> m_offerPopupHandler;
    std::shared_ptr<OfferBase> m_offer;
    Shop::IAPScreenEntryPointType m_analyticsEntryPoint{};

private:
    void InitIcon();

    int32_t m_listener = 0;
    bool m_isInitialized = false;
};

class PromotedOfferButton final : public OfferStartScreenButtonBase {
protected:
    std::shared_ptr<OfferBase> ChooseOffer() override;
    std::shared_ptr<UI::UIOperation> OnButtonClicked() override;
};

class MultiOfferButton final : public OfferStartScreenButtonBase {
public:
    static constexpr const char* DEFAULT_OFFER_ICON = "OfferIcon_Bag";

    // After dropping the offers that are no longer valid: the active offer with the least time
    // left, the first of equal ones; none without active offers.
    std::shared_ptr<OfferBase> GetNextOfferToClose();
    // The active offers by time left, shortest first (equal ones keep their order), and the index
    // of the one with `shown`'s id (-1 when none has it).
    static std::pair<std::vector<std::shared_ptr<OfferBase>>, int32_t> SortedSelection(
        std::vector<std::shared_ptr<OfferBase>> offers, const std::shared_ptr<OfferBase>& shown);

protected:
    std::shared_ptr<OfferBase> ChooseOffer() override;
    std::string DefaultIcon() const override { return DEFAULT_OFFER_ICON; }
    std::shared_ptr<UI::UIOperation> OnButtonClicked() override;
};

void RegisterPromotedOfferButtonSceneComponents();

}  // namespace Brask::Tezra::Offers
