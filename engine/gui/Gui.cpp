/*
 * Passes the static GUI calls on to the GuiSystem of the current engine, looked up afresh on each
 * call. Colours, the enabled flag and the skin live in that system, so a setter affects later
 * calls on the same engine and is dropped when there is none. Widgets called without a style take
 * it from the skin, or from a default skin if none is set.
 */
#include "engine/gui/Gui.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

GuiSystem* Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetGui() : nullptr;
}

// The result may refer into the system's current skin, so use it at once and do not keep it across
// SetSkin.
const GuiSkin& SkinOf(GuiSystem& gui) {
    // Built on first use and shared by every later call that finds no skin.
    static const GuiSkin fallback;
    return gui.skin ? *gui.skin : fallback;
}

}  // namespace

void Gui::Label(const Rect& rect, const std::string& text) {
    if (GuiSystem* gui = Current()) gui->Label(rect, text, SkinOf(*gui).label);
}

void Gui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
    if (GuiSystem* gui = Current()) gui->Label(rect, text, style);
}

bool Gui::Button(const Rect& rect, const std::string& text) {
    GuiSystem* gui = Current();
    // The null test must come first, as SkinOf dereferences the system.
    return gui != nullptr && gui->Button(rect, text, SkinOf(*gui).button);
}

bool Gui::Button(const Rect& rect, const std::string& text, const GuiStyle& style) {
    GuiSystem* gui = Current();
    return gui != nullptr && gui->Button(rect, text, style);
}

void Gui::Box(const Rect& rect, const std::string& text) {
    if (GuiSystem* gui = Current()) gui->Box(rect, text, SkinOf(*gui).box);
}

void Gui::Box(const Rect& rect, const std::string& text, const GuiStyle& style) {
    if (GuiSystem* gui = Current()) gui->Box(rect, text, style);
}

Vector2 Gui::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect) {
    GuiSystem* gui = Current();
    // Without an engine the position comes back unchanged, so a caller that stores the result
    // keeps its place.
    return gui != nullptr ? gui->BeginScrollView(position, scrollPosition, viewRect) : scrollPosition;
}

void Gui::EndScrollView() {
    if (GuiSystem* gui = Current()) gui->EndScrollView();
}

Color Gui::GetColor() { return Current() != nullptr ? Current()->color : Color::WHITE; }

void Gui::SetColor(const Color& color) {
    if (GuiSystem* gui = Current()) gui->color = color;
}

Color Gui::GetBackgroundColor() { return Current() != nullptr ? Current()->backgroundColor : Color::WHITE; }

void Gui::SetBackgroundColor(const Color& color) {
    if (GuiSystem* gui = Current()) gui->backgroundColor = color;
}

// Answers true without an engine, even after SetEnabled(false).
bool Gui::GetEnabled() { return Current() == nullptr || Current()->enabled; }

void Gui::SetEnabled(bool enabled) {
    if (GuiSystem* gui = Current()) gui->enabled = enabled;
}

std::shared_ptr<GuiSkin> Gui::GetSkin() { return Current() != nullptr ? Current()->skin : nullptr; }

void Gui::SetSkin(std::shared_ptr<GuiSkin> skin) {
    // Setting null is allowed: widgets then draw with the default skin.
    if (GuiSystem* gui = Current()) gui->skin = std::move(skin);
}

GuiEventType Gui::CurrentEventType() {
    return Current() != nullptr ? Current()->CurrentEventType() : GuiEventType::Layout;
}

void GuiLayout::BeginArea(const Rect& screenRect) {
    if (GuiSystem* gui = Current()) gui->BeginArea(screenRect);
}

void GuiLayout::EndArea() {
    if (GuiSystem* gui = Current()) gui->EndArea();
}

Vector2 GuiLayout::BeginScrollView(Vector2 scrollPosition) {
    GuiSystem* gui = Current();
    return gui != nullptr ? gui->LayoutBeginScrollView(scrollPosition) : scrollPosition;
}

void GuiLayout::EndScrollView() {
    // Ends the view through the same system call as Gui::EndScrollView; only the beginnings
    // differ.
    if (GuiSystem* gui = Current()) gui->EndScrollView();
}

void GuiLayout::Label(const std::string& text, const GuiStyle& style, float width, float height) {
    if (GuiSystem* gui = Current()) gui->LayoutLabel(text, style, width, height);
}

}  // namespace engine
