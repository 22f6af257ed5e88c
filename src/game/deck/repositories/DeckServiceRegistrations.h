#pragma once
// The container registrations of the run deck's card services, in the order their installers make
// them: the card templates, card provider and gameplay card initializer; the player's card
// repositories; the deck-building factories.

namespace Runtime::DI {
class IContainerBuilder;
}

namespace Brask::Tezra::Cards::Wirework {

void RegisterCardServices(::Runtime::DI::IContainerBuilder& builder);
void RegisterCardRepositoryServices(::Runtime::DI::IContainerBuilder& builder);
void RegisterBuildYourDeckServices(::Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Cards::Wirework
