/*
 * Builds the visible part of a reward: RewardWidget writes the amount, instantiates the template
 * that fits the reward's type and hands the child what it needs to fill itself. Sprite and sparkle
 * children load in forgotten tasks, so SetReward returns before their pictures are there, and they
 * fade in once the sprites are set. Costume and avatar children are filled synchronously. The
 * sprite map, assets, avatars, reward mapper and texts come from the service locator at the time
 * of use.
 */
#include "season_pass/ui/RewardWidgets.h"

#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "flock/avatars/AvatarWidgets.h"
#include "flock/avatars/Avatars.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/flock/SparklesRewardFactories.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/assets/SpriteMaps.h"
#include "season_pass/ui/RewardWidgetTexts.h"
#include "season_pass/ui/SeasonPassPointsHandoutVisualization.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets {

namespace {

namespace TezraRewards = ::Brask::Tezra::Rewards;
using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

// A provider that is not located throws here; inside the LoadAsync tasks that ends the load before
// any image is touched.
Assets::SpriteMapProvider& SpriteMaps() {
    auto provider = ::ServiceLocator<Assets::SpriteMapProvider>::Service();
    if (!provider) throw Runtime::InvalidOperationException("No SpriteMapProvider is located");
    return *provider;
}

void FadeIn(const Engine::Ref<RewardWidgetEntryFader>& fader) {
    if (RewardWidgetEntryFader* target = fader.Get()) target->FadeInImages();
}

}  // namespace

// --- fader ---

void RewardWidgetEntryFader::Awake() {
    // Alpha goes to 0 on waking so that the images stay invisible until a load has finished and
    // FadeInImages raises it to 1. Only alpha changes; the tint set in the scene is kept.
    for (const auto& reference : images) {
        if (Engine::UI::Image* image = reference.Get()) {
            Engine::Color color = image->Color();
            color.a = 0.0f;
            image->SetColor(color);
        }
    }
}

void RewardWidgetEntryFader::FadeInImages() {
    for (const auto& reference : images) {
        Engine::UI::Image* image = reference.Get();
        if (!image) continue;
        // The tween's callbacks run on later frames, so they capture a Ref and look the image up
        // each time instead of keeping the raw pointer. Once the image is gone the getter reports
        // the end value 1 and the setter does nothing.
        Engine::Ref<Engine::UI::Image> target = image;
        Engine::Tweening::Tweens::To([target]() { return target.Get() ? target->Color().a : 1.0f; },
                                     [target](float alpha) {
                                         if (Engine::UI::Image* live = target.Get()) {
                                             Engine::Color color = live->Color();
                                             color.a = alpha;
                                             live->SetColor(color);
                                         }
                                     },
                                     1.0f, fadeDuration)
            .SetLink(image->GameObject());
    }
}

// --- sprite ---

void SpriteRewardWidget::Initialize(std::string spriteKey) {
    ::Utility::Async::AsyncHelper::Forget(LoadAsync(std::move(spriteKey), DestroyCancellationToken()));
}

// The token is the widget's destroy token. It is checked right after the await because the widget
// may have been destroyed meanwhile, and its members are read only past that check.
Runtime::Task<void> SpriteRewardWidget::LoadAsync(std::string spriteKey, Runtime::CancellationToken cancellation) {
    Assets::SpriteMapper* map = co_await SpriteMaps().GetRewardsSpriteMapAsync();
    if (cancellation.IsCancellationRequested()) co_return;
    std::string sprite;
    // A key without a sprite ends quietly: the image keeps its sprite and no fade starts, so
    // images hidden by the fader stay hidden.
    if (!map || !map->TryGetSprite(spriteKey, sprite)) co_return;
    if (Engine::UI::Image* target = image.Get()) target->SetSprite(sprite);
    // The animator runs only for keys the map marks with an idle animation and is switched off for
    // the others.
    if (Engine::Animator* idle = animator.Get()) idle->SetEnabled(map->HasIdleAnim(spriteKey));
    FadeIn(entryFader);
}

// --- sparkle ---

void SparkleRewardWidget::Initialize(std::string sparkleName, std::string birdId) {
    ::Utility::Async::AsyncHelper::Forget(
        LoadAsync(std::move(sparkleName), std::move(birdId), DestroyCancellationToken()));
}

// Needs two pictures, the bird from the sprite map and the icon from the asset provider. Both are
// fetched before either image is set, so the pair appears together. Unlike the plain sprite, a
// missing bird sprite is an exception.
Runtime::Task<void> SparkleRewardWidget::LoadAsync(std::string sparkleName, std::string birdId,
                                                   Runtime::CancellationToken cancellation) {
    Assets::SpriteMapper* map = co_await SpriteMaps().GetRewardsSpriteMapAsync();
    if (cancellation.IsCancellationRequested()) co_return;
    // Copied out of the map before the second await, so the map pointer is not used after it.
    std::string birdSprite;
    if (!map || !map->TryGetSprite(birdId, birdSprite))
        throw Runtime::InvalidOperationException("Could not fetch sprite for bird " + birdId);
    auto assets = ::ServiceLocator<Assets::SeasonPassAssetProvider>::Service();
    if (!assets) throw Runtime::InvalidOperationException("No SeasonPassAssetProvider is located");
    std::string icon = co_await assets->GetSparklesIconAsync(sparkleName);
    // The second await is another point where the widget can be destroyed, hence the repeated
    // check.
    if (cancellation.IsCancellationRequested()) co_return;
    if (Engine::UI::Image* target = sparkleImage.Get()) target->SetSprite(icon);
    if (Engine::UI::Image* target = birdImage.Get()) target->SetSprite(birdSprite);
    FadeIn(entryFader);
}

// --- costume and avatar ---

void CostumeRewardWidget::Initialize(const TezraRewards::IReward& reward) {
    // The object is activated before the type check, so it is already active if the check throws.
    GameObject()->SetActive(true);
    const RewardType type = reward.RewardType();
    if (type != RewardType::Costume && type != RewardType::CostumeEvolution)
        throw Runtime::ArgumentException("Invalid reward type " + Runtime::EnumToString(type));
    if (Engine::UI::Text* label = hatName.Get()) label->SetText(reward.RewardName());
}

void AvatarRewardWidget::Initialize(const std::string& identifier) {
    // Parsed first, so a malformed identifier throws even when no avatar provider is located. An
    // id without a configuration leaves the avatar widget as it was.
    const int16_t id = ParseAvatarId(identifier);
    auto avatars = ::ServiceLocator<Flock::Avatars::IAvatarAssetConfigurationProvider>::Service();
    if (!avatars) return;
    std::optional<Flock::Avatars::AvatarConfiguration> configuration = avatars->Get(id);
    Flock::Avatars::AvatarWidgetBase* widget = avatarWidget.Get();
    if (configuration && widget) widget->SetConfiguration(*configuration);
}

// --- reward ---

std::string RewardWidget::GetSpriteMapKey(const TezraRewards::IReward& reward) {
    // The key is the type's name, with a dash and the identifier added when the reward has one: an
    // Avatar reward with identifier 7 gives "Avatar-7", a type without identifiers just its name.
    // Sprite map entries must use the same form.
    std::string key = Runtime::EnumToString(reward.RewardType());
    if (const auto* identified = dynamic_cast<const TezraRewards::IRewardWithIdentifier*>(&reward))
        key += "-" + identified->Identifier();
    return key;
}

void RewardWidget::SetAmount(const TezraRewards::IReward& reward) {
    Engine::UI::Text* label = rewardAmountLabel.Get();
    if (!label) return;
    // A boost shows its duration, parsed from the description, and not its amount. The localized
    // text follows the number directly, so any space between them has to come from that text: "30"
    // and " min" give "30 min".
    if (reward.RewardType() == RewardType::ArenaCoinBoost) {
        const int32_t minutes = ParseBoostMinutes(reward.RewardDescription());
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        label->SetText(std::to_string(minutes) + (localization ? localization->Get(BOOST_MINUTES_KEY) : ""));
        return;
    }
    // Without a locale the number is written as plain digits.
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    label->SetText(locale ? locale->ConvertNumberToString(reward.Amount()) : std::to_string(reward.Amount()));
}

Engine::GameObject* RewardWidget::CreateChild(const Engine::Ref<Engine::GameObject>& original) {
    Engine::GameObject* source = original.Get();
    if (!source) return nullptr;
    // The copy is created under this widget's transform.
    return Engine::Object::Instantiate(source, Transform());
}

// Maps the server's quantity to a reward with the season pass as its source, then continues in the
// overload below.
void RewardWidget::SetReward(const ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity& quantity) {
    auto mapper = ::ServiceLocator<TezraRewards::Mapping::RewardMapper>::Service();
    if (!mapper) throw Runtime::InvalidOperationException("No RewardMapper is located");
    SetReward(mapper->Map(quantity, RewardSource::SeasonPass));
}

// The reward must not be null. Children already under the widget are left in place, so this suits
// a widget that has not shown a reward yet.
void RewardWidget::SetReward(const TezraRewards::RewardPtr& reward) {
    // Runs before a child is created, so a boost description that does not parse throws with
    // nothing instantiated.
    SetAmount(*reward);
    switch (reward->RewardType()) {
        case RewardType::Costume:
        case RewardType::CostumeEvolution: {
            Engine::GameObject* child = CreateChild(costumeRewardWidgetTemplate);
            // The amount is hidden because the costume child shows the reward's name instead. This
            // happens even when no costume template is set, and nothing here shows the label
            // again.
            if (Engine::UI::Text* label = rewardAmountLabel.Get()) label->GameObject()->SetActive(false);
            if (auto* costume = child ? child->GetComponent<CostumeRewardWidget>() : nullptr)
                costume->Initialize(*reward);
            break;
        }
        case RewardType::Avatar: {
            Engine::GameObject* child = CreateChild(avatarRewardWidgetTemplate);
            const auto* identified = dynamic_cast<const TezraRewards::IRewardWithIdentifier*>(reward.get());
            if (auto* avatar = child ? child->GetComponent<AvatarRewardWidget>() : nullptr)
                avatar->Initialize(identified ? identified->Identifier() : std::string());
            break;
        }
        case RewardType::Sparkles: {
            Engine::GameObject* child = CreateChild(sparkleRewardWidgetTemplate);
            // The pack name and bird id exist only on SparklesReward. A reward of this type but
            // another class still gets its child, which then stays uninitialized.
            const auto* sparkles = dynamic_cast<const Flock::SparklesReward*>(reward.get());
            if (auto* sparkle = child ? child->GetComponent<SparkleRewardWidget>() : nullptr; sparkle && sparkles)
                sparkle->Initialize(sparkles->PackName(), sparkles->BirdId());
            break;
        }
        // This template is complete as instantiated and needs no data from the reward.
        case RewardType::BlackPearl:
            CreateChild(blackPearlRewardWidgetTemplate);
            break;
        // Every other type, arena coin boosts included, is drawn from the sprite map by its key.
        default: {
            Engine::GameObject* child = CreateChild(spriteRewardWidgetTemplate);
            if (auto* sprite = child ? child->GetComponent<SpriteRewardWidget>() : nullptr)
                sprite->Initialize(GetSpriteMapKey(*reward));
            break;
        }
    }
}

// Refills a SpriteRewardWidget already below this object instead of instantiating a template, so
// the reward's type picks the sprite key but not the layout. Without such a child only the amount
// changes.
void RewardWidget::SetQuestReward(const TezraRewards::RewardPtr& reward) {
    if (auto* sprite = GetComponentInChildren<SpriteRewardWidget>(true)) sprite->Initialize(GetSpriteMapKey(*reward));
    SetAmount(*reward);
}

// Collected anew on each call, so graphics of a child made by SetReward are found only when this
// is called after it.
std::vector<Engine::UI::Graphic*> RewardWidget::MaskableGraphics() const {
    return GetComponentsInChildren<Engine::UI::Graphic>(true);
}

// Scenes refer to components by these names, so a renamed class should keep its string.
void RegisterRewardWidgetSceneComponents() {
    Engine::ComponentRegistry::Register<RewardWidgetEntryFader>("SeasonPass.RewardWidgetEntryFader");
    Engine::ComponentRegistry::Register<SpriteRewardWidget>("SeasonPass.SpriteRewardWidget");
    Engine::ComponentRegistry::Register<SparkleRewardWidget>("SeasonPass.SparkleRewardWidget");
    Engine::ComponentRegistry::Register<CostumeRewardWidget>("SeasonPass.CostumeRewardWidget");
    Engine::ComponentRegistry::Register<AvatarRewardWidget>("SeasonPass.AvatarRewardWidget");
    Engine::ComponentRegistry::Register<RewardWidget>("SeasonPass.RewardWidget");
    Engine::ComponentRegistry::Register<SeasonPassPointsHandoutVisualization>(
        "SeasonPass.SeasonPassPointsHandoutVisualization");
}

}  // namespace Brask::Tezra::SeasonPass::Rewards::UI::Widgets
