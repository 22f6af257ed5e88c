/*
 * Keeps delivered purchases as a plain list inside a persisted section and finds them by scanning
 * for the receipt id. The list is fetched through the provider for each operation and no copy is
 * cached here, so changes land directly in the section. Record adds an entry, the Mark methods set
 * its three flags one by one, and RemoveSettledRecords drops it once all three are set and it is
 * old enough. Queries return copies, which callers can change without touching the ledger.
 */
#include "store/billing/PurchaseLedger.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Core::BillingSystem::DelayedPurchase {

PurchaseLedger::PurchaseLedger(std::shared_ptr<Section> delayedPurchasesData,
                               std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> serverTime)
    : m_delayedPurchasesData(std::move(delayedPurchasesData)), m_serverTime(std::move(serverTime)) {
    if (!m_delayedPurchasesData) throw Runtime::ArgumentNullException("delayedPurchasesData");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// Const, yet it returns a mutable reference, because the list belongs to the provider's data and
// not to this object. Code that calls it from a const method must keep from changing the list
// itself.
std::vector<DeliveredPurchase>& PurchaseLedger::Records() const {
    auto data = m_delayedPurchasesData->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document has no delayed purchases section.");
    return data->DeliveredPurchases;
}

// The pointer leads into the list itself, so it is valid only until a record is added or removed.
// Use it at once and do not store it.
DeliveredPurchase* PurchaseLedger::Recorded(const std::string& receiptId) const {
    std::vector<DeliveredPurchase>& records = Records();
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const DeliveredPurchase& record) { return record.ReceiptId == receiptId; });
    return found == records.end() ? nullptr : &*found;
}

std::optional<DeliveredPurchase> PurchaseLedger::Find(const std::string& receiptId) const {
    const DeliveredPurchase* record = Recorded(receiptId);
    if (!record) return std::nullopt;
    return *record;
}

// A known receipt leaves the stored record untouched, flags included; the new values are dropped.
bool PurchaseLedger::Record(DeliveredPurchase record) {
    if (record.ReceiptId.empty()) {
        throw Runtime::ArgumentException("A delivered purchase is recorded under its receipt id.", "record");
    }
    if (Recorded(record.ReceiptId)) return false;
    Records().push_back(std::move(record));
    return true;
}

// Flags are only set here, never cleared, so marking twice is harmless and answers true both
// times.
bool PurchaseLedger::MarkConsumed(const std::string& receiptId) {
    DeliveredPurchase* record = Recorded(receiptId);
    if (!record) return false;
    record->Consumed = true;
    return true;
}

bool PurchaseLedger::MarkPresented(const std::string& receiptId) {
    DeliveredPurchase* record = Recorded(receiptId);
    if (!record) return false;
    record->Presented = true;
    return true;
}

bool PurchaseLedger::MarkReported(const std::string& receiptId) {
    DeliveredPurchase* record = Recorded(receiptId);
    if (!record) return false;
    record->Reported = true;
    return true;
}

std::vector<DeliveredPurchase> PurchaseLedger::Unreported() const {
    std::vector<DeliveredPurchase> unreported;
    for (const DeliveredPurchase& record : Records()) {
        if (!record.Reported) unreported.push_back(record);
    }
    return unreported;
}

std::optional<DeliveredPurchase> PurchaseLedger::OldestUnpresented(const std::string& productId) const {
    const DeliveredPurchase* oldest = nullptr;
    for (const DeliveredPurchase& record : Records()) {
        if (record.Presented || record.ProductId != productId) continue;
        // The strict comparison keeps the earlier entry on a tie: delivery times 5, 3, 3 give the
        // second record.
        if (!oldest || record.DeliveredAt < oldest->DeliveredAt) oldest = &record;
    }
    if (!oldest) return std::nullopt;
    return *oldest;
}

// Leaving out the named receipt gives the same answer whether this is asked before or after that
// receipt is recorded. With receipts A and B for one product, asking about A is true because of B;
// with A alone it is false.
bool PurchaseLedger::RecordedBefore(const std::string& productId, const std::string& receiptId) const {
    const std::vector<DeliveredPurchase>& records = Records();
    return std::any_of(records.begin(), records.end(), [&](const DeliveredPurchase& record) {
        return record.ProductId == productId && record.ReceiptId != receiptId;
    });
}

std::vector<DeliveredPurchase> PurchaseLedger::Unpresented() const {
    std::vector<DeliveredPurchase> unpresented;
    for (const DeliveredPurchase& record : Records()) {
        if (!record.Presented) unpresented.push_back(record);
    }
    return unpresented;
}

int32_t PurchaseLedger::RemoveSettledRecords() {
    // Read once, so that all records are measured against the same moment.
    const Runtime::DateTime now = m_serverTime->Now();
    const Runtime::TimeSpan age = Runtime::TimeSpan::FromDays(SettledRecordDays);
    return static_cast<int32_t>(std::erase_if(Records(), [&](const DeliveredPurchase& record) {
        // All three flags are needed besides the age. With a limit of 30 days, a record exactly 30
        // days old stays and goes only after that; one dated ahead of the server clock has a
        // negative age and stays.
        return record.Consumed && record.Presented && record.Reported && now - record.DeliveredAt > age;
    }));
}

}  // namespace Core::BillingSystem::DelayedPurchase
