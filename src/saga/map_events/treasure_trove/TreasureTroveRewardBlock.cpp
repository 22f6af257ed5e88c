/*
 * Builds reward widgets for the treasure and the content objects shown when a run is out of birds.
 * Both content providers create their view through one helper that logs a failure and gives null,
 * so their callers must accept a null object. The confirmation provider also asks the reward
 * provider for the treasure and passes it to the attach helper, which has the container factory
 * build a widget and the block view parent it. A missing reward, factory or block leaves the
 * content without a widget but still returned.
 */
#include "saga/map_events/treasure_trove/TreasureTroveRewardBlock.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveRewardProvider.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Saga::TreasureTrove {

namespace {

// The container is built without a locale: its label is the block's own text.
class NoLocale final : public Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override { return std::to_string(number); }
    std::string CurrentLocale() override { return std::string(); }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::English;
    }
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

// Catches only Runtime::Exception, so an error of another type still reaches the caller. The text
// in `what` serves the log message alone.
template <class T>
T* CreateView(const char* what) {
    try {
        return UI::UI::Create<T>(nullptr);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("[PigsTreasureTrove] The ") + what +
                                " could not be created: " + error.Message());
    }
    return nullptr;
}

}  // namespace

void BlockRewardView::SetRewardContainer(const std::shared_ptr<Rewards::UI::IRewardContainer>& rewardContainer) {
    // A null container and a container without a transform end the same way: the block stays as it
    // was.
    Engine::Transform* transform = rewardContainer ? rewardContainer->Transform() : nullptr;
    if (transform == nullptr) return;
    transform->SetParent(m_rewardParent.Get(), false);
    // Set after the parenting because these values are relative to the new parent; they replace
    // whatever offset, scale or rotation the widget was built with.
    transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    transform->SetLocalRotation(Engine::Quaternion::Identity());
}

BlockRewardHelper::BlockRewardHelper(std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory)
    : m_rewardContainerFactory(std::move(rewardContainerFactory)) {}

// White with an amount of 50 gives "[FFFFFF]x50". The colour's alpha is dropped.
std::string BlockRewardHelper::AmountLabel(Engine::Color color, int32_t amount) {
    const Engine::Color32 channels(color);
    // Six hex digits and the terminator take seven of the eight bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", channels.r, channels.g, channels.b);
    return "[" + std::string(hex) + "]x" + std::to_string(amount);
}

void BlockRewardHelper::AttachReward(BlockRewardView& view, const Rewards::RewardPtr& reward) {
    if (!reward) return;
    if (!m_rewardContainerFactory) {
        Engine::Debug::LogError("[PigsTreasureTrove] There is no reward container factory; the treasure is not shown.");
        return;
    }
    // Lives on the stack until this method returns, so nothing may use it after that.
    NoLocale noLocale;
    // The default context: every member at its zero value.
    const Rewards::RewardDisplayContext displayContext(std::nullopt, false, false, "",
                                                       Rewards::RewardModels::RewardSource{});
    std::shared_ptr<Rewards::UI::IRewardContainer> container = m_rewardContainerFactory->Create(
        reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndLowerHeaderNumber, false, 0, noLocale,
        displayContext, AmountLabel(view.RewardAmountColor(), reward->Amount()));
    // Neither the helper nor the view stores the container pointer; the view only places its
    // transform.
    view.SetRewardContainer(container);
}

BlockRewardPresenter::BlockRewardPresenter(BlockRewardView& view,
                                           std::shared_ptr<Rewards::UI::IRewardContainerFactory> factory)
    : m_view(&view), m_helper(std::move(factory)) {}

void BlockRewardPresenter::SetReward(const Rewards::RewardPtr& reward) {
    // The reference gives null once the view is gone, and the reward is then ignored.
    if (BlockRewardView* view = m_view.Get()) m_helper.AttachReward(*view, reward);
}

Engine::GameObject* OutOfBirdsContentProvider::GetContent() {
    OutOfBirdsView* view = CreateView<OutOfBirdsView>("out-of-birds content");
    return view != nullptr ? view->GameObject() : nullptr;
}

OutOfBirdsConfirmationContentProvider::OutOfBirdsConfirmationContentProvider(
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
    std::shared_ptr<PigsTreasureTroveRewardProvider> rewardProvider)
    : m_helper(std::move(rewardContainerFactory)), m_rewardProvider(std::move(rewardProvider)) {}

Engine::GameObject* OutOfBirdsConfirmationContentProvider::GetContent() {
    OutOfBirdsConfirmationView* view = CreateView<OutOfBirdsConfirmationView>("out-of-birds confirmation content");
    if (view == nullptr) return nullptr;
    Rewards::RewardPtr reward;
    // Without a provider or a treasure the popup content is still returned, with its reward block
    // unfilled.
    if (m_rewardProvider && m_rewardProvider->TryGetReward(reward)) {
        if (BlockRewardView* block = view->RewardView()) m_helper.AttachReward(*block, reward);
    }
    return view->GameObject();
}

}  // namespace Brask::Tezra::Saga::TreasureTrove
