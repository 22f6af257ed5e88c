/*
 * Drives the cursor controller without an engine, through a fake device that logs each image it is
 * told to set. Comparing the whole log shows which images were set, in which order, and that no
 * needless calls were made. Start sets the first image, Update reacts to buttons and screen
 * height, and destruction may add a last entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/CursorController.h"

namespace {

using namespace Brask::Tezra::Platform::Input;

class FakeCursorDevice final : public ICursorDevice {
public:
    void SetHardwareCursor(const std::string& image) override { applied.push_back(image); }
    int32_t ScreenHeight() override { return height; }
    bool LeftOrRightButtonHeld() override { return held; }

    std::vector<std::string> applied;
    int32_t height = 1080;
    bool held = false;
};

const CursorImages kImages{"normal", "pressed", "normalHD", "pressedHD", 1080};

// The trigger height itself counts as high definition: 1080 picks the HD pair and 1079 the
// standard one.
TEST(CursorController, TheHighDefinitionImagesStartAtTheTriggerHeight) {
    struct Case {
        int32_t height;
        const char* normal;
        const char* pressed;
    };
    for (const Case& c : {Case{1080, "normalHD", "pressedHD"}, Case{1079, "normal", "pressed"}}) {
        SCOPED_TRACE(c.height);
        auto device = std::make_shared<FakeCursorDevice>();
        device->height = c.height;
        CursorController controller(device, kImages);
        controller.Start();
        device->held = true;
        controller.Update();
        EXPECT_EQ(device->applied, (std::vector<std::string>{c.normal, c.pressed}));
    }
}

TEST(CursorController, OnlyAChangeOfButtonOrHeightChangesTheImageAndDestructionRestoresTheSystemPointer) {
    auto device = std::make_shared<FakeCursorDevice>();
    {
        // The inner block makes the destructor run before the log is checked; the shared device
        // outlives the controller.
        CursorController controller(device, kImages);
        controller.Start();
        controller.Update();
        device->held = true;
        controller.Update();
        // Nothing has changed since the previous update, so this one must add no entry.
        controller.Update();
        device->held = false;
        controller.Update();
        device->height = 720;
        controller.Update();
        EXPECT_FALSE(controller.IsCursorPressed());
    }
    EXPECT_EQ(device->applied, (std::vector<std::string>{"normalHD", "pressedHD", "normalHD", "normal", ""}));
}

TEST(CursorController, TheSystemPointerSuspendsTheStepAndANeverUpdatedControllerLeavesThePointerAlone) {
    auto device = std::make_shared<FakeCursorDevice>();
    {
        CursorController controller(device, kImages);
        controller.SetUseSystemCursor(true);
        device->held = true;
        controller.Update();
        EXPECT_EQ(device->applied, std::vector<std::string>{""});
        // Both switches act at once, without an update. The normal image returns although the
        // button is held, because the only update ran while the system pointer was in use and did
        // not take the press in.
        controller.SetUseSystemCursor(false);
        EXPECT_EQ(device->applied.back(), "normalHD");
    }
    EXPECT_EQ(device->applied.size(), 2u) << "the step never ran, so nothing is reset";
}

}  // namespace
