#include "engine/ui/widgets/Interaction.h"

namespace Engine::Widgets {
namespace {

InteractionCheckerLookup::Lookup& InteractionSlot() {
    static InteractionCheckerLookup::Lookup lookup;
    return lookup;
}

}  // namespace

void InteractionCheckerLookup::Set(Lookup lookup) { InteractionSlot() = std::move(lookup); }

std::shared_ptr<const IInteractionChecker> InteractionCheckerLookup::Current() {
    const Lookup& lookup = InteractionSlot();
    return lookup ? lookup() : nullptr;
}

bool InteractionCheckerLookup::IsAllowed(const IUIInteractionLayer* layer) {
    if (layer == nullptr) return true;
    std::shared_ptr<const IInteractionChecker> checker = Current();
    return checker == nullptr || checker->IsInteractionAllowed(layer, nullptr);
}

}  // namespace Engine::Widgets
