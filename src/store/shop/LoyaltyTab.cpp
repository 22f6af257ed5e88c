/*
 * Builds the loyalty tab from a LoyaltyProgramController and lets the player claim tiers from its
 * rows. GUILoyaltyProgram::Init turns the unclaimed tiers into LoyaltyTabRowData for the list
 * populator, and a GUILoyaltyElement shows one of them at a time through Refresh. Refresh can run
 * again with another tier, so it wires the button, event handler and emblem once and rebuilds the
 * rewards on each accepted call. A claim runs as a detached coroutine that records it on the
 * controller, hands out the rewards, then calls the row data's Remove, which leads back to the
 * tab. Init must run before the tab methods that read the controller.
 */
#include "store/shop/LoyaltyTab.h"

#include <cmath>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/Locale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Widget.h"
#include "player/controller/PlayerController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "ui/components/AnimatedProgressBar.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::LoyaltyProgram::UI {

namespace {

namespace TezraUI = Brask::Tezra::UI;
using Rewards::RewardModels::RewardSource;

// Prefers the service it is given and asks the locator only when that is null. Nothing is cached,
// so a service registered later is found by the next call. Callers still test the result for null.
template <class T>
std::shared_ptr<T> OrLocated(const std::shared_ptr<T>& given) {
    return given ? given : ::ServiceLocator<T>::Service();
}

// Without a locale the digits are plain, so 12500 becomes "12500" with no grouping.
std::string Number(Frameworks::Localization::ILocale* locale, int32_t value) {
    return locale != nullptr ? locale->ConvertNumberToString(value) : std::to_string(value);
}

// Entries for which the factory returns no reward are dropped, so the list can be shorter than the
// data: three entries with one refused give two rewards, and a position in the result is not a
// position in the data. A null factory gives an empty list.
Rewards::RewardList BuildRewards(Rewards::IRewardFactory* factory,
                                 const std::vector<Configuration::RewardDictionary>& data) {
    Rewards::RewardList rewards;
    if (factory == nullptr) return rewards;
    for (const auto& entry : data) {
        if (Rewards::RewardPtr reward =
                factory->CreateReward(Rewards::ToRewardData(entry), RewardSource::LoyaltyProgram))
            rewards.push_back(std::move(reward));
    }
    return rewards;
}

Rewards::RewardDisplayContext DefaultDisplayContext() {
    return Rewards::RewardDisplayContext(std::nullopt, false, false, "", RewardSource::Empty);
}

// An unset or dead reference is skipped, so a row prefab may leave optional objects unassigned.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

// ---- GUILoyaltyElement

void CopyField(std::vector<LoyaltyRowLayout>& destination, const std::vector<LoyaltyRowLayout>& source,
               const Engine::Detail::CloneMap& map) {
    // The plain copy sets the size and the ordinary fields first; the loop then redirects the
    // scene references through the clone map. Without that second step a cloned row would go on
    // pointing at the places and containers of its source.
    destination = source;
    for (size_t i = 0; i < source.size(); ++i) {
        Engine::Detail::CopyField(destination[i].Positions, source[i].Positions, map);
        Engine::Detail::CopyField(destination[i].Container, source[i].Container, map);
    }
}

// Fills the gaps in a copy and leaves m_services as it was, so injected services win and missing
// ones are looked up again on each call. The Ownership entry is not filled here; Ownership() deals
// with that.
LoyaltyRowServices GUILoyaltyElement::Services() const {
    LoyaltyRowServices services = m_services;
    services.RewardFactory = OrLocated(services.RewardFactory);
    services.ContainerFactory = OrLocated(services.ContainerFactory);
    services.RewardSystem = OrLocated(services.RewardSystem);
    services.EventManager = OrLocated(services.EventManager);
    services.Locale = OrLocated(services.Locale);
    return services;
}

// An injected ownership replaces the located services entirely. Otherwise the returned functions
// hold shared pointers to the services, so they stay usable after this method returns. A card
// counts as owned if either the card or the spell service knows it, and OwnsCostume is left unset
// when there is no costume inventory.
LoyaltyRewardOwnership GUILoyaltyElement::Ownership(const LoyaltyRowServices& services) const {
    if (services.Ownership) return *services.Ownership;
    // The player's cards and unlocked spells, as the service locator knows them.
    LoyaltyRewardOwnership ownership;
    auto cards = ::ServiceLocator<Player::IGameCardAvailabilityEvaluator>::Service();
    auto spells = ::ServiceLocator<Player::IPlayerUnlockedSpell>::Service();
    ownership.HasCard = [cards, spells](const std::string& card) {
        return (cards && cards->HasCard(card)) || (spells && spells->UnlockedSpell(card));
    };
    // Hats the player already owns are shown and handed out as their replacement.
    if (auto costumes = ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service()) {
        ownership.OwnsCostume = [costumes](const Costumes::CostumePartId& part) { return costumes->IsPartOwned(part); };
    }
    return ownership;
}

bool GUILoyaltyElement::IsRewardsObtainable(const Rewards::RewardList& rewards,
                                            const LoyaltyRewardOwnership& ownership) {
    return LoyaltyTierRows::IsRewardsObtainable(rewards, ownership);
}

// Binds the row to a tier. Data of another type, or without a controller, is logged and rejected
// before anything changes, so the row keeps what it showed before.
void GUILoyaltyElement::Refresh(const std::shared_ptr<TezraUI::Widgets::BaseInfiniteElementData>& data) {
    auto element = std::dynamic_pointer_cast<LoyaltyTabRowData>(data);
    if (!element || !element->Controller) {
        Engine::Debug::LogError("[GUILoyaltyElement] A loyalty row was given no tier to show");
        return;
    }
    m_element = element;
    const LoyaltyRowServices services = Services();
    m_rewards = BuildRewards(services.RewardFactory.get(), element->RewardsData);

    // One-time wiring. The click and points handlers capture the row rather than a tier and read
    // m_element when they run, so they stay right after the row is given another tier. The
    // interaction layer is the one of the first data shown, which fits because
    // GUILoyaltyProgram::Init gives its rows the same layer.
    if (!m_inited) {
        m_inited = true;
        if (TezraUI::GUI::Button* claim = m_claimButton.Get()) {
            claim->SetClickDelegate(element->Layer, [this] { return OnClaimClicked(); });
        }
        // Kept in a member so that OnDestroy removes the handler from the very manager it was
        // registered with, even if the service locator has another one by then.
        m_eventManager = services.EventManager;
        if (m_eventManager) {
            m_pointsHandler = m_eventManager->RegisterHandler<Billing::LoyaltyPointsChangedEventArgs>(
                [this](const Billing::LoyaltyPointsChangedEventArgs&) { UpdateClaimButtonState(); });
        }
        if (GUIEmblem* emblemTemplate = m_emblemTemplate.Get()) {
            GUIEmblem* emblem = Engine::Object::Instantiate(emblemTemplate, m_emblemParent.Get(), false);
            emblem->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            emblem->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            emblem->GameObject()->SetActive(true);
            m_emblem = emblem;
        }
    }

    // The previous tier's reward objects must be destroyed before the list is cleared, as they
    // would otherwise stay in the layout beneath the new ones. Entries may be null, because a
    // container is stored below without checking that the factory made one.
    for (const auto& container : m_rewardContainers) {
        if (Engine::Transform* transform = container ? container->Transform() : nullptr)
            Engine::Object::Destroy(transform->GameObject());
    }
    m_rewardContainers.clear();

    // Layouts with one, two and four places give the counts {1, 2, 4}. The choice is made from
    // these, the number of rewards and the layout used last, and it may be negative, which hides
    // every layout and creates no containers.
    std::vector<int32_t> positionCounts;
    for (const auto& layout : m_addonLayouts) positionCounts.push_back(static_cast<int32_t>(layout.Positions.size()));
    m_currentLayout =
        LoyaltyTierRows::ChooseLayout(positionCounts, static_cast<int32_t>(m_rewards.size()), m_currentLayout);
    for (size_t i = 0; i < m_addonLayouts.size(); ++i)
        SetActive(m_addonLayouts[i].Container, static_cast<int32_t>(i) == m_currentLayout);

    // Done after the layout is chosen, so that choice counts the rewards as configured. From here
    // on m_rewards holds the replacements, and these are what the row displays and what a claim
    // hands out.
    m_rewards = LoyaltyTierRows::ReplaceOwnedCostumes(std::move(m_rewards), Ownership(services));
    if (services.ContainerFactory && m_currentLayout >= 0) {
        const LoyaltyRowLayout& layout = m_addonLayouts[static_cast<size_t>(m_currentLayout)];
        // Stands in when no locale service exists, since the container factory takes a reference
        // and cannot be given null. It is declared outside the loop so that the reference stays
        // valid for all the containers made here.
        Frameworks::Localization::Locale plainLocale;
        Frameworks::Localization::ILocale& locale = services.Locale ? *services.Locale : plainLocale;
        for (size_t i = 0; i < m_rewards.size(); ++i) {
            if (!m_rewards[i]) continue;
            // A layout with two places and three rewards shows the first two, logs the error at
            // the third and stops, which keeps the index into Positions in range.
            if (i >= layout.Positions.size()) {
                Engine::Debug::LogError("[GUILoyaltyElement] Tier " + std::to_string(element->LoyaltyDataIndex) +
                                        " has more rewards than its layout has places");
                break;
            }
            auto container = services.ContainerFactory->Create(m_rewards[i], Rewards::Size::Medium,
                                                               LoyaltyTierRows::ContainerType(*m_rewards[i]), false, 0,
                                                               locale, DefaultDisplayContext(), "");
            if (Engine::Transform* transform = container ? container->Transform() : nullptr)
                transform->SetParent(layout.Positions[i].Get(), false);
            m_rewardContainers.push_back(std::move(container));
        }
    }

    // The emblem object is reused between tiers and set up again here. Init has to come before the
    // tinting loop, because the widgets take the colour the emblem holds after it.
    if (GUIEmblem* emblem = m_emblem.Get()) {
        emblem->Init(
            element->LoyaltyDataIndex, LoyaltyTierRows::EmblemRenderQueue,
            {LoyaltyTierRows::RowEmblemScale, LoyaltyTierRows::RowEmblemScale, LoyaltyTierRows::RowEmblemScale});
        for (const auto& widget : m_rankColoredWidgets)
            if (Engine::Widgets::Widget* tinted = widget.Get()) tinted->SetColor(emblem->GetCurrentColor());
    }
    UpdateClaimButtonState();
}

// Runs after a refresh, on a points change and right after a claim. It rebuilds the rewards from
// the controller's current tiers instead of using m_rewards, in which owned costumes are already
// replaced. An index outside the tiers counts as not obtainable, and a row without data is left
// alone.
void GUILoyaltyElement::UpdateClaimButtonState() {
    if (!m_element || !m_element->Controller) return;
    const LoyaltyProgramController& controller = *m_element->Controller;
    const int32_t index = m_element->LoyaltyDataIndex;
    bool obtainable = false;
    const auto tiers = controller.Rewards();
    if (index >= 0 && index < static_cast<int32_t>(tiers.size())) {
        const LoyaltyRowServices services = Services();
        obtainable = IsRewardsObtainable(BuildRewards(services.RewardFactory.get(), tiers[index].RewardsData),
                                         Ownership(services));
    }
    const LoyaltyTierRowState state = LoyaltyTierRows::ClaimButtonState(controller, index, obtainable);
    SetActive(m_collectedObject, state.Collected);
    SetActive(m_requiredPointsObject, state.RequiredPointsShown);
    if (TezraUI::GUI::Button* claim = m_claimButton.Get()) claim->GameObject()->SetActive(state.ClaimButtonShown);
    if (Engine::Widgets::Label* label = m_requiredPointsLabel.Get())
        label->SetText(Number(Services().Locale.get(), m_element->RequiredLoyaltyPoints));
}

// Returns at once with an operation that finishes when the claim has run its course. If the claim
// cannot start, the operation is returned already finished, so whoever waits on it is not held up.
std::shared_ptr<TezraUI::UIOperation> GUILoyaltyElement::OnClaimClicked() {
    auto operation = std::make_shared<TezraUI::AsyncOperation>();
    std::shared_ptr<LoyaltyTabRowData> element = m_element;
    const LoyaltyRowServices services = Services();
    if (!element || !element->Controller || !services.RewardSystem) {
        Engine::Debug::LogError("[GUILoyaltyElement] The tier cannot be claimed: no tier or no reward system");
        operation->MarkAsFinished();
        return operation;
    }
    // The lambda captures nothing on purpose: the closure is gone once this method returns, while
    // the coroutine may still be suspended. Its parameters are copied into the coroutine frame and
    // live as long as it does. The row object itself is passed as a Ref, which yields null once
    // the row is destroyed.
    auto run = [](std::shared_ptr<LoyaltyTabRowData> row, Rewards::RewardList rewards,
                  std::shared_ptr<Rewards::IRewardSystem> rewardSystem, Engine::Ref<GUILoyaltyElement> self,
                  std::vector<std::shared_ptr<Rewards::UI::IRewardContainer>> containers,
                  std::shared_ptr<TezraUI::AsyncOperation> done) -> Runtime::Task<void> {
        // Marks the operation finished on each way out, be it an early co_return, the normal end
        // or an exception from the handout.
        struct Finish {
            std::shared_ptr<TezraUI::AsyncOperation> operation;
            ~Finish() { operation->MarkAsFinished(); }
        } finish{done};
        LoyaltyProgramController& controller = *row->Controller;
        const int32_t index = row->LoyaltyDataIndex;
        // The click may come when the tier is no longer available, for example after an earlier
        // click has claimed it; the coroutine then ends without claiming or giving anything.
        if (!controller.RewardAvailable(index)) co_return;
        // The claim is recorded before the rewards are given, and the button is updated straight
        // away, so the row no longer reflects the unclaimed state while the handout is still
        // running.
        controller.ClaimReward(index);
        if (GUILoyaltyElement* element = self.Get()) element->UpdateClaimButtonState();
        // Nothing recorded (points switched off): nothing to hand out, the row stays.
        if (!controller.IsClaimed(index)) co_return;
        Rewards::RewardCallbackData callbacks;
        // Hides a reward's container in the row when the reward system presents that reward. The
        // callback owns a copy of the container list, so a later Refresh that clears
        // m_rewardContainers does not affect it. The index comes from outside and is therefore
        // checked against the list.
        callbacks.OnVisualizeRewardIndex = [containers](int32_t i) {
            if (i < 0 || i >= static_cast<int32_t>(containers.size()) || !containers[i]) return;
            if (Engine::Transform* transform = containers[i]->Transform()) transform->GameObject()->SetActive(false);
        };
        Runtime::Task<void> handout =
            rewardSystem->GiveRewardsAsync(std::move(rewards), RewardSource::LoyaltyProgram, std::move(callbacks),
                                           LoyaltyTierRows::HandoutRenderQueue, nullptr, true);
        co_await handout;
        // Reached only if the handout completes without throwing, so the row stays in the list
        // until then. The data captured at the click is used, not m_element, which may belong to
        // another tier by now.
        if (row->Remove) row->Remove(row->DataListIndex);
    };
    // Nothing awaits the task; its end is reported through the operation. The rewards and
    // containers are passed as copies, which ties the claim to the tier shown at the moment of the
    // click.
    Runtime::Forget(run(element, m_rewards, services.RewardSystem, Engine::Ref<GUILoyaltyElement>(this),
                        m_rewardContainers, operation));
    return operation;
}

// The points handler captures a raw pointer to this row, so it has to be removed before the row
// goes away; otherwise the next points change would call into a destroyed object.
void GUILoyaltyElement::OnDestroy() {
    if (m_eventManager && m_pointsHandler)
        m_eventManager->RemoveHandler<Billing::LoyaltyPointsChangedEventArgs>(*m_pointsHandler);
    m_pointsHandler.reset();
    TezraUI::Widgets::InfiniteItemBehavior::OnDestroy();
}

// ---- GUILoyaltyProgram

void GUILoyaltyProgram::Init(std::shared_ptr<TezraUI::UIInteractionLayer> layer,
                             std::shared_ptr<LoyaltyProgramController> loyaltyProgramController, float customWidth,
                             float customSoftness) {
    // Overrides the mask's width (z) and horizontal softness (x), keeping the other components,
    // before the shorter Init fills the list.
    if (Engine::Widgets::Panel* panel = m_clippingMask.Get()) {
        Engine::Vector4 region = panel->FinalClipRegion();
        region.z = customWidth;
        panel->SetBaseClipRegion(region);
        Engine::Vector2 softness = panel->ClipSoftness();
        softness.x = customSoftness;
        panel->SetClipSoftness(softness);
    }
    Init(std::move(layer), std::move(loyaltyProgramController));
}

// Throws on a null controller before the tab's rows or program are touched. The layer may be
// shared by many rows, so it is copied into them rather than moved.
void GUILoyaltyProgram::Init(std::shared_ptr<TezraUI::UIInteractionLayer> layer,
                             std::shared_ptr<LoyaltyProgramController> loyaltyProgramController) {
    if (!loyaltyProgramController) throw Runtime::ArgumentNullException("loyaltyProgramController");
    m_loyaltyProgram = std::move(loyaltyProgramController);
    m_rows.clear();
    const auto tiers = m_loyaltyProgram->Rewards();
    for (size_t i = 0; i < tiers.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // Claimed tiers get no row, so the two indices drift apart: with tiers 0 and 1 claimed,
        // tier 2 has LoyaltyDataIndex 2 but DataListIndex 0. Controller calls need the first, list
        // removal the second.
        if (m_loyaltyProgram->IsClaimed(index)) continue;
        auto row = std::make_shared<LoyaltyTabRowData>();
        row->LoyaltyDataIndex = index;
        row->DataListIndex = static_cast<int32_t>(m_rows.size());
        row->RequiredLoyaltyPoints = tiers[i].RequiredLoyaltyPoints;
        row->RewardsData = tiers[i].RewardsData;
        row->Layer = layer;
        row->Controller = m_loyaltyProgram;
        // The row data can be kept alive by a running claim after the tab is destroyed, so the
        // callback holds a Ref and does nothing once the tab is gone.
        Engine::Ref<GUILoyaltyProgram> self(this);
        row->Remove = [self](int32_t listIndex) {
            if (GUILoyaltyProgram* tab = self.Get()) tab->RemoveElement(listIndex);
        };
        m_rows.push_back(std::move(row));
    }
    CreateEmblem();
    if (TezraUI::Widgets::InfiniteListPopulator* list = m_scrollviewPopulator.Get()) list->Init(m_rows, 0, false);
    Refresh();
}

// Once the last goal is reached there is no next tier to show, so the emblem stays on the last
// one: index 19 for 20 tiers.
int32_t GUILoyaltyProgram::EmblemIndex() const {
    if (m_loyaltyProgram->ReachedMaxGoal()) return static_cast<int32_t>(m_loyaltyProgram->Rewards().size()) - 1;
    return m_loyaltyProgram->NextLoyaltyProgramRewardIndex();
}

// Replaces the emblem instead of adding a second one. The member is reset first, so with no
// template assigned it ends up empty rather than pointing at the destroyed object.
void GUILoyaltyProgram::CreateEmblem() {
    if (GUIEmblem* old = m_emblem.Get()) Engine::Object::Destroy(old->GameObject());
    m_emblem = Engine::Ref<GUIEmblem>();
    GUIEmblem* emblemTemplate = m_emblemTemplate.Get();
    if (emblemTemplate == nullptr) return;
    GUIEmblem* emblem = Engine::Object::Instantiate(emblemTemplate, m_emblemParent.Get(), false);
    emblem->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    emblem->GameObject()->SetActive(true);
    m_emblem = emblem;
    const int32_t index = EmblemIndex();
    PositionEmblem(index);
    emblem->Init(index, LoyaltyTierRows::EmblemRenderQueue, {1.0f, 1.0f, 1.0f});
}

void GUILoyaltyProgram::PositionEmblem(int32_t index) {
    if (GUIEmblem* emblem = m_emblem.Get()) emblem->Transform()->SetLocalPosition(LoyaltyTierRows::EmblemOffset(index));
}

// Does nothing before Init. The emblem is kept, and merely positioned again, while its level
// matches the next reward index; otherwise it is built anew.
void GUILoyaltyProgram::Refresh() {
    if (!m_loyaltyProgram) return;
    GUIEmblem* emblem = m_emblem.Get();
    if (emblem != nullptr && emblem->CurrentLevel() == m_loyaltyProgram->NextLoyaltyProgramRewardIndex())
        PositionEmblem(emblem->CurrentLevel());
    else CreateEmblem();
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (Engine::Widgets::Label* label = m_pointAmountLabel.Get())
        label->SetText(Number(locale.get(), m_loyaltyProgram->CurrentLoyaltyPoints()));
    UpdateProgressBar();
}

// Needs the controller to be set, which Refresh checks before calling. With 30 points and a goal
// of 50 the bar fills to 0.6 and the label reads "30 / 50"; after the last goal the bar is full
// and the label shows the points alone. A goal of zero or less also fills the bar, which avoids
// the division.
void GUILoyaltyProgram::UpdateProgressBar() {
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    TezraUI::Components::AnimatedProgressBar* bar = m_animatedProgressBar.Get();
    Engine::Widgets::Label* label = m_pointAmountLabel.Get();
    const int32_t points = m_loyaltyProgram->CurrentLoyaltyPoints();
    if (m_loyaltyProgram->ReachedMaxGoal()) {
        if (bar != nullptr) bar->SetAmount(1.0f, false, 0.0f);
        if (label != nullptr) label->SetText(Number(locale.get(), points));
        return;
    }
    const int32_t goal = m_loyaltyProgram->NextLoyaltyProgramPointGoal();
    if (bar != nullptr)
        bar->SetAmount(goal > 0 ? static_cast<float>(points) / static_cast<float>(goal) : 1.0f, false, 0.0f);
    if (label != nullptr) label->SetText(Number(locale.get(), points) + " / " + Number(locale.get(), goal));
}

// Takes a world-space x and converts it to the space of the panel's parent, where the clip region
// is measured. The bound is half the width, so a local x of -300 gives a width of 600; the
// absolute value lets either edge be passed.
void GUILoyaltyProgram::SetScrollAreaBound(float bound) {
    Engine::Widgets::Panel* panel = m_clippingMask.Get();
    if (panel == nullptr) return;
    Engine::Transform* parent = panel->Transform()->Parent();
    const Engine::Vector3 local =
        parent != nullptr ? parent->InverseTransformPoint({bound, 0.0f, 0.0f}) : Engine::Vector3{bound, 0.0f, 0.0f};
    Engine::Vector4 region = panel->BaseClipRegion();
    region.z = std::fabs(2.0f * local.x);
    panel->SetBaseClipRegion(region);
}

// Expects the position in the list (DataListIndex), not the tier index.
void GUILoyaltyProgram::RemoveElement(int32_t index) {
    if (TezraUI::Widgets::InfiniteListPopulator* list = m_scrollviewPopulator.Get()) list->RemoveAt(index);
}

// Asks the controller by tier index. Null elements and elements of other types fail the cast and
// are skipped, and an empty list gives false.
bool GUILoyaltyProgram::IsAnyRewardClaimable(const LoyaltyProgramController& controller,
                                             const TezraUI::Widgets::InfiniteElementList& elements) {
    for (const auto& element : elements) {
        const auto* row = dynamic_cast<const LoyaltyTabRowData*>(element.get());
        if (row != nullptr && controller.RewardAvailable(row->LoyaltyDataIndex)) return true;
    }
    return false;
}

// The strings are the names under which the component registry knows these classes, so they must
// match the names used by the scene data that refers to them.
void RegisterLoyaltyTabComponents() {
    Engine::ComponentRegistry::Register<GUILoyaltyElement>("GUILoyaltyElement");
    Engine::ComponentRegistry::Register<GUILoyaltyProgram>("GUILoyaltyProgram");
    (void)TezraUI::TypeRef::Of<GUILoyaltyProgram>();
}

}  // namespace Brask::Tezra::LoyaltyProgram::UI
