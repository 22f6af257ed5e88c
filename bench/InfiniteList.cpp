// The frame cost of scrolling a pooled infinite list of 10,000 items against
// one of 100: the pool is the same size (visible rows plus the extra buffer),
// so the ratio of the two frame costs should stay near 1. Each frame moves
// the view by half a row, back and forth over 80 rows, so rows keep leaving
// the panel and being rebound.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Root.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace {

using namespace Engine::Widgets;
using Brask::Tezra::UI::Widgets::BaseInfiniteElementData;
using Brask::Tezra::UI::Widgets::InfiniteElementList;
using Brask::Tezra::UI::Widgets::InfiniteItemBehavior;
using Brask::Tezra::UI::Widgets::InfiniteListPopulator;

constexpr float kCell = 30.0f;
constexpr double kFrame = 1.0 / 60.0;

Engine::GameObject* Child(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetLayer(Engine::LayerMask::kGuiLayer);
    object->Transform()->SetParent(parent, false);
    return object;
}

// A vertical view showing 20 rows of 30 units over `items` items.
class ListScreen {
public:
    explicit ListScreen(int32_t items) {
        Engine::Screen::SetResolution(1280, 720);
        Root* root = Root::CreateRoot();
        Engine::GameObject* viewObject = Child("View", root->Transform());
        auto* panel = viewObject->AddComponent<Panel>();
        panel->SetClipping(Clipping::SoftClip);
        panel->SetBaseClipRegion({0.0f, 0.0f, 400.0f, 600.0f});
        m_view = viewObject->AddComponent<ScrollView>();
        m_view->SetMovement(Movement::Vertical);
        m_view->SetDragEffect(DragEffect::None);
        Engine::GameObject* gridObject = Child("Grid", viewObject->Transform());
        gridObject->Transform()->SetLocalPosition({0.0f, 300.0f, 0.0f});
        auto* grid = gridObject->AddComponent<Grid>();
        grid->SetArrangement(Arrangement::Vertical);
        grid->SetCellHeight(kCell);

        Engine::GameObject* rowTemplate = Engine::GameObject::Create("Row");
        rowTemplate->SetActive(false);
        auto* widget = rowTemplate->AddComponent<Widget>();
        widget->SetDimensions(400, static_cast<int32_t>(kCell));
        rowTemplate->AddComponent<InfiniteItemBehavior>()->SetElementWidget(widget);

        m_list = Child("List", root->Transform())->AddComponent<InfiniteListPopulator>();
        m_list->Grid = Engine::Ref<Grid>(grid);
        m_list->DraggablePanel = Engine::Ref<ScrollView>(m_view);
        m_list->EnableLog = false;
        m_list->SetItemTemplate(rowTemplate);
        InfiniteElementList data;
        for (int32_t i = 0; i < items; ++i) {
            data.push_back(std::make_shared<BaseInfiniteElementData>());
            data.back()->DataListIndex = i;
        }
        m_list->Init(data);
        m_loop.RunFrames(4, kFrame);
    }

    void Frame() {
        if (m_travelled >= 80 * kCell) m_direction = -1.0f;
        if (m_travelled <= 0.0f) m_direction = 1.0f;
        const float step = kCell * 0.5f * m_direction;
        m_travelled += step;
        m_view->MoveRelative({0.0f, step, 0.0f});
        m_loop.Step(kFrame);
    }

    size_t Rows() const { return m_list->GetPoolObjects().size(); }

private:
    Engine::EngineLoop m_loop;
    ScrollView* m_view = nullptr;
    InfiniteListPopulator* m_list = nullptr;
    float m_travelled = 0.0f;
    float m_direction = 1.0f;
};

void BM_ScrollFrame(benchmark::State& state) {
    ListScreen screen(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) screen.Frame();
    state.counters["rows"] = static_cast<double>(screen.Rows());
}
BENCHMARK(BM_ScrollFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Seconds per frame over `frames` frames of a fresh screen.
double SecondsPerFrame(int32_t items, int32_t frames) {
    ListScreen screen(items);
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < frames; ++i) screen.Frame();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

// The cost of a frame over 10,000 items divided by that over 100.
void BM_ScrollFrameRatio10000To100(benchmark::State& state) {
    double small = 0.0;
    double large = 0.0;
    for (auto _ : state) {
        small += SecondsPerFrame(100, 320);
        large += SecondsPerFrame(10000, 320);
    }
    state.counters["ratio"] = large / small;
}
BENCHMARK(BM_ScrollFrameRatio10000To100)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
