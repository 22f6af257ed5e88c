#pragma once
// How a letter subscription's claim is stamped: with the claim time, or with the latest
// occurrence of a time of day set in the product's metadata ("CooldownMode" "AtSpecificTime" and
// "CooldownSpecificTime" "h:m"). The subscription controller measures the next daily reset
// against the stamp.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Enum.h"
#include "store/billing/SubscriptionController.h"

namespace Brask::Tezra::Configuration {
struct ProductMetaData;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Code::System::Payment {
class IProductMetadataProvider;
}

namespace Brask::Tezra::Shops::Gems::Subscription::Cooldown {

enum class SubscriptionCooldownMode : int32_t { AtPurchaseTime = 0, AtSpecificTime = 1 };
TEZRA_ENUM(SubscriptionCooldownMode, AtPurchaseTime, AtSpecificTime)

// A time of day; the text form is "{hour}:{minute}" without leading zeros.
struct SubscriptionCooldownTime {
    int32_t Hour = 0;
    int32_t Minute = 0;

    SubscriptionCooldownTime() = default;
    SubscriptionCooldownTime(int32_t hour, int32_t minute) : Hour(hour), Minute(minute) {}

    // The text up to the first ':' is the hour, the text after it up to the next ':' the minute,
    // each a 32-bit integer. FormatException (or OverflowException) when either is not one.
    static SubscriptionCooldownTime Parse(std::string_view time);
    // Parse, and the hour in 0..23 and the minute in 0..59; none otherwise. Never throws.
    static std::optional<SubscriptionCooldownTime> TryParseTimeOfDay(std::string_view time);
    std::string ToString() const;

    friend bool operator==(const SubscriptionCooldownTime&, const SubscriptionCooldownTime&) = default;
};

// The cooldown settings in a product's metadata.
struct CooldownSettingsExtensions {
    // "CooldownMode" by name or number; AtPurchaseTime when absent, or, with the error "Failed to
    // parse cooldown mode from product metadata <Id>", when it does not parse.
    static SubscriptionCooldownMode GetCooldownMode(const Configuration::ProductMetaData& metaData,
                                                    Commons::Logging::IDebugLogger* logger);
    static Configuration::ProductMetaData& SetCooldownMode(Configuration::ProductMetaData& metaData,
                                                           SubscriptionCooldownMode mode);
    // "CooldownSpecificTime" parsed (Parse's exceptions); 0:0 when absent.
    static SubscriptionCooldownTime GetCooldownSpecificTime(const Configuration::ProductMetaData& metaData);
    static Configuration::ProductMetaData& SetCooldownSpecificTime(Configuration::ProductMetaData& metaData,
                                                                   const SubscriptionCooldownTime& time);
};

// Stamps the claim with the server time now; handles every entry.
class DefaultCooldownHandler final : public ISubscriptionCooldownHandler {
public:
    explicit DefaultCooldownHandler(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    bool CanHandle(const Player::SubscriptionEntry& entry) override;
    void Handle(Player::SubscriptionEntry& entry) override;

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

// Stamps the claim with the latest occurrence of the product's specific time at or before now.
// Handles only a product whose metadata selects AtSpecificTime with a time of day that can be
// used; a time that cannot (not two integers around a colon, an hour outside 0..23, a minute
// outside 0..59) is logged as an error and left to the default handler, so a claim is always
// stamped once its reward was handed out.
class GemLetterCooldownHandler final : public ISubscriptionCooldownHandler {
public:
    // `logger` may be null.
    GemLetterCooldownHandler(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                             std::shared_ptr<::Code::System::Payment::IProductMetadataProvider> productMetadataProvider,
                             std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    bool CanHandle(const Player::SubscriptionEntry& entry) override;
    // An entry it cannot handle is stamped with now.
    void Handle(Player::SubscriptionEntry& entry) override;

private:
    std::optional<SubscriptionCooldownTime> SpecificTime(const std::string& productId, bool logErrors);

    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<::Code::System::Payment::IProductMetadataProvider> m_productMetadataProvider;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

}  // namespace Brask::Tezra::Shops::Gems::Subscription::Cooldown
