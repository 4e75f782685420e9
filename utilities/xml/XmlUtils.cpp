/*
 * Finds, makes, moves and removes child elements through one linear search over the direct
 * children, to which the name and path variants supply a test. New elements made by name are
 * checked, appended and then given their namespace, because resolving it needs the parent chain.
 * Elements from a factory are checked after they are made and then moved into place. A set action
 * runs last, on the node already in the document, so what it throws does not undo the append.
 */
#include "utilities/xml/XmlUtils.h"

#include "utilities/xml/XmlNames.h"
#include "utilities/xml/XmlNamespaces.h"

#include "engine/core/Errors.h"

#include <string>
#include <vector>

namespace BraskEngine::XmlUtils {

namespace {

void CheckParent(const pugi::xml_node& parentElem) {
    if (!parentElem) throw engine::NullReferenceError("[XmlUtils] A parent element is required");
}

bool IsElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only the ASCII letters, whatever the locale; bytes of multi-byte characters must
        // match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The test holds its own copy of the name, so it does not depend on how long the caller's text
// lives.
ChildTest NamedExactly(std::string_view childName) {
    return [name = std::string(childName)](const pugi::xml_node& child) { return name == child.name(); };
}

// Yields one name more than there are separators: "Items/Item" gives two, "a//b" gives "a", "" and
// "b". The views point into `path`, which must outlive them.
std::vector<std::string_view> PathNames(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (true) {
        const size_t cut = path.find_first_of("/\\", start);
        names.push_back(path.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return names;
        start = cut + 1;
    }
}

}  // namespace

pugi::xml_node FindXmlChild(const pugi::xml_node& parentElem, const ChildTest& match) {
    CheckParent(parentElem);
    for (pugi::xml_node child = parentElem.first_child(); child; child = child.next_sibling()) {
        // The type is tested first, so `match` is never called with a text or comment node.
        if (IsElement(child) && (!match || match(child))) return child;
    }
    return {};
}

pugi::xml_node FindXmlElement(const pugi::xml_node& parentElem, std::string_view elementPath) {
    CheckParent(parentElem);
    if (elementPath.empty()) return {};
    pugi::xml_node current = parentElem;
    for (const std::string_view name : PathNames(elementPath)) {
        // Each step commits to the first match and never goes back: if the first "Items" has no
        // "Item", a second "Items" is not tried.
        current =
            FindXmlChild(current, [name](const pugi::xml_node& child) { return EqualsIgnoreCase(child.name(), name); });
        if (!current) return {};
    }
    return current;
}

pugi::xml_node SetXmlChild(pugi::xml_node parentElem, std::string_view childName, const ChildAction& setAction) {
    CheckParent(parentElem);
    pugi::xml_node child = FindXmlChild(parentElem, NamedExactly(childName));
    if (!child) {
        // Checked before the append, so a refused name leaves the document unchanged. A child that
        // was found skips the check.
        XmlNames::CheckName(childName);
        child = parentElem.append_child(std::string(childName).c_str());
        // An unprefixed child would otherwise inherit a default namespace from its ancestors. The
        // call writes xmlns="" only when there is one to cancel.
        XmlNamespaces::SetNamespaceUri(child, "");
    }
    if (setAction) setAction(child);
    return child;
}

pugi::xml_node SetXmlChild(pugi::xml_node parentElem, const ChildTest& findPred, const ChildFactory& createFunc,
                           const ChildAction& setAction) {
    CheckParent(parentElem);
    const pugi::xml_node found = FindXmlChild(parentElem, findPred);
    // The action is handed on and run by AddXmlChild, so it runs once on either path.
    if (!found) return AddXmlChild(parentElem, createFunc, setAction);
    if (setAction) setAction(found);
    return found;
}

pugi::xml_node AddXmlChild(pugi::xml_node parentElem, std::string_view childName, const ChildAction& setAction) {
    CheckParent(parentElem);
    XmlNames::CheckName(childName);
    pugi::xml_node child = parentElem.append_child(std::string(childName).c_str());
    // An unprefixed child of "p:a", with p bound to "u", gets xmlns="u" unless "u" is already the
    // default namespace there. The child's name itself gains no prefix.
    XmlNamespaces::SetNamespaceUri(child, XmlNamespaces::GetNamespaceUri(parentElem));
    if (setAction) setAction(child);
    return child;
}

pugi::xml_node AddXmlChild(pugi::xml_node parentElem, const ChildFactory& createFunc, const ChildAction& setAction) {
    CheckParent(parentElem);
    // A missing factory yields a null node and so ends in the same error as a factory that makes
    // nothing.
    const pugi::xml_node made = createFunc ? createFunc() : pugi::xml_node();
    if (!made || !IsElement(made)) throw engine::InvalidOperationError("Failed to create child element");
    // The factory has already built the element, so its names can only be checked afterwards. Only
    // the element and its own attributes are looked at, not its descendants.
    bool valid = XmlNames::IsValidName(made.name());
    for (const pugi::xml_attribute& attribute : made.attributes())
        valid = valid && XmlNames::IsValidName(attribute.name());
    if (!valid) {
        // The refused element leaves the document the factory made it in.
        const std::string name = made.name();
        // The name is copied before this because removing the node frees it, and both errors below
        // still need the text.
        made.parent().remove_child(made);
        // Throws when the element's own name is the invalid one; getting past it means that an
        // attribute name was.
        XmlNames::CheckName(name);
        throw engine::ArgumentError("[XmlNames] Invalid XML attribute name in element '" + name + "'");
    }
    // Moves the node itself with its attributes and children, and yields a null node when pugixml
    // refuses the move. No namespace declaration is added here, so unprefixed names take the
    // default namespace in scope at the new place.
    const pugi::xml_node child = parentElem.append_move(made);
    if (!child) {
        throw engine::InvalidOperationError(
            "[XmlUtils] The element cannot be appended: it is of another document or holds the parent");
    }
    if (setAction) setAction(child);
    return child;
}

void RemoveXmlChild(pugi::xml_node parentElem, std::string_view childName) {
    // The null check on the parent is left to the overload called here.
    RemoveXmlChild(parentElem, NamedExactly(childName));
}

void RemoveXmlChild(pugi::xml_node parentElem, const ChildTest& findPred) {
    CheckParent(parentElem);
    const pugi::xml_node child = FindXmlChild(parentElem, findPred);
    if (child) parentElem.remove_child(child);
}

void ForEachXmlChild(const pugi::xml_node& parentElem, const ChildAction& action) {
    if (!parentElem || !action) return;
    pugi::xml_node child = parentElem.first_child();
    while (child) {
        // Fetched before the action runs, because a removed node no longer leads to its sibling.
        // The action must therefore leave this next node in place.
        const pugi::xml_node next = child.next_sibling();  // the action may remove the child it is given
        if (IsElement(child)) action(child);
        child = next;
    }
}

}  // namespace BraskEngine::XmlUtils
