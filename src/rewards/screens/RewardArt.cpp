/*
 * Builds the scene objects that show a reward, using template paths composed from art id, size and
 * container type. The container template is loaded by path, given as an asset or copied from an
 * existing container, and each of these routes ends in InitContainer, which makes the art, joins
 * it to the container and then runs the container's setters. Failures travel up as exceptions; the
 * IRewardArt overloads turn an InvalidOperationException into a null result, while the other
 * overloads let it through. The loader and the container services are the only state, and calls
 * share nothing else.
 */
#include "rewards/screens/RewardArt.h"

#include <unordered_map>

#include "engine/Debug.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "rewards/ui/RewardDisplay.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::Screens {

using RewardModels::RewardType;

namespace {

// The small art of each spell.
const std::unordered_map<std::string, std::string>& SpellArtIds() {
    // Built on the first call and kept for the rest of the run. Keys are spell identifiers and
    // must match exactly, case included; values are art ids, not full paths.
    static const std::unordered_map<std::string, std::string> m_spellArtIds = {
        {"Blizzard", "BlizzardSpell"},     {"Chili", "ChiliSpell"},         {"MagicDuck", "MagicDuckSpell"},
        {"AquilorCaller", "AquilorSpell"}, {"PigInflater", "InflateSpell"},
    };
    return m_spellArtIds;
}

}  // namespace

std::string RewardArt::GetRewardAssetPath(const IReward& reward, Rewards::Size size) {
    std::string artId = reward.RewardArtId();
    // Only type Spell at size Small goes through the table; InfiniteSpell and the other sizes keep
    // the reward's own art id. A small "PigInflater" gets the art id "InflateSpell" and so the
    // path "RewardArt/RewardArt_InflateSpell_Small".
    if (reward.RewardType() == RewardType::Spell && size == Rewards::Size::Small) {
        const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(&reward);
        const std::string spell = identified ? identified->Identifier() : std::string();
        const auto found = SpellArtIds().find(spell);
        if (found == SpellArtIds().end())
            throw Runtime::KeyNotFoundException("The given key '" + spell + "' was not present in the dictionary.");
        artId = found->second;
    }
    return Runtime::Format("RewardArt/RewardArt_{0}_{1}", artId, Runtime::EnumToString(size));
}

std::string RewardArt::GetRewardContainerPath(Rewards::Size size, RewardContainerType containerType) {
    // Size and type are joined without a separator, unlike in the art path: Small with Custom
    // gives "RewardArt/RewardContainerSmallCustom". Renaming an enumerator of either type
    // therefore changes which asset is looked for.
    return "RewardArt/RewardContainer" + Runtime::EnumToString(size) + Runtime::EnumToString(containerType);
}

std::shared_ptr<UI::GameObjectTemplateAsset> RewardArt::GetRewardArtTemplate(const IReward& reward,
                                                                             Rewards::Size size) {
    const std::string path = GetRewardAssetPath(reward, size);
    // A null loader is treated like a missing asset, so both end in the exception below.
    auto asset = m_assetLoader ? m_assetLoader->Load<UI::GameObjectTemplateAsset>(path) : nullptr;
    if (!asset) {
        throw Runtime::InvalidOperationException(
            Runtime::Format("Couldn't find reward art for reward type {0}. Asset path was {1}",
                            Runtime::EnumToString(reward.RewardType()), path));
    }
    return asset;
}

std::shared_ptr<UI::GameObjectTemplateAsset> RewardArt::GetRewardContainerTemplate(Rewards::Size size,
                                                                                   RewardContainerType containerType) {
    const std::string path = GetRewardContainerPath(size, containerType);
    auto asset = m_assetLoader ? m_assetLoader->Load<UI::GameObjectTemplateAsset>(path) : nullptr;
    if (!asset) throw Runtime::InvalidOperationException("Couldn't find the reward container " + path);
    return asset;
}

Engine::GameObject* RewardArt::CreateRewardArt(const RewardPtr& reward, Rewards::Size size, int32_t renderQueue,
                                               const RewardDisplayContext& context) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    // Loaded before anything is instantiated, so a missing template throws with no art object made
    // yet.
    std::shared_ptr<UI::GameObjectTemplateAsset> art = GetRewardArtTemplate(*reward, size);
    Engine::GameObject* made = art->Instantiate();
    // The setters run before the art is returned, so InitContainer hands the container art already
    // adapted to the reward.
    for (UI::IRewardDisplaySetter* setter : made->GetComponentsInChildren<UI::IRewardDisplaySetter>(true))
        setter->Init(*reward, renderQueue, context);
    return made;
}

RewardContainer* RewardArt::CreateContainer(const RewardPtr& reward, Rewards::Size size,
                                            RewardContainerType containerType, bool usePrefix, int32_t renderQueue,
                                            std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                            const RewardDisplayContext& context, const std::string& overrideLabelText,
                                            std::optional<int32_t> overrideAmount, const std::string& labelSuffix,
                                            const UI::GameObjectTemplateAsset& containerTemplate) {
    // Checked before the template is instantiated, so a null reward leaves no container behind in
    // the scene.
    if (!reward) throw Runtime::ArgumentNullException("reward");
    return InitContainer(containerTemplate.Instantiate(), containerTemplate.Name(), reward, size, containerType,
                         usePrefix, renderQueue, std::move(locale), context, overrideLabelText, overrideAmount,
                         labelSuffix);
}

RewardContainer* RewardArt::CreateContainerWithAmountLabel(
    const RewardPtr& reward, Rewards::Size size, const RewardContainer& containerTemplate, bool usePrefix,
    int32_t renderQueue, std::shared_ptr<Frameworks::Localization::ILocale> locale, const RewardDisplayContext& context,
    const std::string& overrideLabelText, std::optional<int32_t> overrideAmount, const std::string& labelSuffix) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    Engine::GameObject* made = Engine::Object::Instantiate(containerTemplate.GameObject());
    // Switched on here so that the copy does not depend on the template's own state, and before
    // InitContainer so that the setters run on an active object.
    made->SetActive(true);
    return InitContainer(made, containerTemplate.GameObject()->Name(), reward, size, RewardContainerType::Custom,
                         usePrefix, renderQueue, std::move(locale), context, overrideLabelText, overrideAmount,
                         labelSuffix);
}

// Takes charge of `made` until the container is returned. The steps depend on each other: the
// component must exist before art is made for it, and the art must exist before Init can receive
// it. `templateName` serves only the error message.
RewardContainer* RewardArt::InitContainer(Engine::GameObject* made, const std::string& templateName,
                                          const RewardPtr& reward, Rewards::Size size,
                                          RewardContainerType containerType, bool usePrefix, int32_t renderQueue,
                                          std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                          const RewardDisplayContext& context, const std::string& overrideLabelText,
                                          std::optional<int32_t> overrideAmount, const std::string& labelSuffix) {
    auto* container = made->GetComponent<RewardContainer>();
    if (container == nullptr) {
        Engine::Object::Destroy(made);
        throw Runtime::InvalidOperationException("The reward container template " + templateName +
                                                 " has no RewardContainer.");
    }
    Engine::GameObject* art = nullptr;
    // Art creation can fail in several ways: no template at the path, a small spell outside the
    // table, or an error raised by a display setter. The handler catches all of them for the
    // cleanup alone.
    try {
        art = CreateRewardArt(reward, size, renderQueue, context);
    } catch (...) {
        // The container is not handed out: it must not stay in the scene.
        Engine::Object::Destroy(made);
        // Rethrows the same exception with its type intact, which the IRewardArt overload relies
        // on to pick out InvalidOperationException.
        throw;
    }
    // The services and the prefix flag are set ahead of Init so that they are in place when it
    // runs.
    container->SetServices(m_containerServices);
    container->UsePrefix = usePrefix;
    container->Init(reward, size, containerType, art, std::move(locale), overrideLabelText, overrideAmount,
                    labelSuffix);
    // Comes after Init, so a setter that looks at the container finds it initialised with its art
    // and label settings.
    for (IRewardContainerDisplaySetter* setter : made->GetComponentsInChildren<IRewardContainerDisplaySetter>(true))
        setter->Show(reward);
    return container;
}

RewardContainer* RewardArt::CreateContainerWithAmountLabel(
    const RewardPtr& reward, Rewards::Size size, const UI::GameObjectTemplateAsset& containerTemplate, bool usePrefix,
    int32_t renderQueue, std::shared_ptr<Frameworks::Localization::ILocale> locale, const RewardDisplayContext& context,
    const std::string& overrideLabelText, std::optional<int32_t> overrideAmount, const std::string& labelSuffix) {
    // The caller supplies the template, so no container path is built and the loader is asked only
    // for the art. Custom is passed on to the container's Init.
    return CreateContainer(reward, size, RewardContainerType::Custom, usePrefix, renderQueue, std::move(locale),
                           context, overrideLabelText, overrideAmount, labelSuffix, containerTemplate);
}

Engine::GameObject* RewardArt::CreateContainerWithAmountLabel(RewardPtr reward, Rewards::Size size,
                                                              RewardContainerType containerType, int32_t renderQueue,
                                                              const std::string& locale) {
    // Delegates to the longer overload with no prefix and no overrides, so it also returns null
    // where that one does.
    return CreateContainerWithAmountLabel(std::move(reward), size, containerType, false, renderQueue, locale,
                                          DefaultDisplayContext(), "", std::nullopt, "");
}

Engine::GameObject* RewardArt::CreateContainerWithAmountLabel(
    RewardPtr reward, Rewards::Size size, RewardContainerType containerType, bool usePrefixForAmount,
    int32_t renderQueue, const std::string&, const RewardDisplayContext& displayContext,
    const std::string& overrideLabelText, std::optional<int32_t> overrideAmount, const std::string& labelSuffix) {
    // The block spans both loading and building, so a missing container template, missing art and
    // a template without a RewardContainer all end in null. In the last two cases InitContainer
    // has already destroyed the container object. Exceptions of unrelated types still reach the
    // caller.
    try {
        // Kept in a local because CreateContainer takes the template by reference and needs it
        // alive throughout the call.
        std::shared_ptr<UI::GameObjectTemplateAsset> containerTemplate =
            GetRewardContainerTemplate(size, containerType);
        RewardContainer* container =
            CreateContainer(reward, size, containerType, usePrefixForAmount, renderQueue, nullptr, displayContext,
                            overrideLabelText, overrideAmount, labelSuffix, *containerTemplate);
        return container->GameObject();
    } catch (const Runtime::InvalidOperationException& missing) {
        // Content this client does not ship: the screen shows the reward without its art.
        Engine::Debug::LogWarning(missing.Message());
        return nullptr;
    }
}

void RewardArt::InjectSpriteToContainer(std::shared_ptr<Engine::Sprite> sprite, Engine::Transform* child) {
    if (!sprite || child == nullptr) return;
    Engine::GameObject* object = child->GameObject();
    auto* old = object->GetComponent<Engine::Widgets::BasicSprite>();
    if (old == nullptr) return;
    // Depth and width are read first because the old widget is gone after the next step.
    const int32_t depth = old->Depth();
    const int32_t width = old->Width();
    // Removed before the replacement is added, so the object does not carry both widgets at once.
    Engine::Object::DestroyImmediate(old);
    auto* replacement = object->AddComponent<Engine::Widgets::Sprite2D>();
    replacement->SetDepth(depth);
    // The old height is dropped: a widget of 120 by 80 is replaced by one of 120 by 120.
    replacement->SetDimensions(width, width);
    replacement->SetSprite2D(std::move(sprite));
}

// Supplies the context for the shorter IRewardArt overload, whose callers pass none.
RewardDisplayContext RewardArt::DefaultDisplayContext() {
    return RewardDisplayContext(std::nullopt, false, false, "", RewardModels::RewardSource::Empty);
}

}  // namespace Brask::Tezra::Rewards::Screens
