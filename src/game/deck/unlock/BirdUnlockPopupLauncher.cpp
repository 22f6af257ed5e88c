/*
 * Opens the bird unlock popup and builds the rules that open it after another popup has closed.
 * PopupClosedActionControllerFactory pairs a condition on each key count with the action for that
 * kind of bird, and the action reaches the popup through a BirdUnlockPopupLauncher. The conditions
 * compare a count read at construction with one read when they are asked, so they have to be built
 * before the wrapped popup can change the keys.
 */
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"

#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards::Unlock {

namespace {

using Player::Ports::Game::BirdUnlockSource;

// The fallback is resolved when an action executes, so a missing popup service throws from Execute
// and not while the actions are being built.
std::shared_ptr<BirdUnlockPopupLauncher> LauncherOrNew(const std::shared_ptr<BirdUnlockPopupLauncher>& launcher) {
    return launcher ? launcher : BirdUnlockPopupLauncherFactory::Create();
}

// A null provider and a provider without a section end in the same exception, so callers can
// dereference the result directly. The returned pointer keeps the section alive while the count is
// read.
std::shared_ptr<Player::BirdUnlockData> Section(const std::shared_ptr<BirdUnlockSectionProvider>& data) {
    auto section = data ? data->Value() : nullptr;
    if (!section) throw Runtime::InvalidOperationException("The bird unlock data is not available");
    return section;
}

}  // namespace

BirdUnlockPopupLauncher::BirdUnlockPopupLauncher(std::shared_ptr<Flock::IBirdUnlockPopupShower> popups)
    : m_popups(std::move(popups)) {
    if (!m_popups) throw Runtime::ArgumentNullException("popups");
}

// Not a coroutine: the request is made before this returns, and the task handed back is the popup
// shower's own. No coroutine frame of this class refers to the launcher, which matters because
// LauncherOrNew may create one just for a single call.
Runtime::Task<void> BirdUnlockPopupLauncher::ShowBirdUnlockPopup(CardTypes cardTypes, bool isPrioritized,
                                                                 BirdUnlockSource source,
                                                                 std::string autoUnlockBirdId) {
    Flock::BirdUnlockPopupInitContext context{cardTypes, isPrioritized, source, std::move(autoUnlockBirdId)};
    return m_popups->ShowAndWaitUntilClosed(std::move(context));
}

std::shared_ptr<BirdUnlockPopupLauncher> BirdUnlockPopupLauncherFactory::Create() {
    auto popups = ::ServiceLocator<Flock::IBirdUnlockPopupShower>::Service();
    if (!popups) throw Runtime::InvalidOperationException("The bird unlock popup is not available");
    return std::make_shared<BirdUnlockPopupLauncher>(std::move(popups));
}

RegularBirdUnlockDataProvider::RegularBirdUnlockDataProvider(std::shared_ptr<BirdUnlockSectionProvider> data)
    : m_data(std::move(data)) {}

int32_t RegularBirdUnlockDataProvider::BirdKeys() { return Section(m_data)->BirdKeys; }

ExtraBirdUnlockDataProvider::ExtraBirdUnlockDataProvider(std::shared_ptr<BirdUnlockSectionProvider> data)
    : m_data(std::move(data)) {}

int32_t ExtraBirdUnlockDataProvider::BirdKeys() { return Section(m_data)->ExtraBirdKeys; }

// The baseline is read through m_keys, since `keys` has already been moved from; this relies on
// m_keys being declared before m_baseline. The provider must not be null, and an exception from
// its read leaves the constructor.
BirdKeysIncreasedCondition::BirdKeysIncreasedCondition(std::shared_ptr<IBirdUnlockDataProvider> keys)
    : m_keys(std::move(keys)), m_baseline(m_keys->BirdKeys()) {}

// Strictly greater, and only the net change counts: from a baseline of 2, a count of 3 is
// satisfied, while gaining one key and spending one gives 2 again and is not.
bool BirdKeysIncreasedCondition::IsSatisfied() { return m_keys->BirdKeys() > m_baseline; }

CoreBirdUnlockFlowAction::CoreBirdUnlockFlowAction(std::shared_ptr<BirdUnlockPopupLauncher> launcher)
    : m_launcher(std::move(launcher)) {}

Runtime::Task<void> CoreBirdUnlockFlowAction::Execute() {
    return LauncherOrNew(m_launcher)->ShowBirdUnlockPopup(CardTypes::CoreBirds, false, BirdUnlockSource::SagaMap, "");
}

ExtraBirdUnlockFlowAction::ExtraBirdUnlockFlowAction(std::shared_ptr<BirdUnlockPopupLauncher> launcher)
    : m_launcher(std::move(launcher)) {}

Runtime::Task<void> ExtraBirdUnlockFlowAction::Execute() {
    return LauncherOrNew(m_launcher)->ShowBirdUnlockPopup(CardTypes::GuestBirds, false, BirdUnlockSource::SagaMap, "");
}

PopupClosedActionControllerFactory::PopupClosedActionControllerFactory(
    std::shared_ptr<BirdUnlockSectionProvider> birdUnlockData, std::shared_ptr<BirdUnlockPopupLauncher> launcher)
    : m_birdUnlockData(std::move(birdUnlockData)), m_launcher(std::move(launcher)) {}

// Call this before the wrapped popup opens, because both baselines are read here; each call takes
// fresh ones. It throws when the unlock data is not available. The order of the two push_back
// calls puts the regular keys ahead of the extra ones.
std::shared_ptr<UI::PopupClosedActionController> PopupClosedActionControllerFactory::Create(
    std::shared_ptr<UI::IPopupFlowWrapper> popupFlow) const {
    UI::PopupClosedActionConfiguration configuration;
    configuration.PopupActions.push_back({std::make_shared<BirdKeysIncreasedCondition>(
                                              std::make_shared<RegularBirdUnlockDataProvider>(m_birdUnlockData)),
                                          std::make_shared<CoreBirdUnlockFlowAction>(m_launcher), true});
    configuration.PopupActions.push_back(
        {std::make_shared<BirdKeysIncreasedCondition>(std::make_shared<ExtraBirdUnlockDataProvider>(m_birdUnlockData)),
         std::make_shared<ExtraBirdUnlockFlowAction>(m_launcher), true});
    return std::make_shared<UI::PopupClosedActionController>(std::move(popupFlow), std::move(configuration));
}

}  // namespace Brask::Tezra::Cards::Unlock
