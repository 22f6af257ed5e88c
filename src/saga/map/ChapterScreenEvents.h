#pragma once
// Messages of the chapter screen on the event bus, heard by the chapter audio. The start of a level
// from the chapter screen (StartLevelFromChapterEventArgs) is declared with the run states, which
// send it too.

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "game/ports/saga/ChapterEvents.h"

namespace Brask::Tezra::Saga {

// A return-to-player button was pressed.
struct ReturnToPlayerEventArgs {};

// The avatar's level-transport bounce starts; carries the avatar's scene object.
class ChapterStartBouncingEventArgs final : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

}  // namespace Brask::Tezra::Saga
