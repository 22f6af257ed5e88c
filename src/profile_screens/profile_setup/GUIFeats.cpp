/*
 * Fills the feats list and its pooled rows from feat models and runs the claim of a single feat.
 * GUIFeats wraps the models in FeatElementData objects and hands them to the populator; a row
 * receives one through Refresh, wires itself on the first call and draws the model with SetUpFeat.
 * A click starts ClaimRewardFlow, and the event it sends comes back through OnFeatClaimed to the
 * row showing that feat, which redraws from the controller. The view's cache and the rows share
 * the element objects, so a model replaced on one side is seen on the other.
 */
#include "profile_screens/profile_setup/GUIFeats.h"

#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Profile {

namespace {

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

template <class C>
void SetActiveOf(const Engine::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->GameObject()->SetActive(active);
}

void DestroyChildren(Engine::Transform* parent) {
    if (parent == nullptr) return;
    // Runs from the last child down, so the indices still to visit stay right even if a destroyed
    // child leaves the parent at once.
    for (int32_t i = parent->ChildCount() - 1; i >= 0; --i) Engine::Object::Destroy(parent->GetChild(i)->GameObject());
}

}  // namespace

std::string FeatProgressText(const Feats::FeatModel& feat, const std::function<std::string(int32_t)>& formatNumber) {
    // Step mode ignores the values: a feat at 3 of 5 reads "0/1" here and "3/5" otherwise.
    if (feat.DisplayTierProgressInSteps) return formatNumber(0) + "/" + formatNumber(1);
    return formatNumber(feat.CurrentValue) + "/" + formatNumber(feat.TargetValue);
}

float FeatProgressValue(const Feats::FeatModel& feat) {
    // The zero check keeps the division below defined. 3 of 5 gives 0.6; the quotient is not
    // clamped, so 7 of 5 gives 1.4.
    if (feat.DisplayTierProgressInSteps || feat.TargetValue == 0) return 0.0f;
    return static_cast<float>(feat.CurrentValue) / static_cast<float>(feat.TargetValue);
}

// ---- icon

void GUIFeatIcon::Init(const std::string& icon) {
    Engine::GameObject* built = InstantiateIcon ? InstantiateIcon(icon) : nullptr;
    Engine::Transform* parent = m_iconParent.Get();
    // The old icon goes even when no new one could be built, so a reused row does not keep another
    // feat's icon.
    DestroyChildren(parent);
    if (built == nullptr || parent == nullptr) return;
    built->Transform()->SetParent(parent, false);
    // Resetting the local values after the parenting drops any offset, turn or scale the template
    // carried.
    built->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    built->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    built->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// ---- row

void GUIFeatItem::Resolve() {
    // The locator fills the gaps once per row. SetServices replaces the whole struct and does not
    // reset this flag, so it must come before the first Refresh.
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Feats) m_services.Feats = ::ServiceLocator<Feats::IFeatsController>::Service();
    if (!m_services.Rewards) m_services.Rewards = ::ServiceLocator<Feats::IFeatRewardSystem>::Service();
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.FormatNumber) {
        auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
        m_services.FormatNumber = [locale](int32_t n) {
            return locale ? locale->ConvertNumberToString(n) : std::to_string(n);
        };
    }
}

void GUIFeatItem::Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& base) {
    auto data = std::dynamic_pointer_cast<FeatElementData>(base);
    if (!data) return;
    Resolve();
    m_elementData = data;
    // Rows are reused for other feats, so the button and the event handler are attached on the
    // first refresh only. Both read m_elementData when they run and so follow the row's current
    // feat. A second registration would overwrite m_claimedKey, and OnDestroy could no longer
    // remove the first handler.
    if (!m_initialized) {
        m_initialized = true;
        if (UI::GUI::Button* claim = m_claimRewardButton.Get())
            claim->SetClickDelegate(
                data->Layer, [this] { return OnClaimClicked(); }, m_services.Coordinator);
        if (m_services.Events)
            m_claimedKey = m_services.Events->RegisterHandler<Feats::FeatClaimedEventArgs>(
                std::function<void(const Feats::FeatClaimedEventArgs&)>(
                    [this](const Feats::FeatClaimedEventArgs& e) { OnFeatClaimed(e); }));
    }
    if (Engine::Widgets::Panel* panel = m_panel.Get()) {
        panel->SetStartingRenderQueue(data->BaseRenderQueue);
        panel->SetDepth(data->BaseRenderQueue);
    }
    SetUpFeat(data->Feat);
}

void GUIFeatItem::SetUpFeat(const std::shared_ptr<Feats::FeatModel>& feat) {
    if (!feat) return;
    Resolve();
    if (Engine::Widgets::Label* title = m_featDescLabel.Get()) title->SetText(feat->Title);
    if (Engine::Widgets::Label* progress = m_progressLabel.Get()) {
        // MarkAsClaimed may have hidden this label for the feat the row showed before.
        progress->GameObject()->SetActive(true);
        progress->SetText(FeatProgressText(*feat, m_services.FormatNumber));
    }
    if (Engine::Widgets::ProgressBar* bar = m_progressBar.Get()) bar->SetValue(FeatProgressValue(*feat));
    SetActive(m_checkMark.Get(), false);
    // A completed, unclaimed feat shows the button, an unfinished one the progress container. A
    // claimed feat that can refresh shows neither, and no check mark.
    SetActiveOf(m_claimRewardButton, feat->IsCompleted && !feat->HasClaimedReward);
    SetActive(m_featProgressContainer.Get(), !feat->IsCompleted);
    // Must follow the calls above, because it overrides the states they have just set.
    if (feat->HasClaimedReward && !feat->CanRefresh) MarkAsClaimed();

    // The containers of the previous feat are removed first; otherwise rewards would pile up with
    // each refresh of the row.
    for (auto& reward : m_rewards)
        if (Engine::GameObject* shown = reward.Get()) Engine::Object::Destroy(shown);
    m_rewards.clear();
    for (const Feats::FeatReward& reward : feat->Rewards) {
        Engine::GameObject* container = m_services.CreateRewardContainer
                                            ? m_services.CreateRewardContainer(reward, m_rewardPosition.Get())
                                            : nullptr;
        // A reward without a container is skipped, so RewardCount can be lower than the feat's
        // number of rewards.
        if (container == nullptr) continue;
        container->Transform()->SetParent(m_rewardPosition.Get(), false);
        m_rewards.emplace_back(container);
    }
    if (GUIFeatIcon* icon = m_featIcon.Get()) icon->Init(feat->Icon);
}

void GUIFeatItem::MarkAsClaimed() {
    SetActiveOf(m_claimRewardButton, false);
    SetActiveOf(m_progressLabel, false);
    SetActive(m_featProgressContainer.Get(), false);
    SetActive(m_checkMark.Get(), true);
}

void GUIFeatItem::RefreshVisuals() {
    if (!m_elementData || !m_elementData->Feat) return;
    std::shared_ptr<Feats::FeatModel> current =
        m_services.Feats ? m_services.Feats->GetFeat(m_elementData->Feat->Id) : nullptr;
    // No model for this id, or no controller at all, is shown as claimed.
    if (!current) {
        MarkAsClaimed();
        return;
    }
    // The element is shared with the view's cache, so the new model is still there when the row
    // scrolls away and the element is shown again.
    m_elementData->Feat = current;
    SetUpFeat(current);
    for (auto& particles : m_refreshParticles)
        if (Engine::ParticleSystem* p = particles.Get()) p->Play();
}

void GUIFeatItem::OnFeatClaimed(const Feats::FeatClaimedEventArgs& args) {
    // Each row that has been refreshed hears each claim; the id picks the row concerned.
    if (m_elementData && m_elementData->Feat && args.FeatId == m_elementData->Feat->Id) RefreshVisuals();
}

std::shared_ptr<UI::UIOperation> GUIFeatItem::OnClaimClicked() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (!m_elementData || !m_elementData->Feat) {
        operation->MarkAsFinished();
        return operation;
    }
    // The feat and the queue are taken at the click, so a row reused during the flow does not
    // change what is claimed. With a base queue of 3000 the rewards are shown at 3300.
    Runtime::Forget(ClaimRewardFlow(Engine::Ref<GUIFeatItem>(this), m_elementData->Feat,
                                    m_elementData->BaseRenderQueue + REWARD_RENDER_QUEUE_OFFSET, operation));
    return operation;
}

Runtime::Task<void> GUIFeatItem::ClaimRewardFlow(Engine::Ref<GUIFeatItem> self, std::shared_ptr<Feats::FeatModel> feat,
                                                 int32_t renderQueue, std::shared_ptr<UI::AsyncOperation> operation) {
    // The destructor ends the operation on each way out, early returns and exceptions included, so
    // the button does not stay blocked.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> op;
        ~Finish() { op->MarkAsFinished(); }
    } finish{operation};
    co_await Commons::Async::Awaitable::NextFrameAsync();
    // The row may have been destroyed during the frame just waited for.
    GUIFeatItem* row = self.Get();
    if (row == nullptr) co_return;
    // Copied because the row may go while the rewards are given; after that wait the flow must not
    // touch the row.
    std::shared_ptr<Feats::IFeatsController> feats = row->m_services.Feats;
    std::shared_ptr<Feats::IFeatRewardSystem> rewards = row->m_services.Rewards;
    std::shared_ptr<GameStates::IEventManager> events = row->m_services.Events;
    const bool claimed = feats && feats->ClaimReward(feat->Id, feat->TierIndex);
    if (!claimed) {
        // The tier was claimed already or is not reached: show what the controller holds.
        row->RefreshVisuals();
        co_return;
    }
    if (rewards)
        co_await rewards->GiveRewardsAsync(feat->Rewards, Feats::IFeatRewardSystem::FeatsRewardSource, renderQueue,
                                           true);
    // Sent after the rewards are given. This event is also what redraws the row after a successful
    // claim.
    if (events) events->Send(Feats::FeatClaimedEventArgs{feat->Id, feat->TierIndex});
}

void GUIFeatItem::OnDestroy() {
    // The handler captures this, so it must not outlive the row. The key is empty if the row was
    // never refreshed or had no event manager.
    if (m_claimedKey && m_services.Events) m_services.Events->RemoveHandler<Feats::FeatClaimedEventArgs>(*m_claimedKey);
    m_claimedKey.reset();
}

// ---- view

void GUIFeats::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                    std::function<Runtime::Task<void>()> onClaimAllClicked) {
    // CreateScrollItems copies the layer into the elements, so Init must come before Show.
    // Coordinator must be set before Init, which passes it to the button.
    m_layer = layer;
    if (UI::GUI::Button* claimAll = m_claimAllButton.Get())
        claimAll->SetClickAsyncDelegate(std::move(layer), std::move(onClaimAllClicked), Coordinator);
    if (Engine::Widgets::Panel* panel = m_claimAllButtonPanel.Get()) panel->SetStartingRenderQueue(m_renderQ);
}

void GUIFeats::Show(std::vector<std::shared_ptr<Feats::FeatModel>> feats) {
    GameObject()->SetActive(true);
    CreateScrollItems(std::move(feats));
}

void GUIFeats::Hide() { GameObject()->SetActive(false); }

void GUIFeats::SetClaimAllButtonActive(bool isActive) { SetActiveOf(m_claimAllButton, isActive); }

void GUIFeats::RefreshView(std::shared_ptr<Feats::FeatModel> feat) {
    if (!feat) return;
    for (auto& data : m_cachedFeatsData) {
        // The first element with the same id takes the new model. An unknown id changes nothing,
        // and the claim-all button is not recomputed here.
        if (!data->Feat || data->Feat->Id != feat->Id) continue;
        data->Feat = std::move(feat);
        if (UI::Widgets::InfiniteListPopulator* list = m_scrollviewPopulator.Get()) list->RefreshItemIfVisible(data);
        return;
    }
}

void GUIFeats::CreateScrollItems(std::vector<std::shared_ptr<Feats::FeatModel>> feats) {
    m_cachedFeatsData.clear();
    int32_t claimable = 0;
    UI::Widgets::InfiniteElementList list;
    for (size_t i = 0; i < feats.size(); ++i) {
        auto data = std::make_shared<FeatElementData>();
        data->Feat = feats[i];
        data->DataListIndex = data->Index = static_cast<int32_t>(i);
        data->Layer = m_layer;
        data->BaseRenderQueue = m_renderQ;
        // A null entry keeps its place in the list but does not count as claimable.
        if (feats[i] && feats[i]->IsCompleted && !feats[i]->HasClaimedReward) ++claimable;
        m_cachedFeatsData.push_back(data);
        list.push_back(data);
    }
    if (UI::Widgets::InfiniteListPopulator* populator = m_scrollviewPopulator.Get()) populator->Init(list, 0, false);
    // One claimable feat has its own row button; claim-all appears from two upwards.
    SetClaimAllButtonActive(claimable > 1);
}

std::shared_ptr<Feats::IFeatsTabView> FeatsTabViewOf(GUIFeats* view) {
    // The aliasing constructor with an empty owner yields a pointer that neither counts references
    // nor deletes the view. Holders must drop it before the scene destroys the component.
    return std::shared_ptr<Feats::IFeatsTabView>(std::shared_ptr<void>(), view);
}

void RegisterFeatsListComponents() {
    Engine::ComponentRegistry::Register<GUIFeats>("GUIFeats");
    (void)UI::TypeRef::Of<GUIFeats>();
    Engine::ComponentRegistry::Register<GUIFeatItem>("GUIFeatItem");
    (void)UI::TypeRef::Of<GUIFeatItem>();
    Engine::ComponentRegistry::Register<GUIFeatIcon>("GUIFeatIcon");
    (void)UI::TypeRef::Of<GUIFeatIcon>();
}

}  // namespace Brask::Tezra::Profile
