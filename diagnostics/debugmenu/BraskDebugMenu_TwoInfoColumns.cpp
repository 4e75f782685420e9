/*
 * Splits the information area into two equal halves and draws a separately scrolled text in each.
 * OnPreShow has to set the halves before RefreshText measures the texts against them, and
 * DrawInfoText uses the stored results. Without a manager there is neither area nor style, so
 * placing, measuring and drawing are skipped.
 */
#include "diagnostics/debugmenu/BraskDebugMenu_TwoInfoColumns.h"

#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "engine/gui/Gui.h"

#include <utility>

namespace {

// A column's content: its rectangle less the scroll bar and the padding, as high as its wrapped text.
engine::Rect ColumnContent(const BraskDebugMenuManager& manager, const engine::Rect& side, const std::string& text) {
    engine::Rect content = side;
    // The width must be reduced first, because the height depends on where the text wraps: if bar
    // and padding take 20, a side 400 wide wraps at 380.
    content.width -= manager._pScrollBarWidth() + BraskDebugMenuManager::TEXT_AREA_PADDING;
    content.height = manager._pInfoTextStyle().CalcHeight(text, content.width);
    return content;
}

void DrawColumn(const BraskDebugMenuManager& manager, const engine::Rect& side, engine::Vector2& scroll,
                const engine::Rect& content, const std::string& text) {
    // The new scroll position has to be stored for the next draw, or the column would not stay
    // where the user scrolled it.
    scroll = engine::Gui::BeginScrollView(side, scroll, content);
    engine::Gui::Label(content, text, manager._pInfoTextStyle());
    engine::Gui::EndScrollView();
}

}  // namespace

BraskDebugMenu_TwoInfoColumns::BraskDebugMenu_TwoInfoColumns(std::string menuName)
    : BraskDebugMenu(std::move(menuName), false) {}

void BraskDebugMenu_TwoInfoColumns::AddInfoTextFunction(DTextFunction textAreaFunction,
                                                        DTextFunction secondTextAreaFunction,
                                                        bool addTextRefreshButton) {
    _secondColoumTextFunction = std::move(secondTextAreaFunction);
    AddInfoTextFunction(std::move(textAreaFunction), addTextRefreshButton);
}

void BraskDebugMenu_TwoInfoColumns::OnPreShow() {
    const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance();
    if (manager == nullptr) return;
    _leftSide = manager->_pInfoTextDisplayArea();
    // An area at x 100 with width 600 gives a left side from 100 to 400 and a right side from 400
    // to 700.
    _leftSide.width /= 2.0f;
    _rightSide = _leftSide;
    _rightSide.x += _leftSide.width;
}

void BraskDebugMenu_TwoInfoColumns::RefreshText() {
    if (_secondColoumTextFunction) {
        _secondColumnDebugInfo = _secondColoumTextFunction();
        _hasDefinedSecondColoumn = true;
    }
    // The base class renews the left text, so it runs before that text is measured.
    BraskDebugMenu::RefreshText();
    if (const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance()) {
        _leftTextContentRect = ColumnContent(*manager, _leftSide, _pDebugText());
        _rightTextContentRect = ColumnContent(*manager, _rightSide, _secondColumnDebugInfo);
    }
}

void BraskDebugMenu_TwoInfoColumns::DrawInfoText() {
    const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance();
    if (manager == nullptr || !_pHasTextDefined()) return;
    DrawColumn(*manager, _leftSide, _leftScrollPosition, _leftTextContentRect, _pDebugText());
    if (_hasDefinedSecondColoumn) {
        DrawColumn(*manager, _rightSide, _rightScrollPosition, _rightTextContentRect, _secondColumnDebugInfo);
    }
}
