#pragma once
// The one reset of the saga map's process-wide state (the pods' shared camera controller, the
// free-gacha flags, ...): game load and test fixtures call it, so nothing of an earlier map or
// game survives into the next. Main thread only.

namespace Brask::Tezra::Saga {

void ResetSagaMapSharedState();

}  // namespace Brask::Tezra::Saga
