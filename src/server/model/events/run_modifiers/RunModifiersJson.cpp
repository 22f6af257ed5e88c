// JSON mapping of the run-modifier records.

#include "runtime/json/JsonRecord.h"
#include "server/model/events/run_modifiers/RunModifier.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers {

// Matches the TEZRA_JSON_RECORD lines of the header. TypedRunModifier has no line because its JSON
// functions forward to those of RunModifier.
TEZRA_JSON_RECORD_IMPL(RunModifier)
TEZRA_JSON_RECORD_IMPL(DisableDestructometerModifierConfiguration)
TEZRA_JSON_RECORD_IMPL(CardListModifierConfiguration)

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers
