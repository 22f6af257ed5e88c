#pragma once
// The one way to open the bird unlock popup and wait for it, and the actions that open it by
// themselves when a wrapped popup (the gem shop, the mailbox) closes after the player gained a bird
// key there. The key counts are read from the save when asked; a condition keeps the count it saw
// when it was built, before the wrapped popup opens.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "ui/popups/PopupClosedActionController.h"
#include "player/document/TutorialSections.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Cards::Unlock {

using BirdUnlockSectionProvider = Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>;

class BirdUnlockPopupLauncher final {
public:
    explicit BirdUnlockPopupLauncher(std::shared_ptr<Flock::IBirdUnlockPopupShower> popups);
    // Ends when the popup has closed.
    Runtime::Task<void> ShowBirdUnlockPopup(CardTypes cardTypes, bool isPrioritized,
                                            Player::Ports::Game::BirdUnlockSource source, std::string autoUnlockBirdId);

private:
    std::shared_ptr<Flock::IBirdUnlockPopupShower> m_popups;
};

struct BirdUnlockPopupLauncherFactory {
    // Over the service locator's bird unlock popup; InvalidOperationException when there is none.
    static std::shared_ptr<BirdUnlockPopupLauncher> Create();
};

class IBirdUnlockDataProvider {
public:
    virtual ~IBirdUnlockDataProvider() = default;
    virtual int32_t BirdKeys() = 0;
};

class RegularBirdUnlockDataProvider final : public IBirdUnlockDataProvider {
public:
    explicit RegularBirdUnlockDataProvider(std::shared_ptr<BirdUnlockSectionProvider> data);
    int32_t BirdKeys() override;

private:
    std::shared_ptr<BirdUnlockSectionProvider> m_data;
};

class ExtraBirdUnlockDataProvider final : public IBirdUnlockDataProvider {
public:
    explicit ExtraBirdUnlockDataProvider(std::shared_ptr<BirdUnlockSectionProvider> data);
    int32_t BirdKeys() override;

private:
    std::shared_ptr<BirdUnlockSectionProvider> m_data;
};

class BirdKeysIncreasedCondition final : public UI::IPopupClosedActionCondition {
public:
    explicit BirdKeysIncreasedCondition(std::shared_ptr<IBirdUnlockDataProvider> keys);
    bool IsSatisfied() override;

private:
    std::shared_ptr<IBirdUnlockDataProvider> m_keys;
    int32_t m_baseline;
};

// Opens the unlock popup for core birds (or, for the extra action, guest birds), not prioritized,
// from the saga map, the player choosing the bird.
class CoreBirdUnlockFlowAction final : public UI::IPopupClosedAction {
public:
    explicit CoreBirdUnlockFlowAction(std::shared_ptr<BirdUnlockPopupLauncher> launcher);
    Runtime::Task<void> Execute() override;

private:
    std::shared_ptr<BirdUnlockPopupLauncher> m_launcher;
};

class ExtraBirdUnlockFlowAction final : public UI::IPopupClosedAction {
public:
    explicit ExtraBirdUnlockFlowAction(std::shared_ptr<BirdUnlockPopupLauncher> launcher);
    Runtime::Task<void> Execute() override;

private:
    std::shared_ptr<BirdUnlockPopupLauncher> m_launcher;
};

// Wraps a popup so that a bird key gained while it was open leads to the unlock popup: a regular
// key first, then an extra key; either ends the flow.
class PopupClosedActionControllerFactory final {
public:
    // Without a launcher, each action builds one with BirdUnlockPopupLauncherFactory when it runs.
    PopupClosedActionControllerFactory(std::shared_ptr<BirdUnlockSectionProvider> birdUnlockData,
                                       std::shared_ptr<BirdUnlockPopupLauncher> launcher = nullptr);
    std::shared_ptr<UI::PopupClosedActionController> Create(std::shared_ptr<UI::IPopupFlowWrapper> popupFlow) const;

private:
    std::shared_ptr<BirdUnlockSectionProvider> m_birdUnlockData;
    std::shared_ptr<BirdUnlockPopupLauncher> m_launcher;
};

}  // namespace Brask::Tezra::Cards::Unlock
