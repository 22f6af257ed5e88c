#pragma once
// The analytics report of the player's starting currency (the gems, as a starting-currency
// inventory change) and first core bird card (source: game start). The analytics subsystem
// implements it and puts it into the service locator.

namespace Brask::Tezra::Analytics {

class IStartingCurrencyReport {
public:
    virtual ~IStartingCurrencyReport() = default;
    virtual void SendStartingCurrencyEvent() = 0;
};

}  // namespace Brask::Tezra::Analytics
