/*
 * Builds the player converter from resolved services and runs its conversion as a startup routine.
 * The factory yields null unless every dependency is there, and the action takes a null converter
 * to mean there is nothing to do. A failed conversion ends in a warning, not in an exception out
 * of the routine.
 */
#include "store/billing/PaymentServiceActConversion.h"

#include <utility>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "engine/routines/Routine.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct::Actions {

std::shared_ptr<PaymentServiceActPlayerConverter> PaymentServiceActPlayerConverterFactory::Create(
    Runtime::DI::IObjectResolver* resolver) {
    if (resolver == nullptr) return nullptr;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>> progress;
    std::shared_ptr<Player::IPlayerTransactions> player;
    std::shared_ptr<Shop::IPurchaseHistoryService> history;
    resolver->TryResolve(progress);
    resolver->TryResolve(player);
    resolver->TryResolve(history);
    // The order matters: each pointer is tested before `Value()` or `GetWallet()` is called
    // through it. One missing piece, such as a player without a wallet, gives no converter at all.
    if (!progress || !progress->Value() || !player || !player->GetWallet() || !history) return nullptr;
    return std::make_shared<PaymentServiceActPlayerConverter>(progress->Value(), player->GetWallet(), history);
}

PaymentServiceActPlayerConversionStartupAction::PaymentServiceActPlayerConversionStartupAction(
    std::shared_ptr<PaymentServiceActPlayerConverter> converter, std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_psaPlayerConverter(std::move(converter)), m_logger(std::move(logger)) {}

std::shared_ptr<PaymentServiceActPlayerConversionStartupAction> PaymentServiceActPlayerConversionStartupAction::Resolve(
    Runtime::DI::IObjectResolver* resolver) {
    // The logger is optional: it may stay null, and then only the warning in `Execute` is lost.
    std::shared_ptr<Commons::Logging::IDebugLogger> logger;
    if (resolver != nullptr) resolver->TryResolve(logger);
    return std::make_shared<PaymentServiceActPlayerConversionStartupAction>(
        PaymentServiceActPlayerConverterFactory::Create(resolver), std::move(logger));
}

bool PaymentServiceActPlayerConversionStartupAction::ConditionPassed() {
    return m_psaPlayerConverter && m_psaPlayerConverter->Condition();
}

Engine::Routine PaymentServiceActPlayerConversionStartupAction::Execute(
    std::shared_ptr<StartScreen::StartupActionContext>) {
    // Local copies live in the coroutine frame, so the converter and logger outlast this action if
    // it is destroyed while the routine is suspended. Reading the members after a yield would go
    // through `this`.
    std::shared_ptr<PaymentServiceActPlayerConverter> converter = m_psaPlayerConverter;
    std::shared_ptr<Commons::Logging::IDebugLogger> logger = m_logger;
    if (!converter) co_return;
    // The conversion starts once, then the loop hands control back on each pass until the task
    // completes, so the caller is not blocked.
    Runtime::Task<void> conversion = converter->ExecuteConversionAsync();
    while (!conversion.IsCompleted()) co_yield nullptr;
    // A fault is read here and not rethrown, so the routine finishes normally either way.
    if (conversion.IsFaulted()) {
        const std::string message = Runtime::MessageOf(conversion.Exception());
        if (logger) {
            logger->LogWarning(
                "[PaymentServicesAct] The player's gems were not converted ({0}); tried again at the next start",
                {message});
        }
    }
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::Actions
