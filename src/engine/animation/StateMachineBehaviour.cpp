/*
 * Maps type names to factory functions for state behaviours; registering a name again replaces its
 * factory.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <unordered_map>

namespace Engine {

namespace {

std::unordered_map<std::string, StateMachineBehaviour::Factory>& Factories() {
    // Built on the first call, so types registered during static initialisation elsewhere find the
    // table ready.
    static std::unordered_map<std::string, StateMachineBehaviour::Factory> factories;
    return factories;
}

}  // namespace

void StateMachineBehaviour::RegisterFactory(std::string typeName, Factory factory) {
    Factories()[std::move(typeName)] = factory;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& typeName) {
    auto found = Factories().find(typeName);
    if (found == Factories().end() || found->second == nullptr) return nullptr;
    return found->second();
}

}  // namespace Engine
