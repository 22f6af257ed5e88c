#pragma once
// What the run states send of the saga map (which will itself use the run): a saga
// level was started from the chapter screen. Declared here in the owner's namespace.

namespace Brask::Tezra::Saga {

struct StartLevelFromChapterEventArgs {};

}  // namespace Brask::Tezra::Saga
