#pragma once
// The factor on every saga level's energy entry cost. The container answers it with the saga map
// event hub (the product of the active map events' factors); FixedEnergyCostModifier, which always
// answers 1, is registered by nobody.
//
// Main thread only.

namespace Brask::Tezra::Saga {

class ISagaEnergyCostModifier {
public:
    virtual ~ISagaEnergyCostModifier() = default;
    virtual float GetCostModifier() = 0;
};

class FixedEnergyCostModifier final : public ISagaEnergyCostModifier {
public:
    float GetCostModifier() override { return 1.0f; }
};

}  // namespace Brask::Tezra::Saga
