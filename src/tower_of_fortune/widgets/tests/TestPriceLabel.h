#pragma once
// A price label for the widget tests' templates, registered under the shipped label's name.

#include <cstdint>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "rewards/ports/store/GUIPriceLabel.h"

namespace Brask::Tezra::RezidEdUrereru::UI::Testing {

class TestPriceLabel final : public Shop::GUIPriceLabel {
public:
    void SetGemPrice(int32_t price, bool, bool) override { prices.push_back(price); }
    void SetFoodPrice(int32_t, bool, bool) override {}
    int32_t Last() const { return prices.empty() ? -1 : prices.back(); }
    std::vector<int32_t> prices;
};

inline void RegisterTestPriceLabel() { Engine::ComponentRegistry::Register<TestPriceLabel>("GUIPriceLabel"); }

}  // namespace Brask::Tezra::RezidEdUrereru::UI::Testing
