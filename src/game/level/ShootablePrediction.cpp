#include "game/level/ShootablePrediction.h"

#include <utility>

namespace Brask::Tezra::Run {
namespace {

ShootablePredictionFactory& Factory() {
    static ShootablePredictionFactory factory;
    return factory;
}

}  // namespace

void SetShootablePredictionFactory(ShootablePredictionFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IShootablePrediction> CreateShootablePrediction() { return Factory() ? Factory()() : nullptr; }

}  // namespace Brask::Tezra::Run
