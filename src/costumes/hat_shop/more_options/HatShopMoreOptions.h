#pragma once
// The hat shop's more-options popup for a hat the player owns: wear it (or take it off), buy its
// next evolution directly, or close. A presenter holds the rules, the popup's view the widgets,
// and a card presenter and card view inside it show the hat framed by whether it is worn. The
// popup's task completes once, with the player's choice, after the popup has closed; a popup
// destroyed without a choice completes it with Close.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {
class ICostumeController;
}

namespace Brask::Tezra::HatShop::MoreOptionsPopup {

enum class MoreOptionsResult : int32_t { Close = 0, Equip = 1, UnEquip = 2, Upgrade = 3 };
TEZRA_ENUM(MoreOptionsResult, Close, Equip, UnEquip, Upgrade)

namespace Card {

class IHatShopMoreOptionsCardPresenter {
public:
    virtual ~IHatShopMoreOptionsCardPresenter() = default;
    virtual void Init(const ::Brask::Tezra::Costumes::CostumePartId& hat) = 0;
    // Drops the card view and the costume controller.
    virtual void TearDown() = 0;
};

class IHatShopMoreOptionsCardView {
public:
    virtual ~IHatShopMoreOptionsCardView() = default;
    virtual void SetPresenter(std::shared_ptr<IHatShopMoreOptionsCardPresenter> presenter) = 0;
    // The yellow frame when worn, else the white one.
    virtual void SetFrame(bool equipped) = 0;
    // The yellow checkmark when worn, else the green one.
    virtual void SetCheckmark(bool equipped) = 0;
    virtual void SetBackground(Engine::Color color) = 0;
    virtual void CreateMannequinHead(const std::string& birdId) = 0;
    virtual void RefreshMannequinCostume(const ::Brask::Tezra::Costumes::CostumePartId& hat,
                                         ::Brask::Tezra::Costumes::ICostumeController& costumeController) = 0;
};

}  // namespace Card

class IHatShopMoreOptionsPresenter {
public:
    virtual ~IHatShopMoreOptionsPresenter() = default;
    // Shows the popup for the hat; the task answers the choice once the popup has closed.
    virtual Runtime::Task<MoreOptionsResult> Show(::Brask::Tezra::Costumes::CostumePartId hat) = 0;
    virtual Runtime::Task<void> OnEquipButtonClick() = 0;
    virtual Runtime::Task<void> OnUpgradeButtonClick() = 0;
    virtual Runtime::Task<void> OnCloseButtonClick() = 0;
    // The view is going: the back-key handler goes, the task completes (Close when nothing was
    // chosen) and every reference is dropped.
    virtual void TearDown() = 0;
};

class IHatShopMoreOptionsView {
public:
    virtual ~IHatShopMoreOptionsView() = default;
    virtual void Show() = 0;
    virtual void SetHeaderText(const std::string& text) = 0;
    virtual Card::IHatShopMoreOptionsCardView* GetCardView() = 0;
    // Completes when the popup has left the stack after its closing tween.
    virtual Runtime::Task<void> ClosePopup() = 0;
    virtual void SetEquipButtonVisibility(bool visible) = 0;
    virtual void SetUnequipButtonVisibility(bool visible) = 0;
};

}  // namespace Brask::Tezra::HatShop::MoreOptionsPopup
