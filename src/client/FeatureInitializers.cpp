#include "client/FeatureInitializers.h"

#include "bootstrap/InitializerMetadata.h"
#include "costumes/texts/LocalizationOverrideController.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "runtime/tasks/Task.h"
#include "shell/tutorials/AutomationAction.h"
#include "shell/tutorials/CardPileAction.h"
#include "shell/tutorials/TutorialStepActions.h"

namespace Brask::Tezra::Bootstrap {

void LocalizationOverrideInitializer::DescribeType(Runtime::TypeDescription<LocalizationOverrideInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::ContentDelivery));
}

Runtime::Task<void> LocalizationOverrideInitializer::InitializeAsync() {
    if (m_overrides) m_overrides->ApplyBasicLocalizationOverride();
    return Runtime::CompletedTask();
}

void AchievementControllerInitializer::DescribeType(Runtime::TypeDescription<AchievementControllerInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::LateInitialization));
}

Runtime::Task<void> AchievementControllerInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void RunModificationInitializer::DescribeType(Runtime::TypeDescription<RunModificationInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> RunModificationInitializer::InitializeAsync() {
    m_applier->Initialize();
    return Runtime::CompletedTask();
}

void AudioInitializer::DescribeType(Runtime::TypeDescription<AudioInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> AudioInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void AutomationInitializer::DescribeType(Runtime::TypeDescription<AutomationInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> AutomationInitializer::InitializeAsync() {
    using StartScreen::AutomationAction;
    // A start-up that runs again keeps the names it registered the first time.
    if (AutomationAction::GetNameFromType(typeid(StartScreen::CardPileAction)).empty())
        AutomationAction::AddTypeMapping<StartScreen::CardPileAction>("CardPile");
    if (AutomationAction::GetNameFromType(typeid(StartScreen::TutorialPauseAction)).empty())
        AutomationAction::AddTypeMapping<StartScreen::TutorialPauseAction>("TutorialPause");
    if (AutomationAction::GetNameFromType(typeid(StartScreen::TutorialHighlightAction)).empty())
        AutomationAction::AddTypeMapping<StartScreen::TutorialHighlightAction>("TutorialHighlight");
    if (AutomationAction::GetNameFromType(typeid(StartScreen::TutorialSetBoolPropertyAction)).empty())
        AutomationAction::AddTypeMapping<StartScreen::TutorialSetBoolPropertyAction>("SetBool");
    if (AutomationAction::GetNameFromType(typeid(StartScreen::TutorialLabelAction)).empty())
        AutomationAction::AddTypeMapping<StartScreen::TutorialLabelAction>("TutorialLabel");
    if (AutomationAction::GetNameFromType(typeid(StartScreen::TutorialFastForwardAction)).empty())
        AutomationAction::AddTypeMapping<StartScreen::TutorialFastForwardAction>("TutorialFastForward");
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Bootstrap
