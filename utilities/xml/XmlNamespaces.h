#pragma once

#include <pugixml.hpp>

#include <string>

// Namespace URIs of elements of a pugixml document, which keeps namespace declarations as plain
// "xmlns" and "xmlns:prefix" attributes: an element's URI is the one its name's prefix (none: the
// default namespace) is bound to on the element or its nearest ancestor that binds it.
namespace BraskEngine::XmlNamespaces {

// The namespace URI of the element ("" for none).
std::string GetNamespaceUri(const pugi::xml_node& element);

// Puts the element into the namespace `uri` by declaring its prefix (or the default namespace) on it,
// when the declarations in scope do not already give it that URI. A prefixed name cannot be put into no
// namespace: it keeps the URI its prefix has.
void SetNamespaceUri(pugi::xml_node element, const std::string& uri);

}  // namespace BraskEngine::XmlNamespaces
