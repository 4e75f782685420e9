/*
 * Walks from one value into its fields and elements and rebuilds the page at each level. Opening
 * or leaving a level changes the four stacks together and then ends in OnTargetChanged, which
 * renews the name, buttons and text from the new top. A button press doesn't store the value it
 * opens: it pushes a step, and _pCurrentTarget replays the steps from the bottom whenever the
 * value is needed. The page's own buttons are tracked in _myButtons, so a rebuild removes those
 * and leaves the others in place.
 */
#include "diagnostics/debugmenu/BraskDebugMenu_SystemObject.h"

#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "utilities/reflection/ReflectedField.h"
#include "utilities/reflection/ReflectionExtensions.h"

#include "engine/core/TypeInfo.h"

#include <utility>

namespace {

using Action = BraskDebugMenuButton::Action;

// Plain values (numbers, truth values, texts) and enumerations have no fields to open.
bool IsPrimitive(const engine::TypeDescriptor& type) {
    return type.GetKind() == engine::TypeDescriptor::Kind::Plain ||
           type.GetKind() == engine::TypeDescriptor::Kind::Enum;
}

// The registered fields of the class and its bases, bases first, each with its declaring class.
std::vector<BraskEngine::ReflectedField> InstanceFields(const engine::TypeDescriptor& type) {
    std::vector<const engine::TypeInfo*> chain;
    // Collects the classes from derived to base and then reads them backwards: for C deriving from
    // B deriving from A, the chain is C, B, A and the fields come out as A's, B's, C's. A type
    // without a class gives an empty list.
    for (const engine::TypeInfo* info = type.Class(); info != nullptr; info = info->Base()) chain.push_back(info);
    std::vector<BraskEngine::ReflectedField> fields;
    for (auto info = chain.rbegin(); info != chain.rend(); ++info) {
        for (const auto& field : (*info)->OwnFields()) fields.emplace_back(*field, **info);
    }
    return fields;
}

}  // namespace

BraskDebugMenu_SystemObject::BraskDebugMenu_SystemObject(std::string menuName)
    : BraskDebugMenu(std::move(menuName), false) {
    AddInfoTextFunction(DTextFunction(this, &BraskDebugMenu_SystemObject::GetInfoText), true);
}

const std::string& BraskDebugMenu_SystemObject::_pCurrentPath() const {
    // The method returns a reference, so the empty case needs a string that outlives the call. A
    // reference into the stack ends with the next push or pop, so RefreshButtons copies the path
    // for its actions.
    static const std::string empty;
    return _pathStack.empty() ? empty : _pathStack.back();
}

const engine::TypeDescriptor* BraskDebugMenu_SystemObject::_pCurrentType() const {
    return _typeStack.empty() ? nullptr : _typeStack.back();
}

engine::ValueRef BraskDebugMenu_SystemObject::_pCurrentTarget() const {
    engine::ValueRef target;
    // A level without a step takes its stored value; a level with one applies it to the value
    // found so far. For "root", then "root.items", then "root.items[2]", level 0 reads the stored
    // value, level 1 its field and level 2 the element. A null on the way stays null in the steps
    // above it.
    for (size_t level = 0; level < _targetStack.size(); ++level) {
        target = _stepStack[level] ? _stepStack[level](target) : _targetStack[level];
    }
    return target;
}

void BraskDebugMenu_SystemObject::Reset() {
    _pathStack.clear();
    _typeStack.clear();
    _targetStack.clear();
    _stepStack.clear();
    OnTargetChanged();
}

void BraskDebugMenu_SystemObject::SetTarget(const std::string& path, const engine::TypeDescriptor* type,
                                            const engine::ValueRef& target) {
    PushTarget(path, type, target, {});
}

void BraskDebugMenu_SystemObject::PushTarget(const std::string& path, const engine::TypeDescriptor* type,
                                             engine::ValueRef target, Step step) {
    // The comparison is with the top level alone. An empty path on empty stacks also counts as
    // equal and is ignored.
    if (path == _pCurrentPath()) return;
    // _pCurrentTarget indexes the target and step stacks by the same level, so the four pushes
    // belong together and must be complete before the refresh.
    _pathStack.push_back(path);
    _typeStack.push_back(type);
    _targetStack.push_back(std::move(target));
    _stepStack.push_back(std::move(step));
    OnTargetChanged();
}

void BraskDebugMenu_SystemObject::SetTargetPrevious() {
    if (_pathStack.empty()) return;
    _pathStack.pop_back();
    _typeStack.pop_back();
    _targetStack.pop_back();
    _stepStack.pop_back();
    OnTargetChanged();
}

void BraskDebugMenu_SystemObject::OnTargetChanged() {
    // Sizes are recalculated last, once the name, buttons and text of the new level are in place.
    RefreshPageName();
    RefreshButtons();
    RefreshText();
    RecalculateSizes();
}

void BraskDebugMenu_SystemObject::RefreshPageName() {
    const std::string& path = _pCurrentPath();
    if (path.empty()) {
        _debugMenuName.clear();
        return;
    }
    _debugMenuName = path;
    // With path "root.speed" and a type named "float" the name is "root.speed (float)"; without a
    // declared type the path stands alone.
    if (const engine::TypeDescriptor* type = _pCurrentType()) _debugMenuName += " (" + type->Name() + ")";
}

std::string BraskDebugMenu_SystemObject::GetInfoText() const {
    _infoTextBuilder.clear();
    const engine::ValueRef target = _pCurrentTarget();
    _infoTextBuilder += target ? target.ToString() : std::string("null");
    return _infoTextBuilder;
}

void BraskDebugMenu_SystemObject::AddOwnButton(std::shared_ptr<BraskDebugMenuButton> button) {
    if (!button) return;
    // Recorded before the move empties the pointer, so that the next rebuild can find and remove
    // the button.
    _myButtons.push_back(button);
    AddButton(std::move(button));
}

void BraskDebugMenu_SystemObject::RefreshButtons() {
    for (const std::shared_ptr<BraskDebugMenuButton>& button : _myButtons) RemoveButton(button);
    _myButtons.clear();
    // Comes before the null check below, so a level whose value is gone still offers the way back.
    // The bottom level gets no such button.
    if (_pathStack.size() > 1) {
        AddOwnButton(std::make_shared<BraskDebugMenuButton>(*this, std::string(PREVIOUS_BUTTON_LABEL),
                                                            Action([this] { SetTargetPrevious(); })));
    }
    const engine::ValueRef target = _pCurrentTarget();
    if (!target) return;
    const std::string path = _pCurrentPath();
    const engine::TypeDescriptor* type = _pCurrentType();
    if (BraskEngine::Extensions::IsArrayOrList(target)) {
        const engine::TypeDescriptor* elementType = BraskEngine::Extensions::GetArrayOrListElementType(type);
        const int count = BraskEngine::Extensions::GetArrayOrListSize(target);
        for (int index = 0; index < count; ++index) {
            AddOwnButton(std::make_shared<BraskDebugMenuButton>(
                *this, "Element " + std::to_string(index), Action([this, path, elementType, index] {
                    const engine::ValueRef list = _pCurrentTarget();
                    // The list may have shrunk since the button was made: with three elements
                    // left, a press on "Element 4" does nothing.
                    if (!list || index >= BraskEngine::Extensions::GetArrayOrListSize(list)) return;
                    // PushTarget rebuilds the buttons, including the one whose action is running,
                    // so it comes last and no capture is read after it.
                    PushTarget(path + "[" + std::to_string(index) + "]", elementType, {},
                               [index](const engine::ValueRef& parent) {
                                   // Checked at each replay as well, since the list can shrink
                                   // while the element's level is open; the level then reads as
                                   // null.
                                   if (!parent || index >= BraskEngine::Extensions::GetArrayOrListSize(parent)) {
                                       return engine::ValueRef();
                                   }
                                   return parent.Inner(BraskEngine::Extensions::GetArrayOrListElement(parent, index));
                               });
                })));
        }
    } else if (type != nullptr && !IsPrimitive(*type)) {
        // Fields come from the declared type: a field declared as a base class lists the base's
        // fields even when it holds a derived object.
        for (const BraskEngine::ReflectedField& field : InstanceFields(*type)) {
            AddOwnButton(std::make_shared<BraskDebugMenuButton>(*this, field.Name(), Action([this, path, field] {
                if (!_pCurrentTarget()) return;
                PushTarget(path + "." + field.Name(), &field.FieldType(), {}, [field](const engine::ValueRef& parent) {
                    return parent ? parent.Inner(field.GetValue(parent)) : engine::ValueRef();
                });
            })));
        }
    }
    // Buttons from the value itself also go through AddOwnButton, so they disappear with the rest
    // at the next rebuild.
    if (auto* own = dynamic_cast<ITarget*>(target.GetObject())) {
        own->OnRefreshButtons(
            engine::Delegate<void(std::shared_ptr<BraskDebugMenuButton>)>(
                [this](std::shared_ptr<BraskDebugMenuButton> button) { AddOwnButton(std::move(button)); }),
            *this);
    }
}
