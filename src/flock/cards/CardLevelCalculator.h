#pragma once
// The level a token total reaches with no maximum level, from the cards configuration read at every
// call: the level below the first row that asks more tokens, and past the table's last row one
// level per TokensAfterLastLevelDescription.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/flock/config/CardsConfiguration.h"

namespace Brask::Tezra::Cards {

class ICardLevelCalculator {
public:
    virtual ~ICardLevelCalculator() = default;
    virtual int32_t Calculate(int32_t totalTokens) = 0;
};

class CardLevelCalculator final : public ICardLevelCalculator {
public:
    using CardsConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::CardsConfiguration>;
    using Interfaces = std::tuple<ICardLevelCalculator>;
    using Dependencies = std::tuple<std::shared_ptr<CardsConfigurationProvider>>;

    // The tokens per level past the table when the configuration's are 0 or less.
    static constexpr int32_t kFallbackTokensAfterLastLevel = 50000;

    explicit CardLevelCalculator(std::shared_ptr<CardsConfigurationProvider> cardsConfigurationProvider);

    // 0 for a negative total, 1 for 0 up to the second row's tokens. An empty table gives 1. A
    // configuration with no tokens per level past the table logs an error and uses the fallback.
    int32_t Calculate(int32_t totalTokens) override;

private:
    std::shared_ptr<CardsConfigurationProvider> m_cardsConfigurationProvider;
};

}  // namespace Brask::Tezra::Cards
