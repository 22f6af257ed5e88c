/*
 * Turns one chest kind's loot-table rows into a popup of odds. Show copies the rows with their
 * reward sets into a shared context and hands that to the popup stack; Init keeps the context,
 * because the bottom message, the chest art and the tier content are all built from it. The
 * content component sorts the rows by tier, fills the pre-placed tier lines and adds one line per
 * reward under a tier. Missing services or scene parts mostly cost just their own piece of the
 * display, while a missing controller or loot table throws.
 */
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "player/config/TweakDataConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/ports/flock/CardRarityColors.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/gacha/GachaController.h"
#include "rewards/screens/gacha/GachaLootTable.h"
#include "ui/core/FullScreenPopupStack.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Gachas {

namespace {

using RewardType = GameServer::Common::Models::Rewards::RewardType;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// Without a localization adapter the key itself becomes the text, so a label is never left without
// content for that reason.
std::string Localized(const std::string& key) {
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return localization ? localization->Get(key) : key;
}

// Without an adapter the argument is dropped as well: the label then shows the bare key and no
// percentage.
std::string LocalizedFormat(const std::string& key, const std::string& argument) {
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return localization ? localization->Format(key, {Runtime::FormatArg(argument)}) : key;
}

// Called once per tier line shown, so a missing colour service logs once for each of those lines.
Engine::Color CardColorOf(int32_t tier) {
    auto colors = ::ServiceLocator<Flock::ICardRarityColors>::Service();
    if (!colors) {
        Engine::Debug::LogError("No card colours are registered; the drop-rate tier card stays white.");
        return Engine::Color::White();
    }
    return colors->GetCardColorByRarityLevel(tier);
}

// A chest type outside the three cases yields 0, and the bottom message is still written, with
// "0%".
int32_t FoodChanceOf(RewardType chestType, const Configuration::TweakDataConfiguration& tweaks) {
    switch (chestType) {
        case RewardType::PremiumGacha:
            return tweaks.HatchlingPremiumGachaFoodDropRate;
        case RewardType::LegendaryGacha:
            return tweaks.HatchlingEpicGachaFoodDropRate;
        case RewardType::FreeGacha:
            return tweaks.HatchlingFreeGachaFoodDropRate;
        default:
            return 0;
    }
}

}  // namespace

// ---- reward line ----

void GUIDetailedDropRateInfo::Init(const GachaDetailedDropRateContainer& container) {
    // A costume in a tier 5 set arrives with Amount "1x5", so the label reads "1x5 " followed by
    // the localised hat name.
    if (auto* label = m_rewardLabel.Get()) label->SetText(container.Amount + " " + Localized(container.LocaKey));
    if (auto* label = m_dropRateLabel.Get()) label->SetText(std::to_string(container.DropChance) + "%");
}

// ---- tier line ----

void GUIDropRateElement::Setup(const std::string& dropRateText, const std::string& tierText, Engine::Color cardColor,
                               Engine::Transform* tierParent) {
    if (auto* label = m_dropRateLabel.Get()) label->SetText(dropRateText);
    if (auto* label = m_tierLabel.Get()) label->SetText(tierText);
    if (auto* sprite = m_cardSprite.Get()) sprite->SetColor(cardColor);
    // With a null parent the page stays where the template put it; that is the path this popup
    // takes, since CreateContent passes null.
    if (tierParent != nullptr && m_tierPage.Get() != nullptr) m_tierPage->SetParent(tierParent, false);
}

// ---- popup ----

GUIGachasDropRatePopup* GUIGachasDropRatePopup::Show(
    UI::IFullScreenPopupStack& stack, GachaType type, std::shared_ptr<GachaController> controller,
    std::shared_ptr<const Configuration::TweakDataConfiguration> tweakData) {
    // Checked before the loot table is dereferenced below, and before the stack is asked to show
    // anything.
    if (!controller || !controller->LootTable()) {
        throw Runtime::InvalidOperationException("The drop rates need an initialised gacha controller.");
    }
    auto context = std::make_shared<InitContext>();
    context->Type = type;
    context->Controller = controller;
    context->TweakData = std::move(tweakData);
    const auto& table = *controller->LootTable();
    for (const auto& row : table.GetDropRates(type)) {
        // The percentage comes from the row, the rewards and tier from the set its identifier
        // names; the row order is kept, which later decides the order within equal tiers.
        context->DropRateData.push_back({row.PercentChance, table.GetRewardSetById(row.Identifier)});
    }
    return stack.ShowTemplate<GUIGachasDropRatePopup>(Template, context);
}

void GUIGachasDropRatePopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                  UI::FullScreenPopupStack& popupStack,
                                  std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast gives null both for a null context and for one of another type, so the single test
    // below covers both. It runs before the base Init, so a rejected context leaves the base
    // untouched.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own || !own->Controller) {
        throw Runtime::ArgumentException("The drop-rate popup needs its context with the gacha controller.", "context");
    }
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator));
    // Must come before the three steps below, as each of them reads m_context without a null
    // check.
    m_context = std::move(own);
    SetBottomMessage();
    ShowChest();
    CreateContent();
}

void GUIGachasDropRatePopup::SetBottomMessage() {
    // Declared outside the conditional because tweaks may refer to it until the end of the method.
    const Configuration::TweakDataConfiguration defaults;
    const auto& tweaks = m_context->TweakData ? *m_context->TweakData : defaults;
    const int32_t chance = FoodChanceOf(Rewards::RewardUtility::GetRewardTypeFormGachaType(m_context->Type), tweaks);
    if (auto* label = m_bottomMessageLabel.Get()) {
        label->SetText(LocalizedFormat("Apple-Gacha-Bonus-Information", std::to_string(chance) + "%"));
    }
}

void GUIGachasDropRatePopup::ShowChest() {
    // Done before the services are looked up, so the chest container is active even when no chest
    // can be made.
    if (auto* chest = m_chestContainer.Get()) chest->SetActive(true);
    auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!factory || !art) {
        Engine::Debug::LogError("The drop-rate popup shows no chest: no reward factory or reward art is registered.");
        return;
    }
    const RewardType chestType = Rewards::RewardUtility::GetRewardTypeFormGachaType(m_context->Type);
    const RewardSource source = Rewards::RewardUtility::RewardSourceByGachaType(m_context->Type);
    // One chest of the kind, used here just as the input for its art.
    auto reward = factory->CreateReward(chestType, 1, source);
    const Rewards::RewardDisplayContext noDisplayContext(std::nullopt, false, false, std::string(),
                                                         RewardSource::Empty);
    Engine::GameObject* container = art->CreateContainerWithAmountLabel(
        reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArt, false, 0, std::string(), noDisplayContext,
        std::string(), std::nullopt, std::string());
    if (container != nullptr && m_itemContainer.Get() != nullptr) {
        container->Transform()->SetParent(m_itemContainer.Get(), false);
    }
}

void GUIGachasDropRatePopup::CreateContent() {
    const Engine::GameObject* prototype = m_contentTemplate.Get();
    if (prototype == nullptr) {
        Engine::Debug::LogError("The drop-rate popup has no content template; it shows no tiers.");
        return;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(prototype, m_contentParent.Get());
    auto* content = made != nullptr ? made->GetComponent<GUIDropRateContent>() : nullptr;
    // The copy is activated before its component is checked, so Init below works on an active
    // object.
    if (made != nullptr) made->SetActive(true);
    if (content == nullptr) {
        Engine::Debug::LogError("The drop-rate popup's content template has no GUIDropRateContent.");
        return;
    }
    content->Init(m_context, nullptr);
}

// ---- content ----

std::string GUIDropRateContent::GetTierName(int32_t tier) {
    // Tiers without a case, such as 1, 7 or 11, take the common name.
    switch (tier) {
        case 2:
            return "Gacha-Reward-Uncommon-Name2";
        case 3:
            return "Gacha-Reward-Rare-Name";
        case 4:
            return "Gacha-Reward-Magical-Name2";
        case 5:
            return "Gacha-Reward-Epic-Name";
        case 6:
            return "Gacha-Reward-Exotic";
        case 10:
            return "Gacha-Reward-Legendary-Name";
        default:
            return "Gacha-Reward-Common-Name";
    }
}

// Shares are rounded one by one and need not add up to 100: 3 rewards give 33 each (99 in total),
// 6 give 17 each (102), and 8 give 12, because 12.5 goes to the even neighbour. The zero test
// avoids a division by zero.
int32_t GUIDropRateContent::EqualShare(size_t rewardCount) {
    if (rewardCount == 0) return 0;
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(100.0f / static_cast<float>(rewardCount)));
}

void GUIDropRateContent::Init(std::shared_ptr<GUIGachasDropRatePopup::InitContext> context,
                              Engine::Transform* tierParent) {
    m_context = std::move(context);
    m_tierParent = Engine::Ref<Engine::Transform>(tierParent);
    if (!m_context) return;

    // Pointers are sorted instead of the rows, so the shared context stays in loot-table order and
    // no reward set is copied. They stay valid because the vector is not changed here and
    // m_context keeps it alive.
    std::vector<const GUIDropRateData*> rows;
    rows.reserve(m_context->DropRateData.size());
    for (const auto& row : m_context->DropRateData) rows.push_back(&row);
    const bool ascending = m_ascendingOrder;
    std::stable_sort(rows.begin(), rows.end(), [ascending](const GUIDropRateData* a, const GUIDropRateData* b) {
        // Both comparisons are strict, as the sort requires, so equal tiers count as equivalent.
        // Descending, tiers 2, 5, 2 become 5, 2, 2 with the two 2s in table order.
        return ascending ? a->RewardSet.Tier < b->RewardSet.Tier : a->RewardSet.Tier > b->RewardSet.Tier;
    });

    size_t index = 0;
    for (const GUIDropRateData* row : rows) {
        if (row->DropRatePercent == 0) continue;
        // An index past the end and an empty reference in the list are treated alike.
        GUIDropRateElement* line = index < m_dropRateElements.size() ? m_dropRateElements[index].Get() : nullptr;
        if (line == nullptr) {
            Engine::Debug::LogError("The drop-rate content has no tier line " + std::to_string(index) + "; the tier " +
                                    std::to_string(row->RewardSet.Tier) + " row is not shown.");
            // The index still advances, so an empty slot in the middle costs one row and the next
            // row tries the next slot.
            ++index;
            continue;
        }
        // Lines that get no row are not touched, so they keep the active state the template gave
        // them.
        line->GameObject()->SetActive(true);
        const int32_t tier = row->RewardSet.Tier;
        line->Setup(std::to_string(row->DropRatePercent) + "%", Localized(GetTierName(tier)), CardColorOf(tier),
                    m_tierParent.Get());
        ++index;
        if (line->DetailedViewGrid() != nullptr) FillDetails(*line, row->RewardSet);
    }
}

void GUIDropRateContent::FillDetails(GUIDropRateElement& line, const Configuration::GachaRewardSetWithTier& set) {
    // The share below is taken from this generated list, not from the set's raw entries: if one of
    // five entries is left out, the remaining four show 25 % each instead of 20 %.
    const Rewards::RewardList rewards =
        m_context->Controller->GenerateRewardsFromData(set.RewardsData, RewardSource::Empty);
    const Engine::GameObject* prototype = m_detailedDropRateInfoTemplate.Get();
    if (prototype == nullptr) {
        Engine::Debug::LogError("The drop-rate content has no reward line template.");
        return;
    }
    Engine::Widgets::Grid* grid = line.DetailedViewGrid();
    const int32_t share = EqualShare(rewards.size());
    for (const auto& reward : rewards) {
        GachaDetailedDropRateContainer detail;
        if (reward->RewardType() == RewardType::Costume) {
            // Costumes show the set's tier in place of the reward's own amount, and one shared
            // name key in place of the reward's name.
            detail.Amount = "1x" + std::to_string(set.Tier);
            detail.LocaKey = "Hat-Name";
        } else {
            detail.Amount = std::to_string(reward->Amount());
            detail.LocaKey = reward->RewardName();
        }
        detail.DropChance = share;
        // Lines are added to whatever the grid already holds; nothing here removes earlier ones,
        // so a second Init on the same content would list the rewards twice.
        Engine::GameObject* made = Engine::Object::Instantiate(prototype, grid->Transform());
        if (made != nullptr) made->SetActive(true);
        if (auto* info = made != nullptr ? made->GetComponent<GUIDetailedDropRateInfo>() : nullptr) info->Init(detail);
    }
    // Laid out once, after the last line has been added.
    grid->Reposition();
}

void RegisterDropRatePopupComponents() {
    using Engine::ComponentRegistry;
    // The strings are the names the components are registered under, so they have to stay in step
    // with the template when a class is renamed.
    ComponentRegistry::Register<GUIGachasDropRatePopup>("GUIGachasDropRatePopup");
    ComponentRegistry::Register<GUIDropRateContent>("GUIDropRateContent");
    ComponentRegistry::Register<GUIDropRateElement>("GUIDropRateElement");
    ComponentRegistry::Register<GUIDetailedDropRateInfo>("GUIDetailedDropRateInfo");
}

}  // namespace Brask::Tezra::Gachas
