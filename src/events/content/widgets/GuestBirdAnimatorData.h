#pragma once
// A guest bird's animation override, authored with the event screens that show guest birds.

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class RuntimeAnimatorController;
}

namespace Brask::Tezra::Events::Content {

struct GuestBirdAnimatorData {
    std::string BirdIdentifier;
    std::shared_ptr<const Engine::RuntimeAnimatorController> OverrideController;
};

struct GuestBirdAnimatorExtensions {
    // The override of the first entry for the bird; null when none matches.
    static std::shared_ptr<const Engine::RuntimeAnimatorController> GetOverrideController(
        const std::vector<GuestBirdAnimatorData>& data, const std::string& birdId);
};

}  // namespace Brask::Tezra::Events::Content
