/*
 * Turns the JSON asset of per-bird feather looks into two record lists and answers lookups by bird
 * id from them. The factories load the asset and hand it, with the logger, to a provider; a
 * provider call picks one list through RecordsOf and searches it through Lookup, which logs misses
 * and falls back to one fixed bird. A null loader or asset does not stop a provider from being
 * made: its lookups then end in empty answers.
 */
#include "rewards/ui/FeathersConfiguration.h"

#include "commons/system/ServiceLocator.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Rewards::UI {

TEZRA_JSON_RECORD_IMPL(FeatherSpriteConfiguration)
TEZRA_JSON_RECORD_IMPL(FeatherBonusConfiguration)

// The stored form of the asset.
struct FeathersConfigurationRecord {
    std::vector<FeatherSpriteConfiguration> m_featherSpriteConfigurations;
    std::vector<FeatherBonusConfiguration> m_featherBonusConfigurations;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_featherSpriteConfigurations", s.m_featherSpriteConfigurations);
        v("m_featherBonusConfigurations", s.m_featherBonusConfigurations);
    }
};
TEZRA_JSON_RECORD(FeathersConfigurationRecord);
TEZRA_JSON_RECORD_IMPL(FeathersConfigurationRecord)

namespace {

constexpr const char* kFallbackBird = "DarEzid";

// Linear search by exact, case-sensitive id; with duplicate ids the first record wins. The result
// points into `records`, so it is valid only while that list lives unchanged.
template <class T>
const T* Find(const std::vector<T>& records, const std::string& birdId) {
    for (const T& record : records)
        if (record.BirdId == birdId) return &record;
    return nullptr;
}

// The record of the bird, else of the fallback bird, logging each miss.
template <class T, class Message>
const T* Lookup(const std::vector<T>& records, const std::string& birdId, Commons::Logging::IDebugLogger* logger,
                Message message) {
    if (const T* found = Find(records, birdId)) return found;
    if (logger) logger->LogError(message(birdId));
    // The fallback bird has just been searched for, so a request for it ends here with one error
    // line instead of two identical ones.
    if (birdId == kFallbackBird) return nullptr;
    if (const T* fallback = Find(records, kFallbackBird)) return fallback;
    if (logger) logger->LogError(message(kFallbackBird));
    return nullptr;
}

// A missing asset reads as empty lists, so every lookup logs its miss.
template <class T, class Lists>
const std::vector<T>& RecordsOf(const std::shared_ptr<const IFeathersConfiguration>& configuration, Lists lists) {
    static const std::vector<T> none;
    // Both branches are lvalues of the same type, so the list is returned by reference and not
    // copied; `none` is static so that its reference outlives the call too. `lists` has to return
    // a reference for this to hold, hence the explicit return types of the lambdas below.
    return configuration ? lists(*configuration) : none;
}

std::shared_ptr<FeathersConfiguration> Load(Brask::Frameworks::Assets::IAssetLoader* loader, const char* path) {
    return loader ? loader->Load<FeathersConfiguration>(path) : nullptr;
}

}  // namespace

Engine::Color FeatherBonusConfiguration::ToColor(const std::vector<float>& parts) {
    // {0.2, 0.4} gives opaque black, {0.2, 0.4, 0.6} gets alpha 1, and parts after the fourth are
    // ignored.
    if (parts.size() < 3) return Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    return Engine::Color(parts[0], parts[1], parts[2], parts.size() > 3 ? parts[3] : 1.0f);
}

FeathersConfiguration::FeathersConfiguration(std::string name, std::vector<uint8_t> bytes)
    : Asset(std::move(name), std::move(bytes)) {
    // `bytes` has been moved into the base by now, so the text is read back through Bytes(). Its
    // length is passed explicitly because the buffer need not end in a null character.
    const auto& data = Bytes();
    auto record = Runtime::Json::Deserialize<FeathersConfigurationRecord>(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    m_featherSpriteConfigurations = std::move(record.m_featherSpriteConfigurations);
    m_featherBonusConfigurations = std::move(record.m_featherBonusConfigurations);
}

std::shared_ptr<FeathersConfiguration> FeathersConfiguration::Create(std::string name, std::vector<uint8_t> bytes) {
    return std::make_shared<FeathersConfiguration>(std::move(name), std::move(bytes));
}

std::string FeatherRewardSpriteProvider::Get(const std::string& birdId) {
    const FeatherSpriteConfiguration* found = Lookup(
        RecordsOf<FeatherSpriteConfiguration>(
            m_configuration, [](const IFeathersConfiguration& c) -> const auto& { return c.GetSpriteConfiguration(); }),
        birdId, m_logger.get(), [](const std::string& id) { return "No sprite was found for " + id + " feathers"; });
    return found ? found->Sprite : std::string();
}

FeatherBonusConfiguration FeatherBonusConfigurationProvider::Get(const std::string& birdId) {
    const FeatherBonusConfiguration* found =
        Lookup(RecordsOf<FeatherBonusConfiguration>(
                   m_configuration,
                   [](const IFeathersConfiguration& c) -> const auto& { return c.GetBonusColorConfiguration(); }),
               birdId, m_logger.get(),
               [](const std::string& id) { return "No feather bonus configuration was found for " + id; });
    // The answer is a copy, so it stays valid without the asset. An empty answer has empty colour
    // lists, which ToColor turns into opaque black.
    return found ? *found : FeatherBonusConfiguration();
}

std::shared_ptr<IFeatherRewardSpriteProvider> FeatherRewardSpriteProviderFactory::Create() {
    auto loader = ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service();
    return std::make_shared<FeatherRewardSpriteProvider>(Load(loader.get(), CONFIGURATION_PATH),
                                                         ::ServiceLocator<Commons::Logging::IDebugLogger>::Service());
}

std::shared_ptr<IFeatherBonusConfigurationProvider> FeatherBonusConfigurationProviderFactory::Create() {
    return std::make_shared<FeatherBonusConfigurationProvider>(
        Load(m_assetLoader.get(), CONFIGURATION_PATH), ::ServiceLocator<Commons::Logging::IDebugLogger>::Service());
}

}  // namespace Brask::Tezra::Rewards::UI
