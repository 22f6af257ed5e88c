/*
 * Decides which date is stored as the last claim of a subscription: the current server time, or
 * the latest passing of a fixed time of day. The mode and the time are strings in the product's
 * metadata, read and written by CooldownSettingsExtensions. A caller asks a handler's CanHandle
 * first and then lets Handle stamp the entry. The gem letter handler accepts only products with a
 * usable specific time, while the default handler accepts any entry.
 */
#include "store/shop/SubscriptionCooldown.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/config/TuningRecords.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/text/NumberParsing.h"
#include "store/billing/ProductMetadataProvider.h"

namespace Brask::Tezra::Shops::Gems::Subscription::Cooldown {

namespace {

constexpr const char* kCooldownModeKey = "CooldownMode";
constexpr const char* kCooldownSpecificTimeKey = "CooldownSpecificTime";

// Returns null for a missing key. Otherwise the pointer leads into the metadata's own map, so it
// is valid only while that metadata lives and the entry stays in place.
const std::string* CooldownMetadataValue(const Configuration::ProductMetaData& metaData, const char* key) {
    auto found = metaData.Metadata.find(key);
    return found == metaData.Metadata.end() ? nullptr : &found->second;
}

}  // namespace

// Reads hour and minute and drops whatever follows a second colon: "7:30:15" gives hour 7 and
// minute 30. Ranges are not checked here, so "25:70" is left for TryParseTimeOfDay to refuse.
SubscriptionCooldownTime SubscriptionCooldownTime::Parse(std::string_view time) {
    const size_t colon = time.find(':');
    if (colon == std::string_view::npos)
        throw Runtime::FormatException("The cooldown time \"" + std::string(time) + "\" has no ':'.");
    std::string_view minute = time.substr(colon + 1);
    if (const size_t next = minute.find(':'); next != std::string_view::npos) minute = minute.substr(0, next);
    return SubscriptionCooldownTime(Runtime::ParseInt32(time.substr(0, colon)), Runtime::ParseInt32(minute));
}

// Turns both unreadable text and an impossible time into nullopt, so "abc", "24:00" and "12:60"
// are all refused, while "23:59" passes.
std::optional<SubscriptionCooldownTime> SubscriptionCooldownTime::TryParseTimeOfDay(std::string_view time) {
    SubscriptionCooldownTime parsed;
    try {
        parsed = Parse(time);
    } catch (const Runtime::Exception&) {
        return std::nullopt;
    }
    if (parsed.Hour < 0 || parsed.Hour > 23 || parsed.Minute < 0 || parsed.Minute > 59) return std::nullopt;
    return parsed;
}

// Numbers are not padded: hour 7 and minute 5 become "7:5", which Parse splits at the same colon.
std::string SubscriptionCooldownTime::ToString() const { return std::to_string(Hour) + ":" + std::to_string(Minute); }

SubscriptionCooldownMode CooldownSettingsExtensions::GetCooldownMode(const Configuration::ProductMetaData& metaData,
                                                                     Commons::Logging::IDebugLogger* logger) {
    const std::string* value = CooldownMetadataValue(metaData, kCooldownModeKey);
    // A product without the key is an ordinary case and is not logged; only a value that cannot be
    // read is.
    if (!value) return SubscriptionCooldownMode::AtPurchaseTime;
    SubscriptionCooldownMode mode = SubscriptionCooldownMode::AtPurchaseTime;
    if (Runtime::EnumTryParse(*value, mode)) return mode;
    if (logger) logger->LogError("Failed to parse cooldown mode from product metadata " + metaData.Id);
    // Returns the constant and not `mode`, so the result does not depend on what a failed parse
    // left in it.
    return SubscriptionCooldownMode::AtPurchaseTime;
}

Configuration::ProductMetaData& CooldownSettingsExtensions::SetCooldownMode(Configuration::ProductMetaData& metaData,
                                                                            SubscriptionCooldownMode mode) {
    metaData.Metadata[kCooldownModeKey] = Runtime::EnumToString(mode);
    return metaData;
}

SubscriptionCooldownTime CooldownSettingsExtensions::GetCooldownSpecificTime(
    const Configuration::ProductMetaData& metaData) {
    const std::string* value = CooldownMetadataValue(metaData, kCooldownSpecificTimeKey);
    // Malformed text throws from Parse here, and the range stays unchecked. SpecificTime reads the
    // raw text itself to avoid both.
    return value ? SubscriptionCooldownTime::Parse(*value) : SubscriptionCooldownTime();
}

Configuration::ProductMetaData& CooldownSettingsExtensions::SetCooldownSpecificTime(
    Configuration::ProductMetaData& metaData, const SubscriptionCooldownTime& time) {
    metaData.Metadata[kCooldownSpecificTimeKey] = time.ToString();
    return metaData;
}

DefaultCooldownHandler::DefaultCooldownHandler(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_serverTime(std::move(serverTime)) {
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// Accepts everything, so a caller that takes the first willing handler has to ask this one last.
bool DefaultCooldownHandler::CanHandle(const Player::SubscriptionEntry&) { return true; }

void DefaultCooldownHandler::Handle(Player::SubscriptionEntry& entry) {
    entry.SubscriptionLastClaimedDate = m_serverTime->Now();
}

GemLetterCooldownHandler::GemLetterCooldownHandler(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<::Code::System::Payment::IProductMetadataProvider> productMetadataProvider,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_serverTime(std::move(serverTime)),
      m_productMetadataProvider(std::move(productMetadataProvider)),
      m_debugLogger(std::move(logger)) {
    // The logger is not checked because it may be null; its uses are guarded.
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_productMetadataProvider) throw Runtime::ArgumentNullException("productMetadataProvider");
}

// Gives nullopt when the product has no metadata, is in another mode or has an unusable time. A
// missing time key is not a failure: it yields the default-constructed time. With logErrors false
// the logger is passed on as null, which silences the mode parsing too.
std::optional<SubscriptionCooldownTime> GemLetterCooldownHandler::SpecificTime(const std::string& productId,
                                                                               bool logErrors) {
    const auto metaData = m_productMetadataProvider->Get(productId);
    if (!metaData) return std::nullopt;
    Commons::Logging::IDebugLogger* logger = logErrors ? m_debugLogger.get() : nullptr;
    if (CooldownSettingsExtensions::GetCooldownMode(*metaData, logger) != SubscriptionCooldownMode::AtSpecificTime)
        return std::nullopt;
    const std::string* text = CooldownMetadataValue(*metaData, kCooldownSpecificTimeKey);
    if (!text) return SubscriptionCooldownTime();
    auto time = SubscriptionCooldownTime::TryParseTimeOfDay(*text);
    if (!time && logger)
        logger->LogError("Failed to parse cooldown specific time \"" + *text + "\" from product metadata " + productId +
                         "; the claim is stamped with the current time");
    return time;
}

bool GemLetterCooldownHandler::CanHandle(const Player::SubscriptionEntry& entry) {
    return SpecificTime(entry.ProductId, true).has_value();
}

void GemLetterCooldownHandler::Handle(Player::SubscriptionEntry& entry) {
    // Read once, so the date parts, the comparison and the fallback all use the same instant.
    const Runtime::DateTime now = m_serverTime->Now();
    // CanHandle logged whatever made the time unusable.
    const auto time = SpecificTime(entry.ProductId, false);
    // The metadata is looked up again here, so the time can be absent even after CanHandle said
    // yes, or when CanHandle was not asked.
    if (!time) {
        entry.SubscriptionLastClaimedDate = now;
        return;
    }
    Runtime::DateTime stamp(now.Year(), now.Month(), now.Day(), time->Hour, time->Minute, 0, now.Kind());
    // The stamp must not lie in the future, so before today's time it moves back a day. With 06:00
    // set, a claim on 5 March at 05:30 is stamped 4 March 06:00, and one at 07:00 is stamped 5
    // March 06:00. At exactly 06:00 today's date stays; seconds can be ignored because the stamp's
    // are 0.
    if (now.Hour() < time->Hour || (now.Hour() == time->Hour && now.Minute() < time->Minute)) stamp = stamp.AddDays(-1);
    entry.SubscriptionLastClaimedDate = stamp;
}

}  // namespace Brask::Tezra::Shops::Gems::Subscription::Cooldown
