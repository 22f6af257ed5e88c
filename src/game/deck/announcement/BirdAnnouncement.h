#pragma once
// The full-screen announcement of a new bird: a popup that places the artwork template configured
// for the bird in its container, the presenter that shows it and reports when the player closed it,
// and the factory that makes the popup, hidden, on the UI core's full-screen popup stack.
//
// The presenter holds its view by handle: a view that is gone (closed, or cleared from the stack when
// a game state ends) counts as closed, so a flow that waits for the close always ends.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Cards::BirdsAnnouncements {

struct BirdAnnouncementViewItem {
    std::string m_birdId;
    // The content path of the bird's artwork.
    std::string m_announcementTemplate;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_birdId", s.m_birdId);
        v("m_announcementTemplate", s.m_announcementTemplate);
    }
};

class BirdAnnouncementView : public UI::GUIPopup {
public:
    // Builds the artwork of the one item of that bird under the container. InvalidOperationException
    // naming the bird when no item, more than one item or an item without a template is configured
    // for it, or when there is no container.
    void SetBirdId(const std::string& birdId);
    // The close button's click, tracked on the popup's interaction layer.
    void SetButtonCloseListener(UI::ClickAsyncDelegate handler);

    UI::GUI::Button* ButtonClose() const { return m_buttonClose.Get(); }
    Engine::Transform* Container() const { return m_container.Get(); }

    Engine::Ref<UI::GUI::Button> m_buttonClose;
    Engine::Ref<Engine::Transform> m_container;
    std::vector<BirdAnnouncementViewItem> m_items;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_buttonClose", s.m_buttonClose);
        v("m_container", s.m_container);
        v("m_items", s.m_items);
    }
};

class BirdAnnouncementPresenter {
public:
    // Binds the view's close button to close the popup with its tween.
    explicit BirdAnnouncementPresenter(BirdAnnouncementView* view);

    void SetBirdId(const std::string& birdId);
    // Completes once the open tween has ended; cancelled when the view goes first.
    // InvalidOperationException when the view is already gone.
    Runtime::Task<void> ShowAsync();
    // The close tween has ended, or the view is gone.
    bool IsClosed() const;

private:
    BirdAnnouncementView& View() const;

    Engine::Ref<BirdAnnouncementView> m_view;
    std::shared_ptr<bool> m_isClosed = std::make_shared<bool>(false);
};

class BirdAnnouncementPresenterFactory {
public:
    // InvalidOperationException when the UI core or its popup stack is not there yet, or the view
    // could not be made.
    std::shared_ptr<BirdAnnouncementPresenter> Create();
};

}  // namespace Brask::Tezra::Cards::BirdsAnnouncements
