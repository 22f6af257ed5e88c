/*
 * Follows the deck announcement from its creation by the factory until it is closed. The view's
 * two animations are tasks the test controls, so the states in between can be checked. The seen
 * flag goes through a repository backed by a plain map.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flock/deck/DeckAnnouncement.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Flock {
namespace {

struct Flags final : Commons::Repositories::IRepository<bool> {
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Indexing the map makes an unknown key read as false and also adds it.
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

struct View final : IAnnouncementView {
    void Initialize(UI::GUIPopup*) override { calls.push_back("Initialize"); }
    void SetPresenter(std::weak_ptr<IAnnouncementPresenter> p) override {
        calls.push_back("SetPresenter");
        presenter = p;
    }
    // The show animation never ends here, as when the app stops while the popup is open.
    Runtime::Task<void> Show() override {
        calls.push_back("Show");
        return showing.Task();
    }
    Runtime::Task<void> BackAfterTween() override {
        calls.push_back("BackAfterTween");
        return back.Task();
    }
    std::vector<std::string> calls;
    // Weak, so the view does not keep the presenter alive; the test's own pointer does.
    std::weak_ptr<IAnnouncementPresenter> presenter;
    Runtime::TaskCompletionSource<void> showing, back;
};

TEST(DeckAnnouncementTest, TheFlagIsSetAsSoonAsItShowsAndClosingEndsTheShowWithTrue) {
    auto view = std::make_shared<View>();
    auto flags = std::make_shared<Flags>();
    // The factory is a temporary, so the presenter must not depend on it afterwards.
    auto presenter = AnnouncementFactory(view, nullptr, flags).CreatePresenter();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"Initialize", "SetPresenter"}));
    EXPECT_EQ(view->presenter.lock(), presenter);

    Runtime::Task<bool> shown = presenter->Show();
    EXPECT_TRUE(flags->values["hasSeenBuildYourDeckAnnouncement"]) << "seen while still open";
    EXPECT_FALSE(shown.IsCompleted());

    Runtime::Task<void> closing = presenter->Close();
    EXPECT_FALSE(shown.IsCompleted()) << "closed only once the back animation has ended";
    // Ends Close and, through it, the task from Show, although the show animation itself is still
    // pending.
    view->back.SetResult();
    ASSERT_TRUE(closing.IsCompletedSuccessfully());
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(shown.Result());
}

}  // namespace
}  // namespace Brask::Tezra::Flock
