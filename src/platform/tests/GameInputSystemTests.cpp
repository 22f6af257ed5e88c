/*
 * Drives the gamepad button logic with a scripted pad and a hand-advanced clock, so press lengths
 * are exact and no real time passes. A rig owns the pad, the system and the clock: a test sets
 * which buttons are down, steps the system once per 50 ms frame, and compares the input types the
 * callback recorded during that span. Time carries on from one call to the next within a rig, so a
 * hold can be split over calls and checked piece by piece. The first test feeds a single button
 * action directly, without a rig.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "platform/input/GameInputSystem.h"
#include "ui/ports/shell/OutInput.h"

namespace {

using namespace Brask::Tezra::Platform::Input;
using Brask::Tezra::StartScreen::OnOutInputEvent;
using GameInputSystemTestsType = Brask::Tezra::StartScreen::OutInputType;
using GameInputSystemTestsTypes = std::vector<GameInputSystemTestsType>;

// Keeps the pressed buttons as a public set, so a test changes the pad by assigning it between
// steps.
class ScriptedPad final : public IGamepadState {
public:
    bool IsDown(PadButton button) const override { return down.contains(button); }
    std::set<PadButton> down;
};

constexpr float kGameInputSystemTestsFrame = 0.05f;

// A pad, the system over it and what it sent, stepped in 50 ms frames.
struct GameInputSystemTestsRig {
    // The callback captures `this`, so a rig must stay where it was built and not be moved. The
    // buttons are set before the system is made, which lets a test start with a button that went
    // down earlier than the system.
    explicit GameInputSystemTestsRig(std::set<PadButton> downAtStart = {}) {
        pad->down = std::move(downAtStart);
        system = std::make_unique<GameInputSystem>(pad, [this](const OnOutInputEvent& e) {
            sent.push_back(e.inputType);
            // Only the address is kept, for comparing identity later; these pointers are not read
            // through.
            events.push_back(&e);
        });
    }
    // Holds `buttons` for `seconds` and answers what was sent meanwhile.
    GameInputSystemTestsTypes Hold(std::set<PadButton> buttons, float seconds) {
        pad->down = std::move(buttons);
        return Frames(seconds);
    }
    // One frame with nothing down, which is the step in which the system sees the release.
    GameInputSystemTestsTypes Release() { return Hold({}, kGameInputSystemTestsFrame); }
    // Clears `sent` but not `events`: the result covers this span alone, while `events` grows over
    // the rig's life.
    GameInputSystemTestsTypes Frames(float seconds) {
        sent.clear();
        // Stopping half a frame early keeps small rounding errors in `now` from adding or losing a
        // frame. For 0.4 s from 0 the end is 0.375, so the steps are 0.00 to 0.35, 8 frames, and
        // `now` is left at 0.40 for the next call.
        for (float end = now + seconds - kGameInputSystemTestsFrame / 2; now < end; now += kGameInputSystemTestsFrame)
            system->Update(now);
        return sent;
    }

    std::shared_ptr<ScriptedPad> pad = std::make_shared<ScriptedPad>();
    std::unique_ptr<GameInputSystem> system;
    GameInputSystemTestsTypes sent;
    std::vector<const OnOutInputEvent*> events;
    float now = 0.0f;
};

TEST(PadButtonAction, ReportsTapAndHoldInTheInputLayersOrder) {
    std::vector<std::string> calls;
    auto name = [](PadInteraction i) { return i == PadInteraction::Hold ? std::string("Hold") : std::string("Tap"); };
    PadButtonAction action;
    action.SetCallbacks({[&](PadInteraction i) { calls.push_back("started " + name(i)); },
                         [&](PadInteraction i) { calls.push_back("performed " + name(i)); },
                         [&](PadInteraction i) { calls.push_back("canceled " + name(i)); }});
    // Released after 0.395 s, just short of the 0.4 s hold time: the Hold that began with the
    // press is canceled first, and only then is the press reported as a Tap.
    action.Step(true, 0.0f);
    action.Step(true, 0.39f);
    action.Step(false, 0.395f);
    EXPECT_EQ(calls, (std::vector<std::string>{"started Hold", "canceled Hold", "started Tap", "performed Tap"}));
    calls.clear();
    // Held for 1.1 s: the Hold is performed once, not once per step past the hold time, and the
    // release adds only its cancel, with no Tap.
    action.Step(true, 1.0f);
    action.Step(true, 1.4f);
    action.Step(true, 2.0f);
    action.Step(false, 2.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"started Hold", "performed Hold", "canceled Hold"}));
}

TEST(GameInputSystem, TapsAndHoldsOfTheTenButtons) {
    struct Case {
        const char* name;
        PadButton button;
        float held;
        GameInputSystemTestsTypes onPress;  // the first frame
        GameInputSystemTestsTypes onRelease;
    };
    // The order of the release messages depends on the length: a tap of A or Start sends Up before
    // the short press, a long hold sends the short press first. X and Down send no short press
    // after a long hold. Among these cases only the directions report anything in the press frame.
    const Case cases[] = {
        {"A tap",
         PadButton::A,
         0.2f,
         {},
         {GameInputSystemTestsType::InputPressAUp, GameInputSystemTestsType::InputShortPressA}},
        {"A held",
         PadButton::A,
         1.0f,
         {},
         {GameInputSystemTestsType::InputShortPressA, GameInputSystemTestsType::InputPressAUp}},
        {"B held",
         PadButton::B,
         1.0f,
         {},
         {GameInputSystemTestsType::InputShortPressB, GameInputSystemTestsType::InputPressBUp}},
        {"Start held",
         PadButton::Start,
         1.0f,
         {},
         {GameInputSystemTestsType::InputShortPressStart, GameInputSystemTestsType::InputPressStartUp}},
        {"Start tap",
         PadButton::Start,
         0.1f,
         {},
         {GameInputSystemTestsType::InputPressStartUp, GameInputSystemTestsType::InputShortPressStart}},
        {"Select tap",
         PadButton::Select,
         0.1f,
         {},
         {GameInputSystemTestsType::InputPressSelectUp, GameInputSystemTestsType::InputShortPressSelect}},
        {"X held", PadButton::X, 1.0f, {}, {GameInputSystemTestsType::InputPressXUp}},
        {"Left tap",
         PadButton::Left,
         0.2f,
         {GameInputSystemTestsType::InputPressLeft},
         {GameInputSystemTestsType::InputPressLeftUp, GameInputSystemTestsType::InputShortPressLeft}},
        {"Down held",
         PadButton::Down,
         1.0f,
         {GameInputSystemTestsType::InputPressDown},
         {GameInputSystemTestsType::InputPressDownUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameInputSystemTestsRig rig;
        EXPECT_EQ(rig.Hold({c.button}, kGameInputSystemTestsFrame), c.onPress);
        // Messages between the press frame and the release are dropped here; the repeats have
        // their own test. With `held` at 1.0 the press is at 0.00, these frames run from 0.05 to
        // 0.95 and the release lands at 1.00.
        rig.Frames(c.held - kGameInputSystemTestsFrame);
        EXPECT_EQ(rig.Release(), c.onRelease);
        EXPECT_TRUE(rig.Frames(0.5f).empty());
    }
}

TEST(GameInputSystem, HeldButtonsRepeatEveryFrameFromTheHoldTime) {
    GameInputSystemTestsRig rig;
    EXPECT_TRUE(rig.Hold({PadButton::X}, 0.4f).empty());  // 0.00 .. 0.35
    EXPECT_EQ(rig.Frames(0.6f),
              GameInputSystemTestsTypes(12, GameInputSystemTestsType::InputHoldPressX));  // 0.40 .. 0.95
    EXPECT_EQ(rig.Release(), GameInputSystemTestsTypes{GameInputSystemTestsType::InputPressXUp});

    // Left and Right together: only Right repeats; Up and Left: Left, then Up.
    GameInputSystemTestsRig both;
    EXPECT_EQ(both.Hold({PadButton::Left, PadButton::Right}, kGameInputSystemTestsFrame),
              (GameInputSystemTestsTypes{GameInputSystemTestsType::InputPressRight,
                                         GameInputSystemTestsType::InputPressLeft}));
    // Runs the silent frames up to 0.35, so the next two, 0.40 and 0.45, are the first that
    // repeat.
    both.Frames(0.35f);
    EXPECT_EQ(both.Frames(0.1f), (GameInputSystemTestsTypes{GameInputSystemTestsType::InputHoldPressRight,
                                                            GameInputSystemTestsType::InputHoldPressRight}));
    GameInputSystemTestsRig upLeft;
    upLeft.Hold({PadButton::Up, PadButton::Left}, 0.4f);
    EXPECT_EQ(upLeft.Frames(kGameInputSystemTestsFrame),
              (GameInputSystemTestsTypes{GameInputSystemTestsType::InputHoldPressLeft,
                                         GameInputSystemTestsType::InputHoldPressUp}));

    // A button already down on the first step counts as just pressed.
    GameInputSystemTestsRig early({PadButton::Right});
    EXPECT_EQ(early.Frames(kGameInputSystemTestsFrame),
              GameInputSystemTestsTypes{GameInputSystemTestsType::InputPressRight});

    // The repeated messages are the one cached message per value.
    EXPECT_EQ(rig.events.size(), 13u);
    EXPECT_EQ(rig.events[0], rig.events[11]);
}

TEST(GameInputSystem, LogsPressHoldAndReleaseAsWarnings) {
    std::vector<std::string> lines;
    // The sink is global and holds `lines` by reference, so the previous one must be put back
    // before `lines` goes out of scope.
    auto previous = Engine::Debug::SetSink([&](Engine::LogType type, std::string_view message, std::string_view) {
        if (type == Engine::LogType::Warning) lines.emplace_back(message);
    });
    GameInputSystemTestsRig rig;
    // Two frames, 0.40 and 0.45, lie past the hold time, yet the hold start is logged once.
    rig.Hold({PadButton::A}, 0.5f);
    rig.Release();
    Engine::Debug::SetSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"[StagebindGameInput]:A Press", "[StagebindGameInput]:A Hold Start",
                                               "[StagebindGameInput]:A Release"}));
}

// Power has its own timing: nothing is sent at the press, one message when the long-press limit is
// reached, and at the release Up alone after a long press or the short press followed by Up.
TEST(GameInputSystem, PowerButtonLongAndShortPress) {
    GameInputSystemTestsRig rig;
    EXPECT_TRUE(rig.Hold({PadButton::Power}, 2.5f).empty());  // 0.00 .. 2.45
    EXPECT_EQ(rig.Frames(0.5f),
              GameInputSystemTestsTypes{GameInputSystemTestsType::InputHoldPressPower});  // once, at 2.5 s
    EXPECT_EQ(rig.Release(), GameInputSystemTestsTypes{GameInputSystemTestsType::InputPressPowerUp});

    rig.Hold({PadButton::Power}, 1.0f);
    EXPECT_EQ(rig.Release(), (GameInputSystemTestsTypes{GameInputSystemTestsType::InputShortPressPower,
                                                        GameInputSystemTestsType::InputPressPowerUp}));

    GameInputSystemTestsRig threshold;
    // The limit can be changed on a live system. At 0.5 s, a hold of 1 s already counts as long,
    // and it still sends a single message.
    threshold.system->longPressThreshold = 0.5f;
    EXPECT_EQ(threshold.Hold({PadButton::Power}, 1.0f),
              GameInputSystemTestsTypes{GameInputSystemTestsType::InputHoldPressPower});

    // Down before the system existed: its release sends nothing, the next press counts.
    GameInputSystemTestsRig before({PadButton::Power});
    // Power differs here from Right, which counted as just pressed when it was down on the first
    // step.
    before.Frames(0.2f);
    EXPECT_TRUE(before.Release().empty());
    before.Hold({PadButton::Power}, 0.2f);
    EXPECT_EQ(before.Release(), (GameInputSystemTestsTypes{GameInputSystemTestsType::InputShortPressPower,
                                                           GameInputSystemTestsType::InputPressPowerUp}));

    // After ResetPressState a release belongs to no press.
    rig.Hold({PadButton::Power}, 0.2f);
    // The button is still down at the reset; without it, the release below would count as a short
    // press of 0.2 s.
    rig.system->ResetPressState();
    EXPECT_TRUE(rig.Release().empty());
}

}  // namespace
