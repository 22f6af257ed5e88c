#pragma once
// The main menu's buttons hide (or come back) around a map cut-scene or a tutorial, animated or at
// once. Owned by the saga map subsystem (its map events include this); declared here because the
// gacha tutorial sends it too.

namespace Brask::Tezra::Saga {

struct GUIAnimateOutMainMenuButtonsEventArgs {
    bool Hidden = false;
    bool Animate = false;
};

}  // namespace Brask::Tezra::Saga
