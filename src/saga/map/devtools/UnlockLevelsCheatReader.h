#pragma once
// Reads the developer switch that opens every level: the device preference "UnlockLevelsCheat"
// (integer, default 0) at 1 or more. Built only into development builds (TEZRA_DEV_TOOLS) and the
// tests.

namespace Brask::Tezra::Saga::DevTools {

inline constexpr const char* UnlockLevelsCheatKey = "UnlockLevelsCheat";

bool ReadUnlockLevelsCheat();

}  // namespace Brask::Tezra::Saga::DevTools
