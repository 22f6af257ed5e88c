#pragma once
// Registers the saga's scene components with the component registry by name.

namespace Brask::Tezra::Saga {

void RegisterSagaSceneComponents();

}  // namespace Brask::Tezra::Saga
