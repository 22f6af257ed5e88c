/*
 * Does the start-up work of four initialisers. DescribeType annotates a type with the group it
 * starts in: the localisation override goes with content delivery, the other three with early
 * initialisation. InitializeAsync then does its work at once, on the calling thread, and returns a
 * completed task. The automation unit fills AutomationAction's table of type names through a
 * helper that tolerates repeated runs.
 */
#include "client/FeatureInitializers.h"

#include "audio/hub/AudioEventHandler.h"
#include "bootstrap/InitializerMetadata.h"
#include "costumes/texts/LocalizationOverrideController.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "runtime/tasks/Task.h"
#include "shell/tutorials/AutomationAction.h"
#include "shell/tutorials/CardPileAction.h"
#include "shell/tutorials/SpellTutorialActions.h"
#include "shell/tutorials/TutorialAimActions.h"
#include "shell/tutorials/TutorialCardActions.h"
#include "shell/tutorials/TutorialStepActions.h"

namespace Brask::Tezra::Bootstrap {

void LocalizationOverrideInitializer::DescribeType(Runtime::TypeDescription<LocalizationOverrideInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::ContentDelivery));
}

Runtime::Task<void> LocalizationOverrideInitializer::InitializeAsync() {
    // The controller may be null; the step then does nothing and still completes, so start-up goes
    // on.
    if (m_overrides) m_overrides->ApplyBasicLocalizationOverride();
    return Runtime::CompletedTask();
}

void RunModificationInitializer::DescribeType(Runtime::TypeDescription<RunModificationInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> RunModificationInitializer::InitializeAsync() {
    // The applier is called without a check and must not be null. As this is a plain function and
    // not a coroutine, an exception from Initialize leaves the call directly instead of travelling
    // in the returned task.
    m_applier->Initialize();
    return Runtime::CompletedTask();
}

void AudioInitializer::DescribeType(Runtime::TypeDescription<AudioInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> AudioInitializer::InitializeAsync() {
    // Runs on the hub instance injected here, so the hub must be shared with its later users for
    // this set-up to reach them.
    m_hub->Init();
    return Runtime::CompletedTask();
}

void AutomationInitializer::DescribeType(Runtime::TypeDescription<AutomationInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
}

namespace {

// A start-up that runs again keeps the names it registered the first time.
template <class T>
void RegisterAction(const char* name) {
    // An empty name means that the type has no mapping yet. The lookup goes by type and not by
    // name, so a second run finds the first mapping and skips AddTypeMapping.
    if (StartScreen::AutomationAction::GetNameFromType(typeid(T)).empty())
        StartScreen::AutomationAction::AddTypeMapping<T>(name);
}

}  // namespace

Runtime::Task<void> AutomationInitializer::InitializeAsync() {
    using namespace StartScreen;
    RegisterAction<CardPileAction>("CardPile");
    RegisterAction<TutorialPauseAction>("TutorialPause");
    RegisterAction<TutorialHighlightAction>("TutorialHighlight");
    RegisterAction<TutorialSlingshotAction>("TutorialSlingshot");
    RegisterAction<TutorialZivAction>("TutorialZiv");
    RegisterAction<TutorialAimZivAction>("TutorialAimZiv");
    RegisterAction<TutorialSelectCardAction>("TutorialSelectCard");
    RegisterAction<TutorialAimAction>("TutorialAim");
    // The registered name can't be derived from the class name: this one drops "Tutorial" and
    // "Property", and the last one below keeps its "Action" ending. Go by the string when matching
    // names.
    RegisterAction<TutorialSetBoolPropertyAction>("SetBool");
    RegisterAction<SpellTutorialAction>("SpellTutorial");
    RegisterAction<TutorialLabelAction>("TutorialLabel");
    RegisterAction<TutorialInitSpellAction>("TutorialInitSpell");
    RegisterAction<TutorialSpellSwapAction>("TutorialSpellSwap");
    RegisterAction<SpellSwapContextAction>("SpellSwapContext");
    RegisterAction<TutorialFastForwardAction>("TutorialFastForward");
    RegisterAction<TutorialSelectCardOrAnyValidAction>("TutorialSelectCardOrAnyValidAction");
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Bootstrap
