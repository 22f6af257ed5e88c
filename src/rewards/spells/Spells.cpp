/*
 * Lists the configured spell identifiers lazily, derives HUD sprite names and places spell icons.
 * The repository copies the configuration at Get and walks that copy later, so a sequence already
 * handed out doesn't follow a later configuration change.
 */
#include "rewards/spells/Spells.h"

#include "engine/Debug.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "runtime/tasks/Generator.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Spells {

namespace {

// By value on purpose: the body runs while the sequence is being walked, after the call has
// returned, so a reference could outlive the lambda's copy.
Runtime::Generator<std::string> Identifiers(Rewards::SpellsConfiguration configuration) {
    for (const Rewards::SpellConfiguration& spell : configuration.Spells) {
        std::string identifier = spell.Identifier;
        co_yield identifier;
    }
}

}  // namespace

Commons::Repositories::Collections::CollectionSequence<std::string> SpellIdRepository::Get() {
    Rewards::SpellsConfiguration configuration = m_provider->GetConfiguration();
    // The lambda owns its copy, so the sequence needs neither this repository nor the provider.
    return Commons::Repositories::Collections::CollectionSequence<std::string>::Lazy(
        [configuration] { return Identifiers(configuration); });
}

}  // namespace Brask::Tezra::Spells

namespace Brask::Tezra::Spells::UI {

std::string SpellHUDSpriteNameProvider::GetHUDSpriteName(const std::string& spellId) {
    return "hud_" + Runtime::ToLowerInvariant(spellId);
}

void SpellIconFactory::Create(const std::string& spellIdentifier, Engine::Transform* parent) {
    const std::string path = "SpellIcon_" + spellIdentifier;
    auto icon = m_assetLoader->Load<Rewards::UI::GameObjectTemplateAsset>(path);
    if (!icon) {
        Engine::Debug::LogError("No spell icon template at " + path);
        return;
    }
    icon->Instantiate(parent);
}

}  // namespace Brask::Tezra::Spells::UI
