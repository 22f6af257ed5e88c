#pragma once
// Registers the shell's components that object templates name. Called once by the composition
// root's scene registration, before any template is read.

namespace Brask::Tezra::StartScreen {

void RegisterShellSceneComponents();

}  // namespace Brask::Tezra::StartScreen
