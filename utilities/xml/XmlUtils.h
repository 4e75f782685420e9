#pragma once

#include <pugixml.hpp>

#include <functional>
#include <string_view>

// Shortcuts over a pugixml document: find a child element by a test or by a path, set a child (reuse it or
// make it), add, remove and visit child elements. Only element nodes are found, visited or returned; text,
// comments and other nodes among the children are skipped. Only direct children count, in document order.
// A null parent is a caller error (NullReferenceError), except for ForEachXmlChild; a set action that is
// none is skipped. Names of new elements (and of their attributes) are checked (XmlNames): an invalid one
// throws ArgumentError and adds nothing.
//   pugi::xml_node item = XmlUtils::FindXmlElement(doc.document_element(), "Items/Item");
//   XmlUtils::SetXmlChild(item, "Count", [](pugi::xml_node count) { count.text().set(3); });
namespace BraskEngine::XmlUtils {

using ChildTest = std::function<bool(const pugi::xml_node&)>;
// Makes a new element in the parent's document (anywhere in it: it is moved to the end of the parent).
using ChildFactory = std::function<pugi::xml_node()>;
using ChildAction = std::function<void(pugi::xml_node)>;

// The first child element that `match` accepts (any when `match` is none), or a null node.
pugi::xml_node FindXmlChild(const pugi::xml_node& parentElem, const ChildTest& match);

// The element reached by following the path's names, cut at every "/" and "\", each the first child element
// of that name ignoring letter case; null when a name is not found. Empty names are not skipped, so an empty
// path, or one with a leading, trailing or doubled separator, gives null.
pugi::xml_node FindXmlElement(const pugi::xml_node& parentElem, std::string_view elementPath);

// The first child element named exactly `childName`, made (in no namespace) and appended when there is none;
// then `setAction` on it.
pugi::xml_node SetXmlChild(pugi::xml_node parentElem, std::string_view childName, const ChildAction& setAction);
// The first child element that `findPred` accepts, else a new one from `createFunc` appended as AddXmlChild
// appends it; then `setAction` on it.
pugi::xml_node SetXmlChild(pugi::xml_node parentElem, const ChildTest& findPred, const ChildFactory& createFunc,
                           const ChildAction& setAction);

// Appends a new element named `childName` in the parent's namespace, then `setAction` on it.
pugi::xml_node AddXmlChild(pugi::xml_node parentElem, std::string_view childName, const ChildAction& setAction);
// Appends the element `createFunc` gives, then `setAction` on it. A factory that gives no element throws
// InvalidOperationError "Failed to create child element" and nothing is appended; an element of another
// document (or one that holds the parent) cannot be appended (InvalidOperationError).
pugi::xml_node AddXmlChild(pugi::xml_node parentElem, const ChildFactory& createFunc, const ChildAction& setAction);

// Removes the first child element named exactly `childName`, if any.
void RemoveXmlChild(pugi::xml_node parentElem, std::string_view childName);
// Removes the first child element that `findPred` accepts, if any.
void RemoveXmlChild(pugi::xml_node parentElem, const ChildTest& findPred);

// Calls `action` for every child element in document order; nothing when the parent or the action is null.
// The action may remove the child it is given.
void ForEachXmlChild(const pugi::xml_node& parentElem, const ChildAction& action);

}  // namespace BraskEngine::XmlUtils
