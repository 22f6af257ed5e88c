/*
 * Hands back an already completed task, so an awaiting caller simply carries on.
 */
#include "social/errors/DetailedErrorResponseHandler.h"

namespace Brask::Tezra::Social {

Runtime::Task<void> DetailedErrorResponseHandler::ShowErrorAsync(Online::DetailedErrorResponse, bool) {
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Social
