#pragma once
// The one-time conversion of a player's gems into paid and free gems under the Payment Services
// Act, run at start-up before the menu: a player who bought anything in the store has all current
// gems counted as paid, anyone else none. A failed history fetch converts nothing; the action
// applies again at the next start.
//
// Main thread only.

#include <memory>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Runtime::DI {
class IObjectResolver;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Compliance::PaymentServicesAct::Actions {

class PaymentServiceActPlayerConverterFactory {
public:
    // Over the player's progress section (which records the conversion), the player's wallet and
    // the purchase history; null when the container lacks one of them.
    static std::shared_ptr<PaymentServiceActPlayerConverter> Create(Runtime::DI::IObjectResolver* resolver);
};

class PaymentServiceActPlayerConversionStartupAction final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id =
        "Brask.Tezra.Compliance.PaymentServicesAct.Actions.PaymentServiceActPlayerConversionStartupAction";

    // Without a converter the action never applies; the logger may be null.
    PaymentServiceActPlayerConversionStartupAction(std::shared_ptr<PaymentServiceActPlayerConverter> converter,
                                                   std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    static std::shared_ptr<PaymentServiceActPlayerConversionStartupAction> Resolve(
        Runtime::DI::IObjectResolver* resolver);

    // While the player is not converted.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

private:
    std::shared_ptr<PaymentServiceActPlayerConverter> m_psaPlayerConverter;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::Actions
