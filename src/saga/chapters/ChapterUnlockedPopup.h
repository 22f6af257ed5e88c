#pragma once
// The popup that names a chapter the player's avatar has just walked into and lists what it
// unlocks, each entry an icon with an optional line of text; and the rule of a level point's
// arrival that decides whether it shows (each chapter once, in the order the player reaches them).
//
// A presenter and its view are made for one showing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/saga/config/ChapterUnlockedPopupConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Frameworks::Assets {
class IAssetLoader;
class TextAsset;
}  // namespace Brask::Frameworks::Assets
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Saga {

class IChapterUnlockedAudioAdapter;

class IChapterUnlockedPopupPresenter {
public:
    virtual ~IChapterUnlockedPopupPresenter() = default;
    // Fills and shows the popup; ends once it is shown. `chapterNameKey` is a localisation key.
    // Fails (the view torn down) when an entry's icon cannot be loaded.
    virtual Runtime::Task<void> ShowAsync(ChapterUnlockedPopupData popupData, std::string chapterNameKey) = 0;
    // Ends once the player has closed the popup (or it was taken off the stack before it finished
    // opening); valid after ShowAsync.
    virtual Runtime::Task<void> WaitUntilClosedAsync() = 0;
};

class IChapterUnlockedPopupFactory {
public:
    virtual ~IChapterUnlockedPopupFactory() = default;
    // Null (logged) when the popup cannot be made.
    virtual std::shared_ptr<IChapterUnlockedPopupPresenter> Create() = 0;
};

// An icon asset: an object template's text, built under the entry.
using ChapterUnlockIcon = std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>;

class IChapterUnlockedPopupView {
public:
    virtual ~IChapterUnlockedPopupView() = default;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void AddUnlock(const ChapterUnlockIcon& icon, const std::string& description) = 0;
    virtual void ClearUnlocks() = 0;
    virtual void SetCloseButtonCallback(std::function<Runtime::Task<void>()> onClose) = 0;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // Closes the popup at once and ends its life (a showing that failed).
    virtual void TearDown() = 0;
};

class ChapterUnlockedPopupPresenter final : public IChapterUnlockedPopupPresenter,
                                            public std::enable_shared_from_this<ChapterUnlockedPopupPresenter> {
public:
    static constexpr const char* TitleKey = "NewChapterUnlock-Title";
    static constexpr const char* IconNotFoundMessage = "Chapter unlocked popup: icon prefab not found: ";

    // The view must outlive the showing; a showing that fails tears it down.
    ChapterUnlockedPopupPresenter(
        IChapterUnlockedPopupView& view,
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ChapterUnlockedPopupConfiguration>>
            configuration,
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assets,
        std::shared_ptr<IChapterUnlockedAudioAdapter> audio,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // Fails with IconNotFoundMessage + the icon when an icon is missing: the entries after it are
    // not added, no sound plays, nothing is shown and the view is torn down.
    Runtime::Task<void> ShowAsync(ChapterUnlockedPopupData popupData, std::string chapterNameKey) override;
    Runtime::Task<void> WaitUntilClosedAsync() override;

private:
    Runtime::Task<void> OnCloseClicked();

    IChapterUnlockedPopupView* m_view;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ChapterUnlockedPopupConfiguration>>
        m_configuration;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assets;
    std::shared_ptr<IChapterUnlockedAudioAdapter> m_audio;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Runtime::TaskCompletionSource<void>> m_closed;
};

// Made where it is needed; services left empty come from the service locator.
class ChapterUnlockedPopupFactory final : public IChapterUnlockedPopupFactory {
public:
    struct Services {
        std::shared_ptr<UI::IPopupStack> PopupStack;
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<ChapterUnlockedPopupConfiguration>>
            Configuration;
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> Assets;
        std::shared_ptr<IChapterUnlockedAudioAdapter> Audio;
    };

    ChapterUnlockedPopupFactory();
    explicit ChapterUnlockedPopupFactory(Services services);

    // Creates and initialises the view on the popup stack, not yet shown.
    std::shared_ptr<IChapterUnlockedPopupPresenter> Create() override;

private:
    Services m_services;
};

class ChapterUnlockItemView : public KXBehaviour {
public:
    // Replaces the icon it holds with a new one built from `icon` under the entry (local position
    // zero, scale one) and shows the description.
    void Initialize(const ChapterUnlockIcon& icon, const std::string& description);

    Engine::GameObject* CurrentIcon() const { return m_currentIcon.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

    Engine::Ref<Engine::Widgets::Label> m_label;

private:
    Engine::Ref<Engine::GameObject> m_currentIcon;
};

class ChapterUnlockedPopupView : public KXBehaviour,
                                 public IChapterUnlockedPopupView,
                                 public UI::IPopupViewInitializableOf<> {
public:
    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }

    void SetHeader(const std::string& text) override;
    // The entry is built from the UI template mapped to ChapterUnlockItemView, under the container.
    void AddUnlock(const ChapterUnlockIcon& icon, const std::string& description) override;
    void ClearUnlocks() override;
    void SetCloseButtonCallback(std::function<Runtime::Task<void>()> onClose) override;
    Runtime::Task<bool> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void TearDown() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_closeButton", s.m_closeButton);
        v("m_unlocksContainer", s.m_unlocksContainer);
        v("m_headerLabel", s.m_headerLabel);
    }

    Engine::Ref<UI::GUI::Button> m_closeButton;
    Engine::Ref<Engine::Transform> m_unlocksContainer;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;

private:
    UI::IPopupView* m_popupView = nullptr;
};

// What a level point's arrival hands the chapter rule.
struct ChapterArrival {
    // The chapter the point belongs to; none when it belongs to no chapter.
    std::optional<int32_t> ChapterNumber;
    // The chapter's own name key (the popup's title never uses a name override).
    std::string ChapterName;
    // Arrivals without the move animation never show the popup.
    bool AnimatedMove = false;
};

// A level point's arrival, before the map events hear of it: a chapter above the progress's
// LastChapterUnlockShown is marked handled at once, then its first configured entry (if any) is
// shown through the factory until the player closes it. A showing that fails is logged and the
// arrival goes on; the chapter stays handled.
Runtime::Task<void> ShowChapterUnlockedPopupOnArrival(
    ChapterArrival arrival, std::shared_ptr<Player::PlayerProgress> progress,
    std::shared_ptr<const ChapterUnlockedPopupConfiguration> configuration,
    std::shared_ptr<IChapterUnlockedPopupFactory> factory);

}  // namespace Brask::Tezra::Saga
