#pragma once
// Forward declarations of the level subsystem's chapter and level records, and the saga's names
// for them, for headers that only pass them on.

namespace Brask::Tezra::Level {
struct ChapterDefinition;
struct LevelDefinition;
}  // namespace Brask::Tezra::Level

namespace Brask::Tezra::Saga {
using ChapterDefinition = Level::ChapterDefinition;
using LevelDefinition = Level::LevelDefinition;
}  // namespace Brask::Tezra::Saga
