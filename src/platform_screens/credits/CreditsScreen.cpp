/*
 * Builds the credits popup and runs it afterwards. CreditsScreen::Init fills the widget pool, then
 * makes one section object per loaded section, and each section makes one placeholder per line;
 * the pool pointer is handed down that chain. From then on the placeholders act by themselves,
 * fetching a widget when seen and returning it when not, while CreditsScrollingInput moves the
 * list frame by frame. A placeholder must get its line and pool through Init before its first
 * visibility notice, since without a pool it ignores the notice.
 */
#include "platform_screens/credits/CreditsScreen.h"

#include <exception>
#include <utility>

#include "backend/config/VersionInformation.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/server/ServerEnvironmentProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Renderer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::PlatformScreens {

namespace {

// Under `parent` at `localPosition`, unscaled and unrotated.
void PlaceUnder(Engine::Transform* child, Engine::Transform* parent, Engine::Vector3 localPosition) {
    child->SetParent(parent, false);
    child->SetLocalPosition(localPosition);
    child->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    child->SetLocalRotation(Engine::Quaternion::Identity());
}

// The text is set even when the label is hidden, because a pooled widget still carries the text of
// the line it showed before. A label that is not wired up is skipped.
void ShowLabel(Engine::Widgets::Label* label, bool shown, const std::string& text) {
    if (label == nullptr) return;
    label->SetText(text);
    label->GameObject()->SetActive(shown);
}

// May still return null when the locator has no such service, so callers test the result before
// use.
template <class T>
std::shared_ptr<T> OrLocated(std::shared_ptr<T> given) {
    return given != nullptr ? std::move(given) : ::ServiceLocator<T>::Service();
}

}  // namespace

// ---- GUICreditsNameAndTitle

void GUICreditsNameAndTitle::Init(const CreditsNameAndTitle& creditsName) {
    // Only the title decides the layout: a line with a title but no name keeps the two-label form,
    // with an empty name label.
    const bool onlyName = creditsName.Title.empty();
    ShowLabel(m_onlyNameLabel.Get(), onlyName, onlyName ? creditsName.FullName : std::string());
    ShowLabel(m_name.Get(), !onlyName, onlyName ? std::string() : creditsName.FullName);
    ShowLabel(m_title.Get(), !onlyName, creditsName.Title);
}

// Flag and active state change together; GetNameInPool looks only at the flag, so switching the
// object by hand would leave the two out of step.
void GUICreditsNameAndTitle::SetInPool(bool isInPool) {
    m_inPool = isInPool;
    GameObject()->SetActive(!isInPool);
}

// ---- CreditsLinePool

void CreditsLinePool::Init() {
    for (int32_t i = 0; i < m_initialFill; ++i) {
        // A new widget counts as lent until it is marked, so without this call the initial fill
        // would never be handed out.
        AddNewNameToPool()->SetInPool(true);
    }
}

GUICreditsNameAndTitle* CreditsLinePool::AddNewNameToPool() {
    if (m_template.Get() == nullptr) {
        throw Runtime::InvalidOperationException("The credits line pool has no name-and-title template.");
    }
    // The clone starts under the pool's own transform. Its entry stays in the list while it is
    // lent, which is how it is found again once returned.
    auto* created = Engine::Object::Instantiate(m_template.Get(), Transform(), false);
    m_guiCreditsNames.emplace_back(created);
    return created;
}

GUICreditsNameAndTitle* CreditsLinePool::GetNameInPool() const {
    // Scans from the front, so the earliest created free widget wins: with entries 0 and 3 free,
    // entry 0 is lent. Entries whose widget no longer exists are passed over.
    for (const auto& name : m_guiCreditsNames) {
        if (name.Get() != nullptr && name->InPool()) return name.Get();
    }
    return nullptr;
}

GUICreditsNameAndTitle* CreditsLinePool::FetchNameFromPool() {
    if (GUICreditsNameAndTitle* pooled = GetNameInPool()) {
        pooled->SetInPool(false);
        return pooled;
    }
    return AddNewNameToPool();
}

void CreditsLinePool::ReturnNameToPool(GUICreditsNameAndTitle* pooledNameAndTitle) {
    if (pooledNameAndTitle == nullptr) return;
    // Takes the widget off the placeholder, so that it no longer hangs under a line it does not
    // show.
    PlaceUnder(pooledNameAndTitle->Transform(), Transform(), Engine::Vector3());
    pooledNameAndTitle->SetInPool(true);
}

// ---- GUICreditsLineProxy

GUICreditsLineProxy::GUICreditsLineProxy() {
    // Visibility notices arrive by name, so these strings must match the names of the notices
    // exactly.
    RegisterInvokable("OnBecameVisible", &GUICreditsLineProxy::OnBecameVisible);
    RegisterInvokable("OnBecameInvisible", &GUICreditsLineProxy::OnBecameInvisible);
}

void GUICreditsLineProxy::Init(CreditsNameAndTitle creditsName, CreditsLinePool* creditsNamePool) {
    m_creditsName = std::move(creditsName);
    m_creditsNamePool = creditsNamePool;
}

void GUICreditsLineProxy::Start() {
    auto* renderer = GameObject()->GetComponent<Engine::Renderer>();
    if (renderer != nullptr && renderer->IsVisible()) OnBecameVisible();
}

void GUICreditsLineProxy::OnBecameVisible() {
    // A placeholder holds at most one widget. A repeated notice, such as one after Start has
    // already called this, would otherwise borrow a second widget and lose track of the first.
    if (m_activeGuiObject.Get() != nullptr || m_creditsNamePool.Get() == nullptr) return;
    GUICreditsNameAndTitle* widget = m_creditsNamePool->FetchNameFromPool();
    widget->Init(m_creditsName);
    PlaceUnder(widget->Transform(), Transform(), Engine::Vector3());
    m_activeGuiObject = widget;
}

void GUICreditsLineProxy::OnBecameInvisible() {
    // A placeholder that is inactive in the hierarchy keeps its widget; when it is seen again,
    // OnBecameVisible finds the widget still held and leaves it in place.
    if (m_activeGuiObject.Get() == nullptr || !GameObject()->ActiveInHierarchy()) return;
    if (m_creditsNamePool.Get() != nullptr) m_creditsNamePool->ReturnNameToPool(m_activeGuiObject.Get());
    m_activeGuiObject = nullptr;
}

// ---- GUICreditsSection

void GUICreditsSection::Init(const CreditsSection& creditsSection, CreditsLinePool* creditsLinePool) {
    if (m_sectionName.Get() != nullptr) m_sectionName->SetText(creditsSection.SectionName);
    for (size_t j = 0; j < creditsSection.NameAndTitles.size(); ++j) {
        CreateName(creditsSection.NameAndTitles[j], creditsLinePool, static_cast<int32_t>(j));
    }
    // Runs once, after the last line has been added, so that the grid arranges the complete list.
    if (m_grid.Get() != nullptr) m_grid->Reposition();
}

void GUICreditsSection::CreateName(const CreditsNameAndTitle& nameAndTitle, CreditsLinePool* creditsLinePool,
                                   int32_t index) {
    if (m_placeholderTemplate.Get() == nullptr) {
        throw Runtime::InvalidOperationException("The credits section has no placeholder template.");
    }
    auto* placeholder = Engine::Object::Instantiate(m_placeholderTemplate.Get());
    placeholder->Init(nameAndTitle, creditsLinePool);
    Engine::Transform* parent = m_grid.Get() != nullptr ? m_grid->Transform() : Transform();
    // One unit down per index keeps the lines in order from the top: index 2 starts at y = -2.
    // Without a grid they hang under the section itself and keep this spacing.
    PlaceUnder(placeholder->Transform(), parent, Engine::Vector3(0.0f, -static_cast<float>(index), 0.0f));
}

// ---- CreditsScrollingInput

void CreditsScrollingInput::OnPress(bool pressed) {
    m_pressed = pressed;
    if (m_scrollView.Get() != nullptr) m_scrollView->Press(pressed);
}

void CreditsScrollingInput::OnDrag(Engine::Vector2) {
    if (m_scrollView.Get() != nullptr && IsActiveAndEnabled()) m_scrollView->Drag();
}

// Moves the list up until its end is at mid-screen. Content 600 high on a screen 400 high stops at
// 600 - 200 = 400. Content 100 high gives a limit of -100, which a list starting at 0 has already
// passed, so it never moves. The limit is checked before the step, so the last step may overshoot
// by up to one frame's movement.
void CreditsScrollingInput::Update() {
    if (m_pressed || m_scrollView.Get() == nullptr || m_creditsParent.Get() == nullptr) return;
    const float reached = m_creditsParent->LocalPosition().y + m_scrollView->Transform()->LocalPosition().y;
    const float height = m_scrollView->GetBounds().Extents().y * 2.0f;
    if (reached >= height - static_cast<float>(Engine::Screen::Height()) / 2.0f) return;
    Engine::Vector3 position = m_creditsParent->Position();
    position.y += m_scrollSpeed * Engine::Time::DeltaTime();
    m_creditsParent->SetPosition(position);
}

// ---- CreditsScreen

void CreditsScreen::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    const auto* given = dynamic_cast<const InitContext*>(context.get());
    // A null context or one of another type falls back to this empty one, whose null members then
    // lead to the service locator. It is a named local because services refers to it for the rest
    // of the method.
    const InitContext none;
    const InitContext& services = given != nullptr ? *given : none;
    m_tweakData = services.TweakData;
    if (m_tweakData == nullptr) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) m_tweakData = gameData->TweakData();
    }

    if (m_pool.Get() != nullptr) m_pool->Init();
    if (m_scrollView.Get() != nullptr) m_scrollView->ResetPosition();
    CreateGUISections();

    const auto version = OrLocated(services.VersionInformation);
    const auto player = OrLocated(services.PlayerController);
    const auto environment = OrLocated(services.ServerEnvironment);
    if (m_versionLabel.Get() != nullptr) {
        // For example "1.2.3 (AB3)", then "customer-7 (dev)" on the second line. A missing service
        // leaves its part empty but keeps the brackets.
        m_versionLabel->SetText((version ? version->AppVersion() : std::string()) + " (" + ExtractABGroupNumber() +
                                ")\n" + (player ? player->CustomerId() : std::string()) + " (" +
                                (environment ? environment->Get() : std::string()) + ")");
    }
}

void CreditsScreen::Show(std::function<void()> onDone) {
    GUIFullscreenPopup::Show(std::move(onDone));
    if (m_table.Get() != nullptr) m_table->Transform()->SetLocalPosition(Engine::Vector3());
}

// Adds to whatever the table already holds, so a second call would append the sections again.
void CreditsScreen::CreateGUISections() {
    CreditsData data;
    const std::vector<CreditsSection> sections = data.CreateData();
    for (size_t i = 0; i < sections.size(); ++i) CreateGUISection(sections[i], static_cast<int32_t>(i));
    if (m_table.Get() == nullptr) return;
    m_table->Reposition();
    Engine::Transform* table = m_table->Transform();
    for (int32_t i = 0; i < table->ChildCount(); ++i) {
        Engine::Transform* child = table->GetChild(i);
        // Keeps the height the table has just assigned and clears x and z, so this must follow
        // Reposition.
        child->SetLocalPosition(Engine::Vector3(0.0f, child->LocalPosition().y, 0.0f));
    }
}

void CreditsScreen::CreateGUISection(const CreditsSection& section, int32_t index) {
    if (m_sectionTemplate.Get() == nullptr) {
        throw Runtime::InvalidOperationException("The credits screen has no section template.");
    }
    auto* created = Engine::Object::Instantiate(m_sectionTemplate.Get());
    created->Init(section, m_pool.Get());
    Engine::Transform* parent = m_table.Get() != nullptr ? m_table->Transform() : Transform();
    PlaceUnder(created->Transform(), parent, Engine::Vector3(0.0f, -static_cast<float>(index), 0.0f));
}

// "AB3_spring_test" gives "AB3". Without an underscore find returns npos and substr takes the
// whole name, so "Whole" stays "Whole". The exception for a missing configuration is thrown and
// caught right here, so the screen still opens.
std::string CreditsScreen::ExtractABGroupNumber() const {
    try {
        if (m_tweakData == nullptr) {
            throw Runtime::NullReferenceException("The tweak configuration, and with it its name, is missing.");
        }
        const std::string& name = m_tweakData->ConfigName;
        return name.substr(0, name.find('_'));
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
        return "!";
    }
}

// The strings are the names templates use, so a renamed class must keep its string unless the
// templates change with it.
void RegisterCreditsComponents() {
    Engine::ComponentRegistry::Register<CreditsScreen>("CreditsScreen");
    Engine::ComponentRegistry::Register<CreditsLinePool>("CreditsLinePool");
    Engine::ComponentRegistry::Register<GUICreditsSection>("GUICreditsSection");
    Engine::ComponentRegistry::Register<GUICreditsLineProxy>("GUICreditsLineProxy");
    Engine::ComponentRegistry::Register<GUICreditsNameAndTitle>("GUICreditsNameAndTitle");
    Engine::ComponentRegistry::Register<CreditsScrollingInput>("CreditsScrollingInput");
}

}  // namespace Brask::Tezra::PlatformScreens
