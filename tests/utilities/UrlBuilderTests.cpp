/*
 * Pins down how a URL grows by appended parts and which orders of parts are accepted. Where the
 * builder is driven through lambdas, the whole text is compared, so the separators between the
 * parts are checked along with the parts. The last part already in the text decides which append
 * may follow; a refused call throws, and the tests read the builder again afterwards to prove that
 * nothing was half written.
 */
#include "utilities/web/UrlBuilder.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using BraskEngine::UrlBuilder;
using EPart = UrlBuilder::EPart;

TEST(UrlBuilderTests, UrlsBuiltPartByPart) {
    struct Case {
        // Takes the builder by reference, so the calls in the lambda change the very object the
        // loop compares afterwards.
        std::function<void(UrlBuilder&)> build;
        std::string expected;
    };
    // Port 0 is written but -1 leaves the port out. A path gets its slash only where it has none:
    // "/a" then "b" gives "/a/b". A path directly after a scheme brings no "//", hence
    // "file:/tmp/x". The second query is joined with "&", also when the first one came in through
    // SetUrl.
    const std::vector<Case> cases = {
        {[](UrlBuilder& b) {
             b.AppendScheme("s").AppendAuthority("h", "", 8080).AppendPath("api").AppendQuery("q", "a b");
         },
         "s://h:8080/api?q=a+b"},
        {[](UrlBuilder& b) { b.AppendScheme("https").AppendAuthority("host").AppendPath("/a").AppendPath("b"); },
         "https://host/a/b"},
        {[](UrlBuilder& b) { b.AppendScheme("ftp").AppendAuthority("host", "me", 0); }, "ftp://me@host:0"},
        {[](UrlBuilder& b) { b.AppendScheme("ftp").AppendAuthority("host", "", -1); }, "ftp://host"},
        {[](UrlBuilder& b) { b.AppendScheme("file").AppendPath("/tmp/x"); }, "file:/tmp/x"},
        {[](UrlBuilder& b) { b.SetUrl("https://svc.example/find").AppendQuery("a", "1").AppendQuery("b", "x/y"); },
         "https://svc.example/find?a=1&b=x%2fy"},
        {[](UrlBuilder& b) { b.SetUrl("https://host/find?a=1").AppendQuery("b", "2"); }, "https://host/find?a=1&b=2"},
        {[](UrlBuilder& b) { b.SetUrl("https://host").AppendPath("p"); }, "https://host/p"},
        {[](UrlBuilder& b) { b.SetUrl("mailto:").AppendPath("x"); }, "mailto:/x"},
        {[](UrlBuilder& b) { b.SetUrl("https://host/p").AppendQuery("k", "v+w", false); }, "https://host/p?k=v+w"},
        {[](UrlBuilder& b) {
             b.AppendScheme("s");
             // Reset has to forget the last part as well as the text: with a scheme still
             // remembered, the next AppendScheme would throw.
             b.Reset();
             b.AppendScheme("t");
         },
         "t:"},
    };
    for (const Case& c : cases) {
        UrlBuilder builder;
        c.build(builder);
        EXPECT_EQ(builder.ToString(), c.expected);
    }
    EXPECT_EQ(UrlBuilder("https://host/p").AppendQuery("q", "1").ToString(), "https://host/p?q=1");
}

TEST(UrlBuilderTests, PartsGivenOutOfOrderAreRefusedAndTheTextKept) {
    struct Case {
        const char* url;  // the builder's start
        std::function<void(UrlBuilder&)> append;
        // The name expected in the error message. "NULL" is text here, not a null pointer.
        const char* lastPart;
    };
    const std::vector<Case> cases = {
        {"", [](UrlBuilder& b) { b.AppendAuthority("h"); }, "NULL"},
        {"", [](UrlBuilder& b) { b.AppendPath("p"); }, "NULL"},
        {"", [](UrlBuilder& b) { b.AppendQuery("k", "v"); }, "NULL"},
        {"s:", [](UrlBuilder& b) { b.AppendScheme("s"); }, "SCHEME"},
        {"s:", [](UrlBuilder& b) { b.AppendQuery("k", "v"); }, "SCHEME"},
        {"s://h", [](UrlBuilder& b) { b.AppendQuery("k", "v"); }, "AUTH"},
        {"s://h", [](UrlBuilder& b) { b.AppendAuthority("h"); }, "AUTH"},
        {"s://h/p", [](UrlBuilder& b) { b.AppendAuthority("h"); }, "PATH"},
        {"s://h/p?k=v", [](UrlBuilder& b) { b.AppendPath("p"); }, "QUERY"},
        {"s://h/p?k=v", [](UrlBuilder& b) { b.AppendScheme("s"); }, "QUERY"},
    };
    for (const Case& c : cases) {
        UrlBuilder builder(c.url);
        try {
            c.append(builder);
            ADD_FAILURE() << "no error after " << c.url;
        } catch (const engine::InvalidOperationError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Invalid call. _lastPart = ") + c.lastPart);
        }
        // Runs after the catch, so it compares the text that the refused call left behind.
        EXPECT_EQ(builder.ToString(), c.url);
    }
}

TEST(UrlBuilderTests, TheLastPartOfAFinishedUrl) {
    struct Case {
        const char* url;
        EPart part;
    };
    // A "?" settles the answer before the slashes are judged: "a/b?x" is a QUERY, while "a/b"
    // alone is refused below. Text with neither colon nor slash has no known part.
    const Case cases[] = {
        {"s://h", EPart::AUTH},  {"s://h/", EPart::PATH},     {"s://h/p", EPart::PATH},
        {"s:", EPart::SCHEME},   {"plain", EPart::NULL_PART}, {"", EPart::NULL_PART},
        {"a/b?x", EPart::QUERY}, {"abc/d", EPart::PATH},      {"s:///", EPart::AUTH},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlBuilder::GetLastPart(c.url), c.part) << c.url;

    // The second value is the index of the offending slash as the message prints it; for "//" it
    // is the second slash, at 1.
    const std::pair<const char*, const char*> misplaced[] = {{"a/b", "1"}, {"/abc", "0"}, {"//", "1"}};
    for (const auto& [url, index] : misplaced) {
        try {
            (void)UrlBuilder::GetLastPart(url);
            ADD_FAILURE() << url;
        } catch (const engine::ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Invalid slash placement: ") + index);
        }
    }
    EXPECT_THROW(UrlBuilder("a/b"), engine::ArgumentError);
    UrlBuilder builder("s://h/p");
    // SetUrl must check the new text before it replaces the old one, or the builder would be left
    // holding "/x".
    EXPECT_THROW(builder.SetUrl("/x"), engine::ArgumentError);
    EXPECT_EQ(builder.ToString(), "s://h/p");
}

TEST(UrlBuilderTests, EscapingOfQueryParts) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Escaping works on UTF-8 bytes with lower-case hex digits, so the two bytes of one accented
    // letter become "%c3%a9". Letters, digits and "-._~()*" pass unchanged, and a space becomes
    // "+", which is why a real "+" must become "%2b".
    const std::vector<Case> cases = {
        {"a b", "a+b"},
        {"a/b", "a%2fb"},
        {"\xC3\xA9", "%c3%a9"},
        {"-._~()*", "-._~()*"},
        {"@&;:<>=?'/\\!#%+$,{}|^[]\"`", "%40%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%22%60"},
        {std::string("\t\x7F", 2), "%09%7f"},
        {"", ""},
        {"AZaz09", "AZaz09"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlBuilder::UrlEncode(c.text), c.escaped) << c.text;
}

TEST(UrlBuilderTests, AnUnescapedPartThatWouldSplitTheQueryIsRefused) {
    UrlBuilder builder("https://host/p");
    // The last argument turns escaping off. Written raw, the "&" would start a second parameter,
    // so the value is refused; the next line shows the same check on the key.
    EXPECT_THROW(builder.AppendQuery("k", "a&b=c", false), engine::ArgumentError);
    EXPECT_THROW(builder.AppendQuery("k=x", "v", false), engine::ArgumentError);
    EXPECT_EQ(builder.ToString(), "https://host/p");
    builder.AppendQuery("k", "a&b=c");  // escaped, the same text is one value
    EXPECT_EQ(builder.ToString(), "https://host/p?k=a%26b%3dc");
}

TEST(UrlBuilderTests, AnEmptyPathIsOutOfRangeAndWritesNothing) {
    UrlBuilder builder("https://host");
    // The check comes before the separator is written; otherwise the text would already end in "/"
    // when the error is thrown.
    EXPECT_THROW(builder.AppendPath(""), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(builder.ToString(), "https://host");
    builder.AppendPath("p");  // the builder goes on
    EXPECT_EQ(builder.ToString(), "https://host/p");
}
