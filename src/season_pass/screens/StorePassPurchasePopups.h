#pragma once
// The premium-pass purchase popup as the store's purchase flow opens it: each Create builds a new
// pass purchase popup factory (with its own purchase controller) and makes the presenter for the
// entry point; the flow's handlers hear the presenter's purchase and closing notices.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "store/ports/season_pass/PassPurchasePopup.h"

namespace Brask::Tezra::SeasonPass::Screens {

class PassPurchasePopupFactory;

class StorePassPurchasePopups final : public Store::SeasonPass::IPassPurchasePopupFactory {
public:
    using FactoryMaker = std::function<std::shared_ptr<PassPurchasePopupFactory>()>;

    // ArgumentNullException without a maker.
    explicit StorePassPurchasePopups(FactoryMaker makeFactory);

    // The maker's failure (a missing service) reaches the caller.
    std::shared_ptr<Store::SeasonPass::IPassPurchasePresenter> Create(const std::string& entryPoint) override;

private:
    FactoryMaker m_makeFactory;
};

}  // namespace Brask::Tezra::SeasonPass::Screens
