#pragma once
// The installers of the run deck and cards, each called once with the container builder by the
// composition root or by the installer that runs it. For now they register the start-up units of
// their features and the stand-ins that start-up already asks for (some register nothing); the run
// deck and cards fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Cards::Wirework {

class BuildYourDeckInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class CardsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The extra-card services of rule-breaking cards; CardsInstaller runs it last.
class ExtraCardsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class CardsRepositoryInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class RuleBreakingDescriptionPopupInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The rule-breaking birds: their inventory, card overrider, run data and reward factory. The
// composition root runs it after the rewards installer, whose stand-in factory it replaces.
class RuleBreakingBirdRewardInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Cards::Wirework
