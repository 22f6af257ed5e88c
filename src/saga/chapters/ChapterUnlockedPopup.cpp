/*
 * Shows a popup for a newly entered chapter through an arrival rule that decides, a factory that
 * builds, a presenter that fills in and times the showing, and views that touch the scene. The
 * rule marks the chapter as handled, gets a presenter from the factory, then awaits ShowAsync and
 * WaitUntilClosedAsync in that order. Both waits hang on one completion source, replaced at the
 * start of a showing and completed by the close click or by an opening that was cut short. A
 * missing icon ends the showing with an exception, which the rule logs.
 */
#include "saga/chapters/ChapterUnlockedPopup.h"

#include <exception>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/text/Format.h"
#include "saga/ports/shell/ChapterUnlockedAudio.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kChapterUnlockedPopupLogTag = "[ChapterUnlockedPopup] ";

}  // namespace

// --- presenter ---

ChapterUnlockedPopupPresenter::ChapterUnlockedPopupPresenter(
    IChapterUnlockedPopupView& view,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ChapterUnlockedPopupConfiguration>>
        configuration,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assets,
    std::shared_ptr<IChapterUnlockedAudioAdapter> audio,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_view(&view),
      m_configuration(std::move(configuration)),
      m_assets(std::move(assets)),
      m_audio(std::move(audio)),
      m_localization(std::move(localization)),
      m_closed(std::make_shared<Runtime::TaskCompletionSource<void>>()) {}

// Runs in a fixed order: close callback, header, old entries cleared, new entries added, sound,
// show. The icons load before the sound, so a failed load stays silent. Both arguments are taken
// by value because the coroutine can outlive the caller's copies.
Runtime::Task<void> ChapterUnlockedPopupPresenter::ShowAsync(ChapterUnlockedPopupData popupData,
                                                             std::string chapterNameKey) {
    // Keeps the presenter alive in the coroutine frame while the opening is awaited.
    std::shared_ptr<ChapterUnlockedPopupPresenter> self = shared_from_this();
    // A new source for this showing; a task taken from WaitUntilClosedAsync before this point
    // belongs to the old source and would miss this close.
    m_closed = std::make_shared<Runtime::TaskCompletionSource<void>>();
    std::weak_ptr<ChapterUnlockedPopupPresenter> weak = self;
    // The view stores this callback, so it holds the presenter weakly: a strong pointer would keep
    // the presenter alive for as long as the view keeps the callback. A click after the presenter
    // is gone gets a finished task.
    m_view->SetCloseButtonCallback([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnCloseClicked();
        return Runtime::CompletedTask();
    });

    const ChapterUnlockedPopupConfiguration configuration =
        m_configuration ? m_configuration->GetConfiguration() : ChapterUnlockedPopupConfiguration();
    // The chapter's name key is resolved first and its text then goes into the title as the format
    // argument. Without localisation the header is left as it is.
    if (m_localization) {
        m_view->SetHeader(m_localization->Format(TitleKey, {Runtime::FormatArg(m_localization->Get(chapterNameKey))}));
    }
    m_view->ClearUnlocks();
    for (const UnlockItemData& unlock : popupData.Unlocks) {
        std::string description;
        // The description stays empty when texts are switched off, when the entry has no text key,
        // or when there is no localisation; the entry is still added with its icon.
        if (configuration.ShowText && !unlock.Text.empty() && m_localization) {
            description = m_localization->Get(unlock.Text);
        }
        // With the folder "Icons" and the icon "Bird" this gives "Icons/Bird". Without a loader
        // the result is null and counts as a missing icon, so the first entry ends the showing.
        const std::string path = configuration.IconAssetPath + "/" + unlock.Icon;
        ChapterUnlockIcon icon = m_assets ? m_assets->Load<::Brask::Frameworks::Assets::TextAsset>(path) : nullptr;
        if (!icon) {
            // Nothing half-filled stays behind: the caller goes on without the popup.
            m_view->TearDown();
            throw Runtime::InvalidOperationException(std::string(IconNotFoundMessage) + unlock.Icon);
        }
        m_view->AddUnlock(icon, description);
    }
    if (m_audio) m_audio->OnPopupOpened();
    // Held locally so that the result below goes to this showing's source even if m_closed is
    // replaced during the wait. TrySetResult is used because a close click may have completed the
    // source already.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> closed = m_closed;
    // Taken off the stack before it finished opening: closed without its close button.
    if (!co_await m_view->ShowAsync()) closed->TrySetResult();
}

Runtime::Task<void> ChapterUnlockedPopupPresenter::WaitUntilClosedAsync() { return m_closed->Task(); }

// The close sound plays at once, but the wait ends after the view has backed out, so whoever
// awaits the close goes on once the popup has left.
Runtime::Task<void> ChapterUnlockedPopupPresenter::OnCloseClicked() {
    // The view's callback holds no strong pointer, so this one keeps the presenter alive until the
    // back-out ends.
    std::shared_ptr<ChapterUnlockedPopupPresenter> self = shared_from_this();
    std::shared_ptr<Runtime::TaskCompletionSource<void>> closed = m_closed;
    if (m_audio) m_audio->OnPopupClosed();
    co_await m_view->BackAfterTweenAsync();
    closed->TrySetResult();
}

// --- factory ---

namespace {

// Gathers the default services once, when the factory is made. Without game data the configuration
// provider stays null, and the presenter falls back to a default-constructed configuration.
ChapterUnlockedPopupFactory::Services FromServiceLocator() {
    ChapterUnlockedPopupFactory::Services services;
    services.PopupStack = ::ServiceLocator<UI::IPopupStack>::Service();
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        services.Configuration =
            std::make_shared<Player::ConfigurationDataProvider<ChapterUnlockedPopupConfiguration>>(gameData);
    }
    services.Assets = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    services.Audio = ::ServiceLocator<IChapterUnlockedAudioAdapter>::Service();
    return services;
}

}  // namespace

ChapterUnlockedPopupFactory::ChapterUnlockedPopupFactory() : ChapterUnlockedPopupFactory(FromServiceLocator()) {}

ChapterUnlockedPopupFactory::ChapterUnlockedPopupFactory(Services services) : m_services(std::move(services)) {}

// Of the services, just the popup stack is required here; the others are passed on even when null,
// and the presenter checks them where it uses them.
std::shared_ptr<IChapterUnlockedPopupPresenter> ChapterUnlockedPopupFactory::Create() {
    if (!m_services.PopupStack) {
        Engine::Debug::LogError(std::string(kChapterUnlockedPopupLogTag) +
                                "There is no popup stack to open the popup on.");
        return nullptr;
    }
    ChapterUnlockedPopupView* view = nullptr;
    try {
        view = m_services.PopupStack->CreateAndInit<ChapterUnlockedPopupView>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kChapterUnlockedPopupLogTag) +
                                "The popup cannot be made: " + error.Message());
    }
    // Reached with null after a logged exception too, so the caller has a single failure value to
    // test.
    if (view == nullptr) return nullptr;
    return std::make_shared<ChapterUnlockedPopupPresenter>(
        *view, m_services.Configuration, m_services.Assets, m_services.Audio,
        std::make_shared<Frameworks::Localization::LocalizationAdapter>());
}

// --- views ---

void ChapterUnlockItemView::Initialize(const ChapterUnlockIcon& icon, const std::string& description) {
    // The reference is cleared together with the destruction, so a null icon or a failed build
    // leaves the entry with no icon and not with a destroyed one.
    if (Engine::GameObject* old = m_currentIcon.Get()) Engine::Object::Destroy(old);
    m_currentIcon = nullptr;
    if (icon) {
        try {
            Engine::GameObject* made = Engine::Templates::InstantiateText(icon->Text(), icon->Name(), Transform());
            if (made != nullptr) {
                // Overrides whatever position and scale the template itself sets, so that icons
                // sit alike in their entries.
                made->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
                made->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
                m_currentIcon = made;
            }
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError(std::string(kChapterUnlockedPopupLogTag) + "The icon \"" + icon->Name() +
                                    "\" cannot be built: " + error.Message());
        }
    }
    // Runs even after a failed icon build, and an empty description replaces an earlier text.
    if (Engine::Widgets::Label* label = m_label.Get()) label->SetText(description);
}

void ChapterUnlockedPopupView::SetHeader(const std::string& text) {
    if (Engine::Widgets::Label* label = m_headerLabel.Get()) label->SetText(text);
}

void ChapterUnlockedPopupView::AddUnlock(const ChapterUnlockIcon& icon, const std::string& description) {
    Engine::Transform* container = m_unlocksContainer.Get();
    if (container == nullptr) {
        Engine::Debug::LogError(std::string(kChapterUnlockedPopupLogTag) + "The popup has no entry container.");
        return;
    }
    ChapterUnlockItemView* item = nullptr;
    try {
        item = UI::UI::Create<ChapterUnlockItemView>(container);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kChapterUnlockedPopupLogTag) +
                                "The entry cannot be made: " + error.Message());
    }
    if (item == nullptr) return;
    item->Initialize(icon, description);
}

void ChapterUnlockedPopupView::ClearUnlocks() {
    Engine::Transform* container = m_unlocksContainer.Get();
    if (container == nullptr) return;
    // The children are collected before the first is destroyed, so that removing one cannot shift
    // the indices of those still to be visited.
    std::vector<Engine::GameObject*> children;
    for (int32_t i = 0; i < container->ChildCount(); ++i) children.push_back(container->GetChild(i)->GameObject());
    for (Engine::GameObject* child : children) Engine::Object::Destroy(child);
}

void ChapterUnlockedPopupView::SetCloseButtonCallback(std::function<Runtime::Task<void>()> onClose) {
    UI::GUI::Button* button = m_closeButton.Get();
    if (button == nullptr) return;
    // The popup view is null until Initialize has run; the button then gets a null interaction
    // layer and coordinator.
    button->SetClickAsyncDelegate(m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr,
                                  std::move(onClose),
                                  m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr);
}

Runtime::Task<bool> ChapterUnlockedPopupView::ShowAsync() {
    // False reads as an opening that did not finish, so the presenter completes its close source
    // and nobody waits for a popup that cannot appear.
    if (m_popupView == nullptr) return Runtime::FromResult(false);
    return m_popupView->ShowAsync();
}

Runtime::Task<void> ChapterUnlockedPopupView::BackAfterTweenAsync() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void ChapterUnlockedPopupView::TearDown() {
    // A view that never received its popup view cannot go back through it, so it destroys its own
    // object.
    if (m_popupView != nullptr) m_popupView->Back();
    else Engine::Object::Destroy(GameObject());
}

// --- the arrival rule ---

Runtime::Task<void> ShowChapterUnlockedPopupOnArrival(
    ChapterArrival arrival, std::shared_ptr<Player::PlayerProgress> progress,
    std::shared_ptr<const ChapterUnlockedPopupConfiguration> configuration,
    std::shared_ptr<IChapterUnlockedPopupFactory> factory) {
    // Leaves before the mark below is touched, so an arrival without the animated move does not
    // use up the chapter's popup.
    if (!arrival.AnimatedMove || !arrival.ChapterNumber || !progress) co_return;
    const int32_t chapter = *arrival.ChapterNumber;
    // The mark only rises. With a mark of 1, an arrival in chapter 3 sets it to 3, and later
    // arrivals in chapters 2 and 3 end here.
    if (chapter <= progress->LastChapterUnlockShown) co_return;
    // Handled before anything shows, so a popup that fails is not offered again.
    progress->LastChapterUnlockShown = chapter;
    if (!configuration || !factory) co_return;
    const ChapterUnlockedPopupData* entry = nullptr;
    // The first entry for the chapter wins; later duplicates are ignored.
    for (const ChapterUnlockedPopupData& candidate : configuration->Chapters) {
        if (candidate.Chapter == chapter) {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr) co_return;
    const ChapterUnlockedPopupData popupData = *entry;
    std::shared_ptr<IChapterUnlockedPopupPresenter> presenter = factory->Create();
    if (!presenter) co_return;
    std::string failure;
    try {
        co_await presenter->ShowAsync(popupData, arrival.ChapterName);
    } catch (const Runtime::OperationCanceledException&) {
        // Cancellation is passed on to the awaiting caller and is not logged as a failed showing.
        throw;
    } catch (const Runtime::Exception& error) {
        failure = error.Message();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A failed showing must not reach the wait below: the presenter throws on a missing icon
    // without completing its close source, so the arrival would never end.
    if (!failure.empty()) {
        Engine::Debug::LogError(failure);
        co_return;
    }
    co_await presenter->WaitUntilClosedAsync();
}

}  // namespace Brask::Tezra::Saga
