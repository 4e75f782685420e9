#pragma once

#include "framework/debugmenu/BraskDebugMenu.h"

#include "engine/core/Delegate.h"
#include "engine/core/TypeDescriptor.h"
#include "engine/core/ValueRef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BraskDebugMenuButton;

// The inspector page: one value (a component, or any value reached from one) with its text form, a
// button per element of a list or per field of a class to go one level deeper, and "<--" to go back.
// It keeps the path of where it stands as three stacks of equal depth: the path texts, the declared
// types and the values. A value given to SetTarget is a handle that reads as null once what holds it is
// destroyed; a level opened by a button is a step (a field, a list element) resolved again from the
// level below at each use, so that it never points into storage a list has since moved or freed.
// Fields are the ones the classes register with the engine (engine/core/TypeBuilder.h).
class BraskDebugMenu_SystemObject final : public BraskDebugMenu {
public:
    static constexpr const char* LOG_TAG = "[BraskDebugMenu_SystemObject] ";
    // Instance fields, public and non-public.
    static constexpr int DEFAULT_BINDING_FLAGS = 52;
    static constexpr const char* PREVIOUS_BUTTON_LABEL = "<--";

    // What an inspected value may implement to add buttons of its own; `parentMenuForButtonConstructor`
    // is the page to make them for.
    class ITarget {
    public:
        virtual ~ITarget() = default;
        virtual void OnRefreshButtons(const engine::Delegate<void(std::shared_ptr<BraskDebugMenuButton>)>& addButton,
                                      BraskDebugMenu& parentMenuForButtonConstructor) = 0;
    };

    explicit BraskDebugMenu_SystemObject(std::string menuName);

    // Empties the path.
    void Reset();
    // One level deeper, unless `path` is the current path already.
    void SetTarget(const std::string& path, const engine::TypeDescriptor* type, const engine::ValueRef& target);
    // One level back, when there is a level.
    void SetTargetPrevious();

    // The tops of the stacks: the empty text, none and null when they are empty.
    const std::string& _pCurrentPath() const;
    const engine::TypeDescriptor* _pCurrentType() const;
    engine::ValueRef _pCurrentTarget() const;
    size_t _pStackDepth() const { return _pathStack.size(); }

private:
    // How a level opened by a button is reached from the level below (null when that is gone).
    using Step = std::function<engine::ValueRef(const engine::ValueRef& parent)>;

    void PushTarget(const std::string& path, const engine::TypeDescriptor* type, engine::ValueRef target, Step step);
    void OnTargetChanged();
    void RefreshPageName();
    void RefreshButtons();
    void AddOwnButton(std::shared_ptr<BraskDebugMenuButton> button);
    std::string GetInfoText() const;

    std::vector<std::string> _pathStack;
    std::vector<const engine::TypeDescriptor*> _typeStack;
    // Per level: the value given to SetTarget, or the step from the level below.
    std::vector<engine::ValueRef> _targetStack;
    std::vector<Step> _stepStack;
    std::vector<std::shared_ptr<BraskDebugMenuButton>> _myButtons;
    mutable std::string _infoTextBuilder;
};
