#pragma once

#include "framework/debugmenu/BraskDebugMenu.h"

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <string>

// A debug page whose information area is split into a left and a right text column; the left column is
// the page's own text provider, the right one a second provider.
class BraskDebugMenu_TwoInfoColumns : public BraskDebugMenu {
public:
    explicit BraskDebugMenu_TwoInfoColumns(std::string menuName);

    using BraskDebugMenu::AddInfoTextFunction;
    // Sets both providers; with the flag, also a "Refresh Info" button.
    void AddInfoTextFunction(DTextFunction textAreaFunction, DTextFunction secondTextAreaFunction,
                             bool addTextRefreshButton);

    void RefreshText() override;

    const std::string& _pSecondColumnDebugInfo() const { return _secondColumnDebugInfo; }
    bool _pHasDefinedSecondColoumn() const { return _hasDefinedSecondColoumn; }
    const engine::Rect& _pLeftSide() const { return _leftSide; }
    const engine::Rect& _pRightSide() const { return _rightSide; }
    const engine::Rect& _pLeftTextContentRect() const { return _leftTextContentRect; }
    const engine::Rect& _pRightTextContentRect() const { return _rightTextContentRect; }

protected:
    void OnPreShow() override;
    void DrawInfoText() override;

private:
    DTextFunction _secondColoumTextFunction;
    std::string _secondColumnDebugInfo;
    bool _hasDefinedSecondColoumn = false;
    engine::Rect _leftSide;
    engine::Rect _rightSide;
    engine::Vector2 _leftScrollPosition;
    engine::Rect _leftTextContentRect;
    engine::Vector2 _rightScrollPosition;
    engine::Rect _rightTextContentRect;
};
