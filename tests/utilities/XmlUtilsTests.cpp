/*
 * Exercises helpers that find, add, set, remove and visit child elements of a pugixml node. Tests
 * load a short literal into the fixture's document, act on its root and read the child names back
 * in document order. Nodes are light handles into the document that owns them, so a change through
 * one handle is seen through the others, and loading again makes earlier handles invalid.
 */
#include "utilities/xml/XmlNamespaces.h"
#include "utilities/xml/XmlUtils.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace Xml = BraskEngine::XmlUtils;
using BraskEngine::XmlNamespaces::GetNamespaceUri;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty document.
class XmlUtilsTests : public ::testing::Test {
protected:
    pugi::xml_node Load(const char* text) {
        // parse_default drops comments. They are kept here so that tests can prove the helpers
        // skip them.
        const pugi::xml_parse_result result = _doc.load_string(text, pugi::parse_default | pugi::parse_comments);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(result) << result.description();
        return _doc.document_element();
    }

    // Built on ForEachXmlChild, so text and comments do not show up in the result. The names are
    // copied into strings and stay valid when the nodes are removed later.
    static std::vector<std::string> ChildNames(const pugi::xml_node& parent) {
        std::vector<std::string> names;
        Xml::ForEachXmlChild(parent, [&names](pugi::xml_node child) { names.emplace_back(child.name()); });
        return names;
    }

    pugi::xml_document _doc;
};

}  // namespace

TEST_F(XmlUtilsTests, ElementPathsIgnoreLetterCaseAndTakeBothSeparators) {
    const pugi::xml_node root = Load("<doc><root><ITEM id='1'/><item id='2'/></root><a><b/></a></doc>");
    struct Case {
        const char* path;
        const char* expectedName;  // null: no element
    };
    // Paths start at the children of the given node, so its own name is not part of them. A
    // leading, trailing or doubled separator leaves an empty step, which no element matches; the
    // empty path fails in the same way.
    const Case cases[] = {
        {"Root/Item", "ITEM"}, {"root\\item", "ITEM"}, {"a/b", "b"},  {"A", "a"},     {"/a/b", nullptr},
        {"a/b/", nullptr},     {"a//b", nullptr},      {"", nullptr}, {"c", nullptr}, {"a/b/c", nullptr},
    };
    for (const Case& c : cases) {
        const pugi::xml_node found = Xml::FindXmlElement(root, c.path);
        if (c.expectedName == nullptr) {
            EXPECT_FALSE(found) << c.path;
        } else {
            ASSERT_TRUE(found) << c.path;
            EXPECT_STREQ(found.name(), c.expectedName) << c.path;
        }
    }
    // Document order decides: "ITEM" with id 1 comes first and wins, although the later "item" has
    // exactly the letters asked for.
    EXPECT_STREQ(Xml::FindXmlElement(root, "root/item").attribute("id").value(), "1");  // the first match
}

TEST_F(XmlUtilsTests, SetReusesTheChildOfThatExactNameAndAddAlwaysAppends) {
    const pugi::xml_node root = Load("<root><Item/></root>");
    int sets = 0;
    // Writes the running number of the call into the child, so its text tells which call touched
    // it last.
    const auto count = [&sets](pugi::xml_node child) {
        ++sets;
        child.text().set(sets);
    };
    Xml::SetXmlChild(root, "item", count);  // the case is kept: "Item" is not reused
    Xml::SetXmlChild(root, "item", count);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Item", "item"}));
    // "2" shows that the second call reached the same element and still ran the action on it.
    EXPECT_STREQ(root.child("item").text().get(), "2");

    Xml::AddXmlChild(root, "entry", nullptr);
    Xml::AddXmlChild(root, "entry", count);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Item", "item", "entry", "entry"}));
    // Two sets and one add ran the action; the add with a null action made its element without
    // one.
    EXPECT_EQ(sets, 3);
}

TEST_F(XmlUtilsTests, RemoveTakesOnlyTheFirstMatch) {
    // The ids tell the two "a" elements apart, so the test can see which one was removed.
    const pugi::xml_node root = Load("<root><a id='1'/><b/><a id='2'/></root>");
    Xml::RemoveXmlChild(root, "a");
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "a"}));
    EXPECT_STREQ(root.child("a").attribute("id").value(), "2");
    // Removing a name that is not there changes nothing and raises no error.
    Xml::RemoveXmlChild(root, "missing");
    Xml::RemoveXmlChild(root, [](const pugi::xml_node& child) { return std::string(child.name()) == "b"; });
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a"}));
}

TEST_F(XmlUtilsTests, OnlyElementsAreFoundAndVisited) {
    const pugi::xml_node root = Load("<root>text<!-- note --><![CDATA[data]]></root>");
    // A null filter accepts any element. Text, a comment and CDATA are nodes too, yet none of them
    // counts, so the result is an empty node.
    EXPECT_FALSE(Xml::FindXmlChild(root, nullptr));
    EXPECT_TRUE(ChildNames(root).empty());

    // Loading again replaces the document's content, so the earlier root handle must not be used
    // from here on.
    pugi::xml_node mixed = Load("<root>text<!-- note --><a/>more<b/></root>");
    EXPECT_STREQ(Xml::FindXmlChild(mixed, nullptr).name(), "a");
    EXPECT_STREQ(
        Xml::FindXmlChild(mixed, [](const pugi::xml_node& child) { return std::string(child.name()) == "b"; }).name(),
        "b");
    EXPECT_EQ(ChildNames(mixed), (std::vector<std::string>{"a", "b"}));

    // The action may remove the child it is given.
    Xml::ForEachXmlChild(mixed, [&mixed](pugi::xml_node child) { mixed.remove_child(child); });
    EXPECT_TRUE(ChildNames(mixed).empty());
    // Visiting a null parent simply does nothing, whereas finding, setting, adding and removing
    // throw for it.
    Xml::ForEachXmlChild(pugi::xml_node(), [](pugi::xml_node) { FAIL(); });
    Xml::ForEachXmlChild(mixed, nullptr);
}

TEST_F(XmlUtilsTests, NewChildrenTakeTheParentsNamespaceOrNone) {
    const pugi::xml_node root = Load("<root xmlns='urn:game'><p:list xmlns:p='urn:lists'/></root>");
    EXPECT_EQ(GetNamespaceUri(root), "urn:game");

    // Add puts the new element in its parent's namespace, Set in none. Under a parent with a
    // default namespace an unprefixed child would inherit it, so the one made by Set has to cancel
    // it with an empty xmlns.
    const pugi::xml_node added = Xml::AddXmlChild(root, "added", nullptr);
    const pugi::xml_node set = Xml::SetXmlChild(root, "set", nullptr);
    EXPECT_EQ(GetNamespaceUri(added), "urn:game");
    EXPECT_EQ(GetNamespaceUri(set), "");

    const pugi::xml_node list = root.child("p:list");
    EXPECT_EQ(GetNamespaceUri(list), "urn:lists");
    // The default namespace in scope is still "urn:game", because the list takes its own through
    // the prefix. An unprefixed entry therefore needs its own xmlns declaration to land in
    // "urn:lists".
    const pugi::xml_node entry = Xml::AddXmlChild(list, "entry", nullptr);  // unprefixed, in the parent's namespace
    EXPECT_EQ(GetNamespaceUri(entry), "urn:lists");
    EXPECT_EQ(GetNamespaceUri(Xml::AddXmlChild(list, "p:entry", nullptr)), "urn:lists");
    EXPECT_EQ(GetNamespaceUri(Xml::SetXmlChild(list, "plain", nullptr)), "");
}

TEST_F(XmlUtilsTests, FactoriesMakeTheNewChildren) {
    const pugi::xml_node root = Load("<root><keep/></root>");
    // A second top-level element in the same document, where the factory can build nodes before
    // they are moved to their parent.
    pugi::xml_node scratch = _doc.append_child("scratch");
    const auto factory = [&scratch] { return scratch.append_child("made"); };
    int sets = 0;
    const pugi::xml_node made = Xml::SetXmlChild(
        root, [](const pugi::xml_node& child) { return std::string(child.name()) == "made"; }, factory,
        [&sets](pugi::xml_node) { ++sets; });
    EXPECT_EQ(made.parent(), root);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"keep", "made"}));
    // The made node was moved and not copied, so its first parent is empty again.
    EXPECT_FALSE(scratch.first_child());
    // The child exists by now, so the factory must not be called; the action still runs, which
    // brings the count to 2.
    Xml::SetXmlChild(
        root, [](const pugi::xml_node& child) { return std::string(child.name()) == "made"; },
        [] {
            ADD_FAILURE() << "the child exists";
            return pugi::xml_node();
        },
        [&sets](pugi::xml_node) { ++sets; });
    EXPECT_EQ(sets, 2);

    try {
        Xml::AddXmlChild(
            root, [] { return pugi::xml_node(); }, nullptr);
        FAIL() << "no error";
    } catch (const engine::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Failed to create child element");
    }
    // A pugixml node belongs to the document that allocated it and cannot be moved into another,
    // so a node from elsewhere is refused.
    pugi::xml_document other;
    pugi::xml_node foreign = other.append_child("foreign");
    EXPECT_THROW(Xml::AddXmlChild(
                     root, [&foreign] { return foreign; }, nullptr),
                 engine::InvalidOperationError);
    // Putting the parent under itself would make a cycle in the tree.
    EXPECT_THROW(Xml::AddXmlChild(
                     root, [&root] { return root; }, nullptr),
                 engine::InvalidOperationError);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"keep", "made"}));
}

TEST_F(XmlUtilsTests, ANullParentIsACallerError) {
    // A default-constructed handle is null. pugixml answers calls on it with empty results, so
    // without the helpers' own check the mistake would pass unnoticed.
    const pugi::xml_node none;
    EXPECT_THROW(Xml::FindXmlChild(none, nullptr), engine::NullReferenceError);
    EXPECT_THROW(Xml::FindXmlElement(none, "a"), engine::NullReferenceError);
    EXPECT_THROW(Xml::SetXmlChild(none, "a", nullptr), engine::NullReferenceError);
    EXPECT_THROW(Xml::AddXmlChild(none, "a", nullptr), engine::NullReferenceError);
    EXPECT_THROW(Xml::RemoveXmlChild(none, "a"), engine::NullReferenceError);
}

TEST_F(XmlUtilsTests, InvalidNamesAreRefusedAndTheDocumentStillParses) {
    const pugi::xml_node root = Load("<Root/>");
    // pugixml writes names as they are, so the first of these would close its tag and start
    // another element in the saved text. A colon is accepted once and only between two non-empty
    // pieces.
    for (const char* name : {"x/><injected", "", "1st", "a b", "-a", "a:", ":a", "a:b:c", "a\"b", "a>"}) {
        EXPECT_THROW(Xml::AddXmlChild(root, name, {}), engine::ArgumentError) << name;
        EXPECT_THROW(Xml::SetXmlChild(root, name, {}), engine::ArgumentError) << name;
    }
    // Nodes from a factory are checked as well, and a refused one must be taken out again: saved
    // as <bad name />, it would read as an attribute without a value and break the parse below.
    EXPECT_THROW(Xml::AddXmlChild(root, [this] { return _doc.append_child("bad name"); }, {}), engine::ArgumentError);
    EXPECT_THROW(Xml::AddXmlChild(root,
                                  [this] {
                                      pugi::xml_node made = _doc.document_element().append_child("Ok");
                                      // The element name is valid, but this attribute name would
                                      // be saved as two attributes, so attribute names count too.
                                      // The refused "Ok" must be gone from the list at the end.
                                      made.append_attribute("a=\"1\" b");
                                      return made;
                                  },
                                  {}),
                 engine::ArgumentError);
    // Digits, "-" and "." are fine after the first character, and so are letters outside ASCII.
    // The prefix "ns" passes without a declaration.
    for (const char* name : {"Item", "_x", "ns:Item", "a-b.c1", "\xC3\xA9t\xC3\xA9"}) {
        EXPECT_TRUE(Xml::AddXmlChild(root, name, {})) << name;
    }
    std::ostringstream saved;
    // The check goes through saved text, because a bad name does no harm in the tree and only
    // breaks the document once it is written out.
    _doc.save(saved);
    pugi::xml_document again;
    ASSERT_TRUE(again.load_string(saved.str().c_str())) << saved.str();
    EXPECT_EQ(ChildNames(again.document_element()),
              (std::vector<std::string>{"Item", "_x", "ns:Item", "a-b.c1", "\xC3\xA9t\xC3\xA9"}))
        << "nothing refused was left behind";
}
