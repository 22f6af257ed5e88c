/*
 * Builds one path from the two identifiers and sends it with GetAsync, for the purchase itself as
 * well as for the count. The task forms hand back the client's task as it is. The blocking forms
 * wrap them in a lambda for TaskHelper::Sync, so an override of a task form also changes its
 * blocking form.
 */
#include "rewards/resources/exchange/client/PurchaseClient.h"

#include "commons/tasks/TaskHelper.h"
#include "runtime/text/Url.h"

namespace Brask::Game::Commons::Resources::Exchange::Client {

using ::Brask::Commons::System::Threading::Tasks::TaskHelper;

// The target comes first in the path although the source is the first parameter: source
// "SoftCurrency" and target "XpPotion" give "purchase/XpPotion/using/SoftCurrency". A "/" inside
// an identifier is escaped, so it cannot add a segment.
std::string PurchaseClient::PurchasePath(const std::string& sourceResourceId, const std::string& targetResourceId) {
    return "purchase/" + Runtime::EscapeDataString(targetResourceId) + "/using/" +
           Runtime::EscapeDataString(sourceResourceId);
}

Runtime::Task<ExchangeResult> PurchaseClient::PurchaseAsync(std::string sourceResourceId,
                                                            std::string targetResourceId) {
    return m_httpClient->GetAsync<ExchangeResult>(PurchasePath(sourceResourceId, targetResourceId));
}

Runtime::Task<ExchangeResult> PurchaseClient::GetCurrentCountAsync(std::string sourceResourceId,
                                                                   std::string targetResourceId) {
    return m_httpClient->GetAsync<ExchangeResult>(PurchasePath(sourceResourceId, targetResourceId) + "/count");
}

ExchangeResult PurchaseClient::Purchase(const std::string& sourceResourceId, const std::string& targetResourceId) {
    return TaskHelper::Sync(
        [this, sourceResourceId, targetResourceId] { return PurchaseAsync(sourceResourceId, targetResourceId); });
}

ExchangeResult PurchaseClient::GetCurrentCount(const std::string& sourceResourceId,
                                               const std::string& targetResourceId) {
    return TaskHelper::Sync([this, sourceResourceId, targetResourceId] {
        return GetCurrentCountAsync(sourceResourceId, targetResourceId);
    });
}

}  // namespace Brask::Game::Commons::Resources::Exchange::Client
