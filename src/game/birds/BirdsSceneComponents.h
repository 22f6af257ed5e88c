#pragma once
// Registers the scene components of the birds and the slingshot under the names object
// templates use. Called once at start-up, before the first template is built.

namespace Brask::Tezra::Gameplay {

void RegisterBirdsSceneComponents();

}  // namespace Brask::Tezra::Gameplay
