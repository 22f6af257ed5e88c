#pragma once
// The per-bird look of feather rewards: each bird's feather sprite and the
// colours of its feather-bonus cards, from the built-in asset
// "Rewards/FeathersConfiguration" (JSON: "m_featherSpriteConfigurations" of
// {"BirdId", "Sprite"} and "m_featherBonusConfigurations" of {"BirdId",
// "CardBackColor", "EffectColor0", "EffectColor1"}, colours as [r, g, b, a]).
// A bird without a record gets the records of "DarEzid", with an error line;
// when "DarEzid" has none either, a second error line and an empty answer.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/math/Color.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Rewards::UI {

struct FeatherSpriteConfiguration {
    std::string BirdId;
    // The sprite asset's name.
    std::string Sprite;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("Sprite", s.Sprite);
    }
};
TEZRA_JSON_RECORD(FeatherSpriteConfiguration);

struct FeatherBonusConfiguration {
    std::string BirdId;
    std::vector<float> CardBackColor;
    std::vector<float> EffectColor0;
    std::vector<float> EffectColor1;

    // [r, g, b, a] (a missing alpha is 1; fewer than three parts are black).
    static Engine::Color ToColor(const std::vector<float>& parts);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("CardBackColor", s.CardBackColor);
        v("EffectColor0", s.EffectColor0);
        v("EffectColor1", s.EffectColor1);
    }
};
TEZRA_JSON_RECORD(FeatherBonusConfiguration);

class IFeathersConfiguration {
public:
    virtual ~IFeathersConfiguration() = default;
    virtual const std::vector<FeatherSpriteConfiguration>& GetSpriteConfiguration() const = 0;
    virtual const std::vector<FeatherBonusConfiguration>& GetBonusColorConfiguration() const = 0;
};

// The asset; Create raises FormatException for text that is no such record.
class FeathersConfiguration final : public Brask::Frameworks::Assets::Asset, public IFeathersConfiguration {
public:
    FeathersConfiguration(std::string name, std::vector<uint8_t> bytes);
    static std::shared_ptr<FeathersConfiguration> Create(std::string name, std::vector<uint8_t> bytes);

    const std::vector<FeatherSpriteConfiguration>& GetSpriteConfiguration() const override {
        return m_featherSpriteConfigurations;
    }
    const std::vector<FeatherBonusConfiguration>& GetBonusColorConfiguration() const override {
        return m_featherBonusConfigurations;
    }

    std::vector<FeatherSpriteConfiguration> m_featherSpriteConfigurations;
    std::vector<FeatherBonusConfiguration> m_featherBonusConfigurations;
};

class IFeatherRewardSpriteProvider {
public:
    virtual ~IFeatherRewardSpriteProvider() = default;
    virtual std::string Get(const std::string& birdId) = 0;
};

class IFeatherBonusConfigurationProvider {
public:
    virtual ~IFeatherBonusConfigurationProvider() = default;
    virtual FeatherBonusConfiguration Get(const std::string& birdId) = 0;
};

class FeatherRewardSpriteProvider final : public IFeatherRewardSpriteProvider {
public:
    FeatherRewardSpriteProvider(std::shared_ptr<const IFeathersConfiguration> configuration,
                                std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : m_configuration(std::move(configuration)), m_logger(std::move(logger)) {}
    std::string Get(const std::string& birdId) override;

private:
    std::shared_ptr<const IFeathersConfiguration> m_configuration;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class FeatherBonusConfigurationProvider final : public IFeatherBonusConfigurationProvider {
public:
    FeatherBonusConfigurationProvider(std::shared_ptr<const IFeathersConfiguration> configuration,
                                      std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : m_configuration(std::move(configuration)), m_logger(std::move(logger)) {}
    FeatherBonusConfiguration Get(const std::string& birdId) override;

private:
    std::shared_ptr<const IFeathersConfiguration> m_configuration;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

class FeatherRewardSpriteProviderFactory {
public:
    static constexpr const char* CONFIGURATION_PATH = "Rewards/FeathersConfiguration";
    // The asset loader and logger of the service locator.
    static std::shared_ptr<IFeatherRewardSpriteProvider> Create();
};

class FeatherBonusConfigurationProviderFactory {
public:
    static constexpr const char* CONFIGURATION_PATH = "Rewards/FeathersConfiguration";
    explicit FeatherBonusConfigurationProviderFactory(
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader)
        : m_assetLoader(std::move(assetLoader)) {}
    std::shared_ptr<IFeatherBonusConfigurationProvider> Create();

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

}  // namespace Brask::Tezra::Rewards::UI
