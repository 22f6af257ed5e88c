/*
 * Builds the pig fight's pieces for the out-of-birds popup and its confirmation, filling them from
 * the quest state at the moment a piece is asked for. The factory calls its services source again
 * for each provider it makes, and the provider keeps what it got for its lifetime. Both providers
 * make their views through one helper, which logs a failure and gives null, so whoever asks for
 * content must accept null. The recorded amount decides whether anything about the quest is shown;
 * the icon only decides how it looks.
 */
#include "saga/map_events/pig_fight/PigFightOutOfBirdsContent.h"

#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/birds/TemplateAssets.h"
#include "runtime/Exception.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"
#include "saga/quests/PigFightQuestAssets.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Saga::PigFight {
namespace {

// No icon when the quest controller or the assets are missing, or when no quest is active; the
// callers decide what to show then.
std::optional<std::string> ActiveQuestIcon(const PigFightOutOfBirdsServices& services) {
    if (!services.QuestController || !services.QuestAssets) return std::nullopt;
    std::optional<Quest> quest = services.QuestController->GetActiveQuest();
    if (!quest.has_value()) return std::nullopt;
    return services.QuestAssets->GetIcon(quest->ConfigModel());
}

// A missing quest controller counts as 0, which both providers read as nothing gathered.
int32_t RecordedInRun(const PigFightOutOfBirdsServices& services) {
    return services.QuestController ? services.QuestController->RecordedStatForActiveQuestInCurrentRun() : 0;
}

template <class View>
View* CreateView(const char* what) {
    // A Runtime::Exception from the UI ends here as a null view, so a broken template costs the
    // popup its extra content and not the whole popup. Other exception types pass through.
    try {
        return UI::UI::Create<View>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("The pig fight's ") + what + " could not be made: " + error.Message());
        return nullptr;
    }
}

}  // namespace

void PigFightOutOfBirdsView::SetIcon(const std::string& spriteName) {
    if (Engine::Widgets::Sprite* icon = m_icon.Get()) icon->SetSpriteName(spriteName);
}

void PigFightOutOfBirdsView::DisableBubble() {
    if (Engine::GameObject* bubble = m_bubble.Get()) bubble->SetActive(false);
}

void PigFightRunStatWidget::SetUI(const std::string& icon, int32_t amount) {
    if (Engine::Widgets::Sprite* sprite = m_icon.Get()) sprite->SetSpriteName(icon);
    if (Engine::Widgets::Label* label = m_amount.Get()) label->SetText(std::to_string(amount));
}

PigFightOutOfBirdsContentProvider::PigFightOutOfBirdsContentProvider(PigFightOutOfBirdsServices services)
    : m_services(std::move(services)) {}

Engine::GameObject* PigFightOutOfBirdsContentProvider::GetContent() {
    PigFightOutOfBirdsView* view = CreateView<PigFightOutOfBirdsView>("out-of-birds content");
    if (view == nullptr) return nullptr;
    // With 12 gathered and no icon found, the bubble stays on with the sprite its template has;
    // with 0 gathered it is switched off and no icon is looked up.
    if (RecordedInRun(m_services) != 0) {
        if (std::optional<std::string> icon = ActiveQuestIcon(m_services)) view->SetIcon(*icon);
    } else {
        view->DisableBubble();
    }
    return view->GameObject();
}

PigFightOutOfBirdsConfirmationContentProvider::PigFightOutOfBirdsConfirmationContentProvider(
    PigFightOutOfBirdsServices services)
    : m_services(std::move(services)) {}

Engine::GameObject* PigFightOutOfBirdsConfirmationContentProvider::GetContent() {
    auto* view = CreateView<PigFightOutOfBirdsConfirmationView>("out-of-birds confirmation content");
    return view != nullptr ? view->GameObject() : nullptr;
}

Engine::GameObject* PigFightOutOfBirdsConfirmationContentProvider::GetRecordedStatObject() {
    // The event and the amount are checked before the template is instantiated, so these early
    // returns leave no object behind.
    if (!m_services.Controller || !m_services.Controller->IsEventActive()) return nullptr;
    const int32_t amount = RecordedInRun(m_services);
    if (amount == 0) return nullptr;
    Engine::GameObject* made =
        Gameplay::InstantiateTemplateAsset(RUN_STAT_WIDGET, nullptr, "pig fight run stat widget");
    if (made == nullptr) return nullptr;
    auto* widget = made->GetComponent<PigFightRunStatWidget>();
    if (widget == nullptr) {
        Engine::Debug::LogError(std::string("The template \"") + RUN_STAT_WIDGET + "\" has no PigFightRunStatWidget");
        // The object is still handed over, with its icon and amount as the template has them.
        return made;
    }
    widget->SetUI(ActiveQuestIcon(m_services).value_or(""), amount);
    return made;
}

PigFightOutOfBirdsContentFactory::PigFightOutOfBirdsContentFactory(ServicesSource services)
    : m_services(std::move(services)) {}

PigFightOutOfBirdsServices PigFightOutOfBirdsContentFactory::Services() {
    // Without a source all three services are null: the bubble is then switched off and no stat
    // object is made.
    return m_services ? m_services() : PigFightOutOfBirdsServices();
}

std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>
PigFightOutOfBirdsContentFactory::CreateContentProvider() {
    return std::make_shared<PigFightOutOfBirdsContentProvider>(Services());
}

std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider>
PigFightOutOfBirdsContentFactory::CreateConfirmationContentProvider() {
    return std::make_shared<PigFightOutOfBirdsConfirmationContentProvider>(Services());
}

}  // namespace Brask::Tezra::Saga::PigFight
