// One frame of a widget-toolkit screen of 500 widgets (sprites, labels,
// anchored and clickable widgets in a clipped panel, a hovering mouse): the
// cost of the toolkit's passes when nothing changes, and when labels change
// text and the pointer drags every frame; and with 50 alpha tweens running.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Root.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Sprite.h"

namespace {

using namespace Engine::Widgets;

// The widgets are borrowed from the scene, not owned here. `labels` has just the amount label of
// each row, the one the busy benchmark rewrites; `all` has five widgets a row, so 100 rows give
// 500. The root, the panel and the scroll view are not counted.
struct Screen500 {
    std::vector<Label*> labels;
    std::vector<Widget*> all;
};

// The position is set after the parenting, so it is relative to the parent: an icon at x = -400
// stays left of its own cell's origin wherever the cell lies.
Engine::GameObject* Child(const std::string& name, Engine::Transform* parent, Engine::Vector3 position) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetLayer(Engine::LayerMask::kGuiLayer);
    object->Transform()->SetParent(parent, false);
    object->Transform()->SetLocalPosition(position);
    return object;
}

Screen500 BuildScreen() {
    // The pointer benchmarks aim at (640, 360), the centre of this resolution; a change here must
    // be matched there.
    Engine::Screen::SetResolution(1280, 720);
    Root* root = Root::CreateRoot();
    auto atlas = std::make_shared<Atlas>("UI");
    atlas->SetMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("UI/Atlas")));
    atlas->AddSprite({"frame", 0, 0, 64, 64, 8, 8, 8, 8});
    atlas->AddSprite({"icon", 64, 0, 32, 32});
    auto font = std::make_shared<Font>("Regular", 24);
    font->SetMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("UI/Text")));

    Engine::GameObject* scroll = Child("Scroll", root->Transform(), {});
    auto* panel = scroll->AddComponent<Panel>();
    panel->SetClipping(Clipping::SoftClip);
    // Rows are 110 apart, so a region 600 high has room for about five and a half of them and most
    // of the 100 rows lie outside it.
    panel->SetBaseClipRegion({0.0f, 0.0f, 1000.0f, 600.0f});
    scroll->AddComponent<ScrollView>()->SetMovement(Movement::Vertical);

    Screen500 screen;
    for (int32_t row = 0; row < 100; ++row) {
        // Row 0 is at 250, row 1 at 140 and row 99 at -10640; frames 100 high leave a gap of 10.
        float y = 250.0f - 110.0f * static_cast<float>(row);
        Engine::GameObject* cell = Child("Cell" + std::to_string(row), scroll->Transform(), {0.0f, y, 0.0f});
        auto* frame = cell->AddComponent<Sprite>();
        frame->SetAtlas(atlas);
        frame->SetSpriteName("frame");
        frame->SetType(SpriteType::Sliced);
        frame->SetDimensions(900, 100);
        // Same size as the frame, so the whole face of the row can be hit.
        cell->AddComponent<Engine::BoxCollider>()->SetSize({900.0f, 100.0f, 0.0f});
        cell->AddComponent<DragScrollView>();

        auto* icon = Child("Icon", cell->Transform(), {-400.0f, 0.0f, 0.0f})->AddComponent<Sprite>();
        icon->SetAtlas(atlas);
        icon->SetSpriteName("icon");
        icon->SetDepth(1);
        auto* title = Child("Title", cell->Transform(), {-100.0f, 20.0f, 0.0f})->AddComponent<Label>();
        title->SetFont(font);
        title->SetOverflow(Overflow::ShrinkContent);
        title->SetDimensions(400, 30);
        title->SetText("Row " + std::to_string(row) + " of a long list");
        title->SetDepth(2);
        auto* amount = Child("Amount", cell->Transform(), {300.0f, 0.0f, 0.0f})->AddComponent<Label>();
        amount->SetFont(font);
        // Unlike the title, which is held to 400 by 30, this label gets no fixed size, so a new
        // text can also change its dimensions.
        amount->SetOverflow(Overflow::ResizeFreely);
        amount->SetText(std::to_string(row * 100));
        amount->SetDepth(2);
        auto* badge = Child("Badge", cell->Transform(), {})->AddComponent<Widget>();
        // The offsets pull the badge's edges in by 8 from the cell's: 900 by 100 becomes 884 by
        // 84.
        badge->SetAnchor(cell, 8, 8, -8, -8);
        screen.labels.push_back(amount);
        // The tween benchmark picks by index, so the order matters: the frame of a row is at 5 *
        // row.
        screen.all.insert(screen.all.end(), {frame, icon, title, amount, badge});
    }
    return screen;
}

void BM_IdleFrameOf500Widgets(benchmark::State& state) {
    Engine::EngineLoop loop;
    Engine::ScriptedInput input;
    Screen500 screen = BuildScreen();
    // Queued before the first frame and without a press, so the pointer only hovers.
    input.PointerMove(Engine::ScriptedInput::NextFrame(), {640.0f, 360.0f});
    // Two untimed frames take the first layout and the pointer's arrival out of the measurement.
    loop.RunFrames(2, 1.0 / 60.0);
    for (auto _ : state) loop.Step(1.0 / 60.0);
    state.counters["widgets"] = static_cast<double>(screen.all.size());
}
BENCHMARK(BM_IdleFrameOf500Widgets)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameOf500Widgets(benchmark::State& state) {
    Engine::EngineLoop loop;
    Engine::ScriptedInput input;
    Screen500 screen = BuildScreen();
    int32_t frame = Engine::ScriptedInput::NextFrame();
    // No release follows, so the press lasts through the timed loop.
    input.PointerDown(frame, {640.0f, 360.0f}, 0);
    loop.RunFrames(2, 1.0 / 60.0);
    int64_t counter = 0;
    // Climbs by 7 a frame from 360 to 605, then jumps back to 100; it cannot pass 607, which is
    // inside the 720 high screen.
    float y = 360.0f;
    for (auto _ : state) {
        // The finger keeps dragging (back and forth within the screen) and
        // twenty labels change their text.
        y = y > 600.0f ? 100.0f : y + 7.0f;
        // The move is queued for the coming frame, so it has to precede the Step below.
        input.PointerMove(Engine::ScriptedInput::NextFrame(), {640.0f, y}, 0);
        for (size_t i = 0; i < 20; ++i) {
            // The window of twenty moves on by one label a frame and wraps: at counter 95 it
            // covers labels 95 to 99 and 0 to 14. The text is the counter, so from the second
            // frame on each write differs from what the label showed.
            screen.labels[static_cast<size_t>(counter + static_cast<int64_t>(i)) % screen.labels.size()]->SetText(
                std::to_string(counter));
        }
        ++counter;
        loop.Step(1.0 / 60.0);
    }
    state.counters["widgets"] = static_cast<double>(screen.all.size());
}
BENCHMARK(BM_BusyFrameOf500Widgets)->Unit(benchmark::kMicrosecond);

void BM_FrameOf500WidgetsWith50Tweens(benchmark::State& state) {
    Engine::EngineLoop loop;
    Screen500 screen = BuildScreen();
    // Every tenth widget fades in and out for ever.
    for (size_t i = 0; i < screen.all.size(); i += 10) {
        // Indices 0, 10, ... 490 make 50 tweens, and with five widgets a row they all fall on the
        // frames of even rows. One way takes a second, or 60 frames.
        auto* tween = Engine::AlphaTween::Begin(screen.all[i]->GameObject(), 1.0f, 0.2f);
        // Going back and forth keeps the tweens running however many iterations the library
        // chooses.
        tween->SetStyle(Engine::TweenStyle::PingPong);
    }
    loop.RunFrames(2, 1.0 / 60.0);
    for (auto _ : state) loop.Step(1.0 / 60.0);
    state.counters["widgets"] = static_cast<double>(screen.all.size());
}
BENCHMARK(BM_FrameOf500WidgetsWith50Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
