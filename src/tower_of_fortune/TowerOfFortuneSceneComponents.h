#pragma once
// Registers the tower's scene components by the names its layouts use.

namespace Brask::Tezra::RezidEdUrereru {

void RegisterTowerOfFortuneSceneComponents();

}  // namespace Brask::Tezra::RezidEdUrereru
