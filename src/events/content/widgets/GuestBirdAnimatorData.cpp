/*
 * Scans the entries in authored order and compares identifiers exactly, so case matters.
 */
#include "events/content/widgets/GuestBirdAnimatorData.h"

#include <algorithm>

#include "engine/animation/RuntimeAnimatorController.h"

namespace Brask::Tezra::Events::Content {

std::shared_ptr<const Engine::RuntimeAnimatorController> GuestBirdAnimatorExtensions::GetOverrideController(
    const std::vector<GuestBirdAnimatorData>& data, const std::string& birdId) {
    auto found = std::find_if(data.begin(), data.end(),
                              [&](const GuestBirdAnimatorData& entry) { return entry.BirdIdentifier == birdId; });
    // A matching entry without a controller also gives null, so null does not prove that the bird
    // has no entry.
    return found != data.end() ? found->OverrideController : nullptr;
}

}  // namespace Brask::Tezra::Events::Content
