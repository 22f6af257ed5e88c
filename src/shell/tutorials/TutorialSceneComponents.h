#pragma once
// Registers the tutorial screen's widget components that object templates name. Called once by
// the composition root's scene registration, before any template is read.

namespace Brask::Tezra::StartScreen {

void RegisterTutorialSceneComponents();

}  // namespace Brask::Tezra::StartScreen
