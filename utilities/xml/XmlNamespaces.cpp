/*
 * Resolves an element's namespace by walking from it up through its ancestors until one declares
 * its prefix. Setting a namespace resolves first and writes a declaration only when the result
 * differs, so the element must already hang in its final place.
 */
#include "utilities/xml/XmlNamespaces.h"

#include <string_view>

namespace BraskEngine::XmlNamespaces {

namespace {

// The prefix "xml" is bound to this URI by the XML standard and needs no declaration.
constexpr const char* XML_NAMESPACE = "http://www.w3.org/XML/1998/namespace";

std::string_view PrefixOf(const pugi::xml_node& element) {
    const std::string_view name = element.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string DeclarationOf(std::string_view prefix) {
    return prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
}

}  // namespace

std::string GetNamespaceUri(const pugi::xml_node& element) {
    const std::string_view prefix = PrefixOf(element);
    if (prefix == "xml") return XML_NAMESPACE;
    const std::string declaration = DeclarationOf(prefix);
    // The document node above the root is no element, so the walk ends there.
    for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent()) {
        const pugi::xml_attribute bound = node.attribute(declaration.c_str());
        // An empty value counts as bound and stops the walk: xmlns="" hides a default namespace
        // declared further out.
        if (bound) return bound.value();
    }
    return {};
}

void SetNamespaceUri(pugi::xml_node element, const std::string& uri) {
    if (GetNamespaceUri(element) == uri) return;
    const std::string_view prefix = PrefixOf(element);
    if (!prefix.empty() && uri.empty()) return;
    const std::string declaration = DeclarationOf(prefix);
    pugi::xml_attribute attribute = element.attribute(declaration.c_str());
    // A declaration already on the element is overwritten, not doubled; a new one shadows those of
    // the ancestors for everything below it too.
    if (!attribute) attribute = element.append_attribute(declaration.c_str());
    attribute.set_value(uri.c_str());
}

}  // namespace BraskEngine::XmlNamespaces
