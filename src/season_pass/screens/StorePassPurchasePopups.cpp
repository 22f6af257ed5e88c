#include "season_pass/screens/StorePassPurchasePopups.h"

#include <utility>

#include "runtime/Event.h"
#include "runtime/Exception.h"
#include "season_pass/screens/PassPurchasePopup.h"
#include "season_pass/screens/ReminderPopupViews.h"

namespace Brask::Tezra::SeasonPass::Screens {

namespace {

// The flow's face of one presenter. The presenter keeps itself while its popup is open, so the
// flow may let this go from inside its closing handler.
class StorePassPurchasePresenter final : public Store::SeasonPass::IPassPurchasePresenter {
public:
    explicit StorePassPurchasePresenter(std::shared_ptr<PassPurchasePresenter> presenter)
        : m_presenter(std::move(presenter)) {}

    Runtime::Task<void> InitializeAsync() override { return m_presenter->InitializeAsync(); }

    void SetHandlers(std::function<void()> onPurchaseSuccess, std::function<void()> onPopupClosed) override {
        m_purchaseSuccess = m_presenter->OnPurchaseSuccess().Subscribe([onPurchaseSuccess] {
            if (onPurchaseSuccess) onPurchaseSuccess();
        });
        m_popupClosed = m_presenter->OnPopupClosed().Subscribe([onPopupClosed] {
            // A copy: the flow may release this presenter, and with it the subscription, inside.
            auto handler = onPopupClosed;
            if (handler) handler();
        });
    }

private:
    std::shared_ptr<PassPurchasePresenter> m_presenter;
    Runtime::Connection m_purchaseSuccess;
    Runtime::Connection m_popupClosed;
};

}  // namespace

StorePassPurchasePopups::StorePassPurchasePopups(FactoryMaker makeFactory) : m_makeFactory(std::move(makeFactory)) {
    if (!m_makeFactory) throw Runtime::ArgumentNullException("makeFactory");
}

std::shared_ptr<Store::SeasonPass::IPassPurchasePresenter> StorePassPurchasePopups::Create(
    const std::string& entryPoint) {
    std::shared_ptr<PassPurchasePopupFactory> factory = m_makeFactory();
    return std::make_shared<StorePassPurchasePresenter>(factory->Create(entryPoint));
}

}  // namespace Brask::Tezra::SeasonPass::Screens
