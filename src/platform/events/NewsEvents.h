#pragma once
// Messages of the news popup.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Platform {

// Where the news popup was opened from.
enum class NewsEntryPoint : int32_t {
    Unknown = 0,
    MainMenuButton = 1,
    PauseMenu = 2,
    MainMenuCrossPromo = 3,
    Options = 4,
    OutOfLives = 5,
    Suspend = 6,
};
TEZRA_ENUM(NewsEntryPoint, Unknown, MainMenuButton, PauseMenu, MainMenuCrossPromo, Options, OutOfLives, Suspend)

// The news popup showed its content.
struct NewsShownEventArgs {
    NewsEntryPoint EntryPoint = NewsEntryPoint::Unknown;
};

}  // namespace Brask::Tezra::Platform
