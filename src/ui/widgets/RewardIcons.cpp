/*
 * Maps rewards and birds to sprite names and applies them, with amounts, glows and gift boxes, to
 * widgets handed in beforehand. In the display components Configure stores the widgets or
 * templates, and a later Init fills them from one reward. Running events and the locale are looked
 * up through ServiceLocator at the moment of use, and a missing service has a fallback. The power
 * icon helper instead gets its queries in its constructor and asks them again on each call.
 */
#include "ui/widgets/RewardIcons.h"

#include <unordered_map>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/ports/costumes/CostumeScoreBoost.h"
#include "ui/ports/events/RunningEvents.h"
#include "ui/ports/hatchlings/HatchlingFever.h"

namespace Brask::Tezra::UI {

namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

// Built on the first call and shared afterwards. Keys match exactly, including case, and two of
// them are currency keys rather than birds.
const std::unordered_map<std::string, std::string>& TokenSprites() {
    static const std::unordered_map<std::string, std::string> table{
        {"DarEzid", "token_korrin"},      {"VudariZizu", "token_zipp"},       {"ZoruDevu", "token_trivo"},
        {"DazizOvev", "token_wrenna"},    {"RadirEvar", "token_dunmor"},      {"PurpleBird", "token_quilla"},
        {"BrumbleBird", "token_brumble"}, {"PinkBird", "token_pinka"},        {"OrangeBird", "token_pellow"},
        {"GreenBird", "token_porrik"},    {"SnortleyBird", "token_snortley"}, {"LyssaBird", "token_lyssa"},
        {"Key-Gems", "icon_gem"},         {"Key-BlackPearls", "black_pearl"},
    };
    return table;
}

// The feather birds whose reward shows their own token; every other one shows the first bird's.
bool HasOwnFeatherToken(const std::string& id) {
    // Each identifier listed here must also be a key of TokenSprites, because
    // GetTokenSpriteByReward reads the table with at(), which throws for a missing key.
    return id == "VudariZizu" || id == "ZoruDevu" || id == "DazizOvev" || id == "RadirEvar" || id == "PurpleBird" ||
           id == "BrumbleBird";
}

std::string RewardIconsNumberText(int32_t amount) {
    // With no locale service registered the number falls back to plain digits, so a label still
    // gets its text.
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service())
        return locale->ConvertNumberToString(amount);
    return std::to_string(amount);
}

void SetObjectActive(Engine::Component* component, bool active) {
    // Switches the whole game object that carries the component, not just the component; null
    // entries in a list are skipped.
    if (component != nullptr) component->GameObject()->SetActive(active);
}

}  // namespace

// ---- BirdTokenSprite

void BirdTokenSprite::Configure(Engine::Widgets::Label* tokenAmountLabel, Engine::Widgets::Sprite* tokenIcon,
                                std::vector<Engine::Widgets::Sprite*> optionalExtraTokens) {
    // The label and the icons may each be null; the methods below test every pointer before they
    // use it.
    m_tokenAmountLabel = tokenAmountLabel;
    m_tokenIcon = tokenIcon;
    m_optionalExtraTokens = std::move(optionalExtraTokens);
}

void BirdTokenSprite::Init(const std::optional<std::string>& birdId, int32_t amount) {
    // An identifier that is not in the table gives no name, and SetSpriteName still passes that
    // on, so the icon does not keep the sprite of an earlier bird.
    SetSpriteName(GetTokenSpriteNameByBirdID(birdId));
    if (m_tokenAmountLabel != nullptr) SetAmount(amount);
}

void BirdTokenSprite::Init(const Rewards::RewardDisplayInfo& reward, int32_t amount) {
    // Uses the reward rules, which can differ from the lookup by bird: for "PinkBird" feathers
    // this gives "token_korrin", while the other Init gives "token_pinka".
    SetSpriteName(GetTokenSpriteByReward(reward));
    if (m_tokenAmountLabel != nullptr) SetAmount(amount);
}

void BirdTokenSprite::SetSpriteName(const std::optional<std::string>& spriteName) {
    const std::string name = spriteName.value_or("");
    if (m_tokenIcon != nullptr) m_tokenIcon->SetSpriteName(name);
    for (Engine::Widgets::Sprite* extra : m_optionalExtraTokens)
        if (extra != nullptr) extra->SetSpriteName(name);
}

void BirdTokenSprite::SetAmount(int32_t amount) {
    if (m_tokenAmountLabel == nullptr) return;
    if (amount == 0) {
        m_tokenAmountLabel->GameObject()->SetActive(false);
        return;
    }
    m_tokenAmountLabel->SetText(RewardIconsNumberText(amount));
}

std::optional<std::string> BirdTokenSprite::GetTokenSpriteNameByBirdID(const std::optional<std::string>& id) {
    // Tested before the lookup, so "no bird given" (the rainbow token) stays distinct from
    // "unknown bird" (no name at all).
    if (!id || id->empty()) return "token_rainbow";
    const auto found = TokenSprites().find(*id);
    if (found == TokenSprites().end()) return std::nullopt;
    return found->second;
}

std::string BirdTokenSprite::GetTokenSpriteByReward(const Rewards::RewardDisplayInfo& reward) {
    switch (reward.rewardType) {
        case RewardType::HardCurrency:
            return "icon_gem";
        case RewardType::BlackPearl:
            return "black_pearl";
        case RewardType::Feathers: {
            // A feather reward without an identifier matches none of the listed birds and so ends
            // at "token_korrin". "ZoruDevu" is listed and gives "token_trivo".
            const std::string id = reward.identifier.value_or("");
            return HasOwnFeatherToken(id) ? TokenSprites().at(id) : "token_korrin";
        }
        // RainbowFeathers lands here too, along with the reward types that have no token of their
        // own.
        default:
            return "token_rainbow";
    }
}

// ---- SpriteRewardDisplaySetter

void SpriteRewardDisplaySetter::Configure(Settings settings) { m_settings = std::move(settings); }

void SpriteRewardDisplaySetter::Init(const Rewards::RewardDisplayInfo& reward, int32_t renderQueue,
                                     const Rewards::RewardDisplaySource&) {
    // Hidden first, so the art can only be showing after Init if the feather check at the end
    // turns it on.
    if (m_settings.eventArt != nullptr) m_settings.eventArt->SetActive(false);
    const std::vector<Engine::Widgets::Sprite*>& icons = m_settings.rewardIcons;
    // When the override is off, the icons keep the sprites they already have, and only visibility,
    // position and depth are handled below.
    if (m_settings.overrideSprites) {
        for (Engine::Widgets::Sprite* icon : icons)
            if (icon != nullptr) icon->SetSpriteName(reward.spriteName);
    }
    for (size_t i = 0; i < icons.size(); ++i) {
        // One icon stands for one unit: with 5 icons and an amount of 3, the icons at 3 and 4 are
        // hidden. An amount above the icon count hides none, and 0 hides them all.
        if (static_cast<int64_t>(i) >= reward.amount) SetObjectActive(icons[i], false);
    }
    // A lone icon leaves its place in the row for the configured position; the other icons were
    // hidden just above.
    if (reward.amount == 1 && !icons.empty() && icons.front() != nullptr)
        icons.front()->Transform()->SetLocalPosition(m_settings.singleRewardPosition);
    if (renderQueue != 0) {
        using Sprites = std::vector<Engine::Widgets::Sprite*>;
        // The cast gives both list entries the same pointer type, which the braced list needs:
        // icons is a const reference, while the settings member is not const.
        for (const Sprites* list : {&icons, static_cast<const Sprites*>(&m_settings.decorativeIcons)})
            for (Engine::Widgets::Sprite* icon : *list)
                if (icon != nullptr) icon->SetDepth(icon->Depth() + renderQueue);
    }
    if (Engine::Widgets::Label* label = m_settings.rewardAmountLabel) {
        if (reward.amount == 0) {
            label->GameObject()->SetActive(false);
        } else {
            // Plain digits here, without the locale formatting that BirdTokenSprite uses.
            label->SetText(std::to_string(reward.amount));
        }
    }
    const bool feathers = reward.rewardType == RewardType::Feathers || reward.rewardType == RewardType::RainbowFeathers;
    // A missing mutableAmountEnabled counts as false here, so the art needs an explicit true, a
    // feather reward and a running feather frenzy.
    if (m_settings.eventArt != nullptr && feathers && reward.mutableAmountEnabled.value_or(false)) {
        auto events = ::ServiceLocator<Events::IRunningEventsQuery>::Service();
        m_settings.eventArt->SetActive(events != nullptr && events->IsFeatherFrenzyRunning());
    }
}

// ---- EventGlowHandler

void EventGlowHandler::Configure(Engine::GameObject* eventArt,
                                 GameServer::Common::Models::Events::EventType eventType) {
    m_eventArt = eventArt;
    m_eventType = eventType;
}

void EventGlowHandler::Init(const Rewards::RewardDisplayInfo& reward, int32_t,
                            const Rewards::RewardDisplaySource& context) {
    if (m_eventArt == nullptr) return;
    auto events = ::ServiceLocator<Events::IRunningEventsQuery>::Service();
    // All four conditions must hold. Unlike in SpriteRewardDisplaySetter, a missing
    // mutableAmountEnabled counts as true, so only an explicit false turns the glow off.
    m_eventArt->SetActive(events != nullptr && events->HasRunningEvent(m_eventType) &&
                          reward.mutableAmountEnabled.value_or(true) && context.rewardSource != RewardSource::MailBox);
}

// ---- GUIGiftBox

void GUIGiftBox::Configure(Engine::GameObject* gachaPackTemplate, Engine::GameObject* goldGiftTemplate,
                           Engine::GameObject* foodTemplate, Engine::Transform* giftParent) {
    m_gachaPackTemplate = gachaPackTemplate;
    m_goldGiftTemplate = goldGiftTemplate;
    m_foodTemplate = foodTemplate;
    m_giftParent = giftParent;
}

void GUIGiftBox::Init(RewardType rewardType) {
    // The gold gift is the fallback for every reward type except PremiumGacha and Food.
    Engine::GameObject* chosen = m_goldGiftTemplate;
    // Kept beyond this call because TriggerEndAnimation later decides by it whether to destroy the
    // box or animate it.
    m_isGachaPack = rewardType == RewardType::PremiumGacha;
    if (m_isGachaPack) chosen = m_gachaPackTemplate;
    if (rewardType == RewardType::Food) chosen = m_foodTemplate;
    if (chosen == nullptr) return;
    m_box = Engine::Object::Instantiate(chosen, m_giftParent);
    // Places the box at its parent's origin without rotation, then takes the scale from the
    // template, so the template's own position and rotation do not carry over.
    m_box->Transform()->SetLocalPosition(Engine::Vector3());
    m_box->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    m_box->Transform()->SetLocalScale(chosen->Transform()->LocalScale());
    m_animator = m_box->GetComponentInChildren<Engine::Animator>(true);
}

void GUIGiftBox::TriggerEndAnimation() {
    // Nothing happens before Init has created a box and found an animator in it.
    if (m_animator == nullptr) return;
    if (m_isGachaPack) {
        Engine::Object::Destroy(m_box);
        // Both pointers refer to the destroyed box, so they are cleared together; a second call
        // then returns at the animator test and CreatedBox gives null.
        m_box = nullptr;
        m_animator = nullptr;
        return;
    }
    m_animator->SetTrigger("EndAnimation");
}

// ---- BirdPowerIconSpriteHelper

BirdPowerIconSpriteHelper::BirdPowerIconSpriteHelper(
    std::shared_ptr<Costumes::ICostumeScoreBoostQuery> costumeScoreMultiplier, HatchlingProvider hatchlingProvider,
    std::shared_ptr<Events::IBirdFeverQuery> birdFeverService)
    : m_costumeScoreMultiplier(std::move(costumeScoreMultiplier)),
      m_hatchlingProvider(std::move(hatchlingProvider)),
      m_birdFeverService(std::move(birdFeverService)) {}

std::shared_ptr<Hatchlings::IHatchlingFeverQuery> BirdPowerIconSpriteHelper::HatchlingScoreMultiplierProvider() const {
    // The function is called anew on each query, so the answer follows whichever provider is
    // current. An empty function gives null, which HatchlingFever reads as no fever.
    return m_hatchlingProvider ? m_hatchlingProvider() : nullptr;
}

bool BirdPowerIconSpriteHelper::HatchlingFever() const {
    auto provider = HatchlingScoreMultiplierProvider();
    return provider != nullptr && provider->IsGettingFeverMultiplier();
}

bool BirdPowerIconSpriteHelper::CostumeBoosted(const std::string& setId, const std::string& birdId) const {
    // The query takes the set first and the bird second, the reverse of the parameter order in
    // GetSpriteNameForBirdAndCostume.
    return m_costumeScoreMultiplier != nullptr && m_costumeScoreMultiplier->IsScoreBoosted({setId, birdId});
}

std::string BirdPowerIconSpriteHelper::GetSpriteNameForBirdAndCostume(const std::string& birdIdentifier,
                                                                      const std::string& costumeIdentifier) {
    // One source is enough for the boosted icon: hatchling fever, a costume boost for this bird,
    // or an active bird fever event that accepts the bird's identifier. Bird fever is skipped when
    // its service is null.
    const bool boosted = HatchlingFever() || CostumeBoosted(costumeIdentifier, birdIdentifier) ||
                         (m_birdFeverService != nullptr && m_birdFeverService->IsEventActive() &&
                          m_birdFeverService->IsValidFeverEventIdentifier(birdIdentifier));
    return GetSpriteName(boosted);
}

std::string BirdPowerIconSpriteHelper::GetSpriteNameForCostume(const std::string& costumeId) {
    // Only the costume query decides here; hatchling fever and bird fever play no part.
    return GetSpriteName(CostumeBoosted(costumeId, ""));
}

std::string BirdPowerIconSpriteHelper::GetSpriteNameHatchling() const { return GetSpriteName(HatchlingFever()); }

}  // namespace Brask::Tezra::UI
