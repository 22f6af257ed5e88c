/*
 * Resolves a modifier's kind to the configuration class that reads its data. A constant table is
 * built on first use, and type queries and the templated checks in the header go through it.
 * Lookup demands exactly one binding per kind, so a table mistake surfaces as an exception at
 * lookup, not while the table is built.
 */
#include "server/model/events/run_modifiers/RunModifier.h"

#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers {

// The destructor is pure virtual yet still needs a body, because the destructor of each derived
// configuration calls it.
IRunModifierConfiguration::~IRunModifierConfiguration() = default;

CardListModifierConfiguration CardListModifierConfiguration::FromCardList(std::string_view cards) {
    CardListModifierConfiguration configuration;
    configuration.Cards = Runtime::Split(cards, ',');
    return configuration;
}

const RunModifierConfigurationRegistry& RunModifierConfigurationRegistry::Default() {
    // A function-local static is initialised once even when several threads arrive together. It is
    // const afterwards, so references into it stay valid.
    static const RunModifierConfigurationRegistry registry = [] {
        RunModifierConfigurationRegistry table;
        table.Add<DisableDestructometerModifierConfiguration>({RunModifierType::DisableDestructoMeter});
        table.Add<CardListModifierConfiguration>({RunModifierType::OverrideCards, RunModifierType::OrderCards,
                                                  RunModifierType::AllowCards, RunModifierType::DisallowCards});
        return table;
    }();
    return registry;
}

const RunModifierConfigurationRegistry::Class& RunModifierConfigurationRegistry::Get(RunModifierType type) const {
    // All matches are gathered instead of stopping at the first, so that a double binding is
    // noticed. One class listing a kind twice also yields two matches and ends in the second
    // exception, with its name printed twice.
    std::vector<const Class*> bound;
    for (const Class& entry : m_classes) {
        for (RunModifierType kind : entry.Kinds) {
            if (kind == type) bound.push_back(&entry);
        }
    }
    if (bound.size() == 1) return *bound.front();
    if (bound.empty()) {
        throw Runtime::InvalidOperationException(
            "Failed to get RunModifierConfiguration type from Run Modifier type '" + ToString(type) +
            "'. Make sure the corresponding RunModifierConfiguration class has the RunModifierType attribute set.");
    }
    std::vector<std::string> names;
    for (const Class* entry : bound) names.push_back(TypeNames::FullName(*entry->Type));
    throw Runtime::InvalidOperationException(
        "RunModifierType Attribute should only be used with one class," +
        Runtime::Format("Attribute with Type {0} has been used for multiple classes ", type) +
        Runtime::Join(", ", names) + ".");
}

const std::type_info& RunModifier::GetRunModifierType(RunModifierType type) {
    return *RunModifierConfigurationRegistry::Default().Get(type).Type;
}

std::vector<const std::type_info*> RunModifier::GetRunModifierTypes() {
    std::vector<const std::type_info*> types;
    // Gives one type per class, not per kind: the built-in table has five kinds but yields two
    // types, in the order added.
    for (const auto& entry : RunModifierConfigurationRegistry::Default().Classes()) types.push_back(entry.Type);
    return types;
}

// Kept out of the ToRunModifier template, which calls it before copying anything into the typed
// modifier.
void RunModifier::FailCast(const std::type_info& target) const {
    throw Runtime::InvalidCastException("Modifier with RunModifierType " + ToString(Type) +
                                        " can not be converted to RunModifier<" + TypeNames::SimpleName(target) + ">");
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers
