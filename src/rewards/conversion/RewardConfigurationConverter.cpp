/*
 * Turns a reward type, a quantity and a list of raw strings into a keyed RewardData configuration.
 * Convert gets the data converter for the type from the factory, lets it check the strings, and
 * only then writes the type and amount, the type-specific entries and, for some types, the event
 * exclusion. The data converters read the strings by position, and several index them without a
 * size check of their own, so IsValidData must have passed before AddConvertedDataToConfiguration
 * is called. A failed check yields no configuration at all rather than a partial one.
 */
#include "rewards/conversion/RewardConfigurationConverter.h"

#include "bootstrap/commons/logging/KXDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/core/FeatherProviderMode.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Rewards {

using GameServer::Common::Models::Rewards::RewardType;
using Logger = std::shared_ptr<Commons::Logging::IDebugLogger>;

namespace {

// Parses with the invariant culture, so "1.5" uses a dot as the decimal separator whatever the
// locale of the device.
bool TryReadFloat(const std::string& text, float& value) {
    return Runtime::TryParseFloat(text, Runtime::CultureInfo::InvariantCulture(), Runtime::NumberStyles::Float, value);
}

// Compares the trimmed text without regard to case, so "True" reads as true. Other texts, such as
// "1" or "yes", return false and leave value untouched, which lets the caller tell an unreadable
// flag from a false one.
bool TryReadBool(const std::string& text, bool& value) {
    const std::string_view trimmed = Runtime::Trim(text);
    if (Runtime::EqualsOrdinalIgnoreCase(trimmed, "true")) {
        value = true;
        return true;
    }
    if (Runtime::EqualsOrdinalIgnoreCase(trimmed, "false")) {
        value = false;
        return true;
    }
    return false;
}

// The converters that check a count range and then write from the texts.
class CountedDataConverter : public IRewardDataConverter {
public:
    // Both bounds are inclusive. The type is kept only so that the validator can name it in its
    // log message.
    CountedDataConverter(RewardType type, int32_t min, int32_t max, Logger logger)
        : m_type(type), m_min(min), m_max(max), m_validator(std::move(logger)) {}

    // Checks the number of entries, not their content; a subclass that needs a particular format
    // has to override this and add its own test.
    bool IsValidData(const RawRewardData& rawRewardData) override {
        return m_validator.Validate(m_type, rawRewardData, m_min, m_max);
    }

private:
    RewardType m_type;
    int32_t m_min;
    int32_t m_max;
    RewardDataCountValidator m_validator;
};

// Serves the reward types that carry no extra data: whatever strings arrive are accepted and
// ignored, so the configuration gets no type-specific entries.
class EmptyRewardDataConverter final : public IRewardDataConverter {
public:
    bool IsValidData(const RawRewardData&) override { return true; }
    void AddConvertedDataToConfiguration(const RawRewardData&, RewardData&) override {}
};

// Resolves the single optional string in a fixed order: first as a provider mode name, then as a
// bird that may be used, and otherwise by falling back to a bird chosen here. Exactly one of the
// two keys, FeatherProviderMode or the identifier, is therefore written on each call.
class FeatherRewardDataConverter final : public CountedDataConverter {
public:
    FeatherRewardDataConverter(Logger logger, std::shared_ptr<Player::IPlayerBirdQueries> playerController,
                               std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                               std::shared_ptr<Events::IEventController> eventController)
        : CountedDataConverter(RewardType::Feathers, 0, 1, std::move(logger)),
          m_playerController(std::move(playerController)),
          m_unlockedBirds(std::move(unlockedBirds)),
          m_eventController(std::move(eventController)) {}

    void AddConvertedDataToConfiguration(const RawRewardData& raw, RewardData& configuration) override {
        if (!raw.empty()) {
            const std::string& bird = raw[0];
            FeatherProviderMode mode{};
            // The mode test comes first, so a string equal to a mode name is never looked up as a
            // bird. The text itself is stored, not the enum value.
            if (IsModeName(bird, mode)) {
                configuration.insert_or_assign("FeatherProviderMode", Box(bird));
                return;
            }
            // A bird named by the running feather meter event counts even when the player has not
            // unlocked it. Without an unlocked-birds service, only the event can make a named bird
            // acceptable.
            if (HasFeatherMeterEventFor(bird) || (m_unlockedBirds && m_unlockedBirds->UnlockedBird(bird))) {
                configuration.insert_or_assign(RewardDataKeys::Identifier, Box(bird));
                return;
            }
        }
        // Reached for empty data and for a bird that passed neither test, so a requested but
        // locked bird is silently replaced by the lowest bird in the deck. The fixed identifier is
        // used only when there is no player controller.
        configuration.insert_or_assign(
            RewardDataKeys::Identifier,
            Box(m_playerController ? m_playerController->GetBirdIdentifierOfLowestBirdInDeck()
                                   : std::string("DarEzid")));
    }

private:
    // Matches the enum names exactly, including case; a name in different case is then treated as
    // a bird identifier.
    static bool IsModeName(const std::string& text, FeatherProviderMode& mode) {
        for (FeatherProviderMode candidate : Runtime::EnumValues<FeatherProviderMode>()) {
            if (Runtime::EnumToString(candidate) == text) {
                mode = candidate;
                return true;
            }
        }
        return false;
    }

    bool HasFeatherMeterEventFor(const std::string& bird) {
        if (!m_eventController) return false;
        using MeterConfiguration = GameServer::Common::Models::Events::GamePlayFeatherMeterEventConfiguration;
        // Only the first running event of this kind is compared. No controller, no such event or
        // no readable configuration all count as no match.
        const auto events = m_eventController->GetRunningEvents<MeterConfiguration>();
        if (events.empty()) return false;
        std::shared_ptr<MeterConfiguration> configuration;
        if (!events.front()->TryGetConfiguration(*events.front(), configuration)) return false;
        return configuration->BirdIdentifier == bird;
    }

    std::shared_ptr<Player::IPlayerBirdQueries> m_playerController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<Events::IEventController> m_eventController;
};

// Shared by three costume reward types. For example, {"a", "b", "c"} gives a nested CostumePartId
// entry with SetId "a" and BirdId "b", plus a top-level Tier of "c"; with two strings Tier is left
// out.
class CostumeRewardDataConverter final : public CountedDataConverter {
public:
    CostumeRewardDataConverter(RewardType type, Logger logger) : CountedDataConverter(type, 2, 3, std::move(logger)) {}

    void AddConvertedDataToConfiguration(const RawRewardData& raw, RewardData& configuration) override {
        RewardData part;
        // The minimum of two entries enforced by IsValidData is what makes raw[0] and raw[1]
        // readable here.
        part.insert_or_assign("SetId", Box(raw[0]));
        part.insert_or_assign("BirdId", Box(raw[1]));
        configuration.insert_or_assign(RewardDataKeys::CostumePartId, Box(std::move(part)));
        if (raw.size() > 2) configuration.insert_or_assign("Tier", Box(raw[2]));
    }
};

// Writes "Identifier" = d0 (when there is one).
class IdentifierRewardDataConverter : public CountedDataConverter {
public:
    IdentifierRewardDataConverter(RewardType type, int32_t min, int32_t max, Logger logger)
        : CountedDataConverter(type, min, max, std::move(logger)) {}

    void AddConvertedDataToConfiguration(const RawRewardData& raw, RewardData& configuration) override {
        if (!raw.empty()) configuration.insert_or_assign(RewardDataKeys::Identifier, Box(raw[0]));
    }
};

// The identifier is mandatory here: with a minimum of one, empty data fails validation and the
// base class's empty check never applies.
class SpellRewardDataConverter final : public IdentifierRewardDataConverter {
public:
    explicit SpellRewardDataConverter(Logger logger)
        : IdentifierRewardDataConverter(RewardType::Spell, 1, 1, std::move(logger)) {}
};

// The identifier is optional: empty data is valid and simply leaves the key out of the
// configuration.
class AvatarRewardDataConverter final : public IdentifierRewardDataConverter {
public:
    explicit AvatarRewardDataConverter(Logger logger)
        : IdentifierRewardDataConverter(RewardType::Avatar, 0, 1, std::move(logger)) {}
};

// Both strings are optional and positional, so the flag can only be given after an identifier.
class JackpotRewardDataConverter final : public CountedDataConverter {
public:
    explicit JackpotRewardDataConverter(Logger logger)
        : CountedDataConverter(RewardType::Jackpot, 0, 2, std::move(logger)) {}

    void AddConvertedDataToConfiguration(const RawRewardData& raw, RewardData& configuration) override {
        if (!raw.empty()) configuration.insert_or_assign(RewardDataKeys::Identifier, Box(raw[0]));
        bool swap = false;
        // An unreadable flag does not reject the reward; the key is left out. So {"x", "maybe"}
        // yields only the identifier, while {"x", "false"} also stores an explicit false.
        if (raw.size() > 1 && TryReadBool(raw[1], swap))
            configuration.insert_or_assign("SwapAllFeathersToRainbow", Box(swap));
    }
};

// Stores the optional string whole under ClaimIds, without splitting it, even though the key is
// plural.
class FoodRewardDataConverter final : public CountedDataConverter {
public:
    explicit FoodRewardDataConverter(Logger logger) : CountedDataConverter(RewardType::Food, 0, 1, std::move(logger)) {}

    void AddConvertedDataToConfiguration(const RawRewardData& raw, RewardData& configuration) override {
        if (!raw.empty()) configuration.insert_or_assign(RewardDataKeys::ClaimIds, Box(raw[0]));
    }
};

class FeatherFrenzyEventRewardDataConverter final : public CountedDataConverter {
public:
    explicit FeatherFrenzyEventRewardDataConverter(Logger logger)
        : CountedDataConverter(RewardType::FeatherFrenzyEvent, 1, 1, std::move(logger)) {}

    // Stricter than the base check, which tolerates surplus entries: {"2", "3"} is logged there
    // and then refused by the size test. The trial parse also keeps unreadable text from reaching
    // the write step.
    bool IsValidData(const RawRewardData& raw) override {
        float multiplier = 0.0f;
        return CountedDataConverter::IsValidData(raw) && raw.size() == 1 && TryReadFloat(raw[0], multiplier);
    }
    void AddConvertedDataToConfiguration(const RawRewardData& raw, RewardData& configuration) override {
        float multiplier = 0.0f;
        // The result can be ignored because IsValidData has already parsed this same string
        // successfully; skipping that check would store 0 for bad text.
        TryReadFloat(raw[0], multiplier);
        configuration.insert_or_assign("TemporaryMultiplier", Box(multiplier));
    }
};

// The source comes first and is required, and the identifier is the optional second string, unlike
// the converters that read the identifier from the first position.
class ExtraCardRewardDataConverter final : public CountedDataConverter {
public:
    explicit ExtraCardRewardDataConverter(Logger logger)
        : CountedDataConverter(RewardType::ExtraCard, 1, 2, std::move(logger)) {}

    void AddConvertedDataToConfiguration(const RawRewardData& raw, RewardData& configuration) override {
        configuration.insert_or_assign("Source", Box(raw[0]));
        if (raw.size() > 1) configuration.insert_or_assign(RewardDataKeys::Identifier, Box(raw[1]));
    }
};

// Needs the event id: a reward without data is refused rather than read past
// its end.
class PersonalEventAccessDataConveter final : public IRewardDataConverter {
public:
    // No count validator is involved, so extra strings are accepted without a log entry and
    // ignored.
    bool IsValidData(const RawRewardData& raw) override { return !raw.empty(); }
    void AddConvertedDataToConfiguration(const RawRewardData& raw, RewardData& configuration) override {
        configuration.insert_or_assign("EventId", Box(raw[0]));
    }
};

class RewardTypeAndAmountConverter final : public IRewardTypeAndAmountConverter {
public:
    void AddToConfiguration(RewardType rewardType, int32_t amount, RewardData& configuration) override {
        // The type is stored as its enum name, not its number, so renaming an enumerator changes
        // the produced data.
        configuration.insert_or_assign(RewardDataKeys::RewardType, Box(Runtime::EnumToString(rewardType)));
        configuration.insert_or_assign(RewardDataKeys::Amount, Box(amount));
    }
};

// Callers have to ask IsCompatibleWithRewardType first, because AddExcludeEventToConfiguration
// does not know the reward type and writes unconditionally.
class ExcludeEventConfigurationConverter final : public IExcludeEventConfigurationConverter {
public:
    bool IsCompatibleWithRewardType(RewardType rewardType) override {
        return rewardType == RewardType::Feathers || rewardType == RewardType::BlackPearl ||
               rewardType == RewardType::RainbowFeathers;
    }
    void AddExcludeEventToConfiguration(const Events::ExcludeEventConfiguration& exclusion,
                                        RewardData& configuration) override {
        configuration.insert_or_assign(RewardDataKeys::ExcludeEvents, Box(exclusion.ToDictionary()));
    }
};

}  // namespace

// Treats the two bounds differently: too few entries fail, too many are only logged. With a range
// of 2 to 3, one entry returns false, two or three return true, and four return true after an
// error entry. A negative minimum or a maximum below the minimum throws instead of returning a
// result.
bool RewardDataCountValidator::Validate(RewardType rewardType, const RawRewardData& rawRewardData, int32_t min,
                                        int32_t max) {
    if (min < 0 || max < min)
        throw Runtime::ArgumentException(Runtime::Format("Invalid min-max passed as argument: {0} {1}", min, max));
    // Widened to a signed 64-bit value so that the comparisons with the signed bounds do not mix
    // signed and unsigned types.
    const auto count = static_cast<int64_t>(rawRewardData.size());
    if (count < min) return false;
    if (count <= max) return true;
    if (m_logger)
        m_logger->LogError(Runtime::Format("Suggested {0}.Count for {1} is {2}, but found {3}", "rawRewardData",
                                           Runtime::EnumToString(rewardType), max, count));
    return true;
}

RewardDataConverterFactory::RewardDataConverterFactory(std::shared_ptr<Player::IPlayerBirdQueries> playerController,
                                                       std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                                                       std::shared_ptr<Events::IEventController> eventController,
                                                       std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_playerController(std::move(playerController)),
      m_unlockedBirds(std::move(unlockedBirds)),
      m_eventController(std::move(eventController)),
      m_logger(std::move(logger)) {}

// Returns a new converter on each call and never null, so Convert can use the result without a
// check. A new reward type that carries data needs its own case here; otherwise it takes the
// default branch and its strings are dropped without a message.
std::unique_ptr<IRewardDataConverter> RewardDataConverterFactory::CreateDataConverterByType(RewardType rewardType) {
    switch (rewardType) {
        case RewardType::Feathers:
            return std::make_unique<FeatherRewardDataConverter>(m_logger, m_playerController, m_unlockedBirds,
                                                                m_eventController);
        case RewardType::Costume:
        case RewardType::DuplicateCostume:
        case RewardType::CostumeEvolution:
            // The actual type is passed on so that a count message names the right one of the
            // three.
            return std::make_unique<CostumeRewardDataConverter>(rewardType, m_logger);
        case RewardType::Spell:
            return std::make_unique<SpellRewardDataConverter>(m_logger);
        case RewardType::Avatar:
            return std::make_unique<AvatarRewardDataConverter>(m_logger);
        case RewardType::Jackpot:
            return std::make_unique<JackpotRewardDataConverter>(m_logger);
        case RewardType::Food:
            return std::make_unique<FoodRewardDataConverter>(m_logger);
        case RewardType::FeatherFrenzyEvent:
            return std::make_unique<FeatherFrenzyEventRewardDataConverter>(m_logger);
        case RewardType::ExtraCard:
            return std::make_unique<ExtraCardRewardDataConverter>(m_logger);
        case RewardType::PersonalEventAccess:
            return std::make_unique<PersonalEventAccessDataConveter>();
        default:
            return std::make_unique<EmptyRewardDataConverter>();
    }
}

std::unique_ptr<IRewardTypeAndAmountConverter> RewardDataConverterFactory::CreateTypeAndAmountConverter() {
    return std::make_unique<RewardTypeAndAmountConverter>();
}

std::unique_ptr<IExcludeEventConfigurationConverter> RewardDataConverterFactory::CreateExcludeEventConverter() {
    return std::make_unique<ExcludeEventConfigurationConverter>();
}

// Returns an empty optional when the strings do not fit the type. The quantity is copied as given,
// with no range check, so zero and negative amounts pass through.
std::optional<RewardData> RewardConfigurationConverter::Convert(RewardType rewardType, int32_t quantity,
                                                                const RawRewardData& rawRewardData,
                                                                const Events::ExcludeEventConfiguration& exclusion) {
    RewardData configuration;
    const auto dataConverter = m_factory->CreateDataConverterByType(rewardType);
    // Validation precedes every write because the converters rely on it for their indexing. The
    // log lists the joined strings, which also covers the too-few case that the count validator
    // rejects without logging.
    if (!dataConverter->IsValidData(rawRewardData)) {
        if (m_logger)
            m_logger->LogError(Runtime::Format("{0} contains invalid data for type {1}: {2}", "rawRewardData",
                                               Runtime::EnumToString(rewardType), Runtime::Join(",", rawRewardData)));
        return std::nullopt;
    }
    m_factory->CreateTypeAndAmountConverter()->AddToConfiguration(rewardType, quantity, configuration);
    dataConverter->AddConvertedDataToConfiguration(rawRewardData, configuration);
    const auto excludeConverter = m_factory->CreateExcludeEventConverter();
    // Both conditions must hold: a default exclusion leaves the key out even for a compatible
    // type, and an exclusion passed for an incompatible type is dropped without a log entry.
    if (excludeConverter->IsCompatibleWithRewardType(rewardType) && !exclusion.IsDefault())
        excludeConverter->AddExcludeEventToConfiguration(exclusion, configuration);
    return configuration;
}

std::optional<RewardData> RewardConfigurationConverter::ConvertAndExcludeEvents(RewardType rewardType, int32_t quantity,
                                                                                const RawRewardData& rawRewardData) {
    // The exclude-all value still goes through the type test in Convert, so it affects only
    // feathers, black pearls and rainbow feathers; other types convert as they would without it.
    return Convert(rewardType, quantity, rawRewardData, Events::ExcludeEventConfiguration::CreateExcludeAll());
}

// Looks the services up once, at this call, and hands them to the new converter's factory. Create
// should therefore run after they are registered: a missing bird or event service does not fail
// here but changes how feather rewards are resolved.
std::shared_ptr<IRewardConfigurationConverter> RewardConfigurationConverterFactory::Create() {
    std::shared_ptr<Commons::Logging::IDebugLogger> logger = ServiceLocator<Commons::Logging::IDebugLogger>::Service();
    if (!logger) logger = std::make_shared<Commons::Logging::KXDebugLogger>();
    auto factory = std::make_shared<RewardDataConverterFactory>(
        ServiceLocator<Player::IPlayerBirdQueries>::Service(), ServiceLocator<Player::IPlayerUnlockedBirds>::Service(),
        ServiceLocator<Events::IEventController>::Service(), logger);
    // The logger is moved only now, after the factory has taken its own copy, so both objects
    // share the same instance.
    return std::make_shared<RewardConfigurationConverter>(std::move(factory), std::move(logger));
}

}  // namespace Brask::Tezra::Rewards
