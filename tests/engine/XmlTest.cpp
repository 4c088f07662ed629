/*
 * Parses small documents held in strings and checks the resulting tree through XmlElement handles.
 * Parse must succeed before the elements are walked; KeepStrings then cuts names and values loose
 * from the parsed text, so that a caller may overwrite it. A failed Parse is judged by its error
 * and by the offset of the character at fault.
 */
#include "engine/xml/XmlRecords.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::string> Names(XmlElement parent)
{
    std::vector<std::string> names;
    for (const XmlElement child : parent.ChildNodes())
        names.emplace_back(child.Name());
    return names;
}

TEST(XmlRecords, KeepTheTreeInItsOrderWithAttributesTextsAndPlaces)
{
    std::string text =
        "<sheet a=\"1\">\n  <defs><g id=\"x\"/></defs>\n  <symbol id=\"s\" w=\"2.5px\" e=\"\">hi<use/></symbol>"
        "<!-- gone --><defs/>\n</sheet>";
    // Taken before parsing, so that the offset can be checked against the characters as written.
    const std::string original = text;
    XmlRecords xml;
    ASSERT_TRUE(xml.Parse(text, 7));
    const XmlElement sheet = xml.Root();
    EXPECT_EQ(Names(xml.Top()), std::vector<std::string>{"sheet"});
    EXPECT_EQ(Names(sheet), (std::vector<std::string>{"defs", "symbol", "defs"})) << "comments are left out";

    const XmlElement symbol = sheet.Child("symbol");
    EXPECT_EQ(symbol.Parent(), sheet);
    EXPECT_EQ(Names(symbol), (std::vector<std::string>{"", "use"})) << "a text is a node without a name";
    EXPECT_EQ(original.substr(symbol.Record()->offset, 9), "symbol id") << "the offset is where the name is";
    EXPECT_EQ(symbol.Record()->document, 7u);
    EXPECT_STREQ(sheet.Child("defs").FirstChild().Find("id").Value(), "x");
    // Two siblings on, past symbol, is the second defs; it is empty, while the first holds g.
    EXPECT_FALSE(sheet.Child("defs").NextSibling().NextSibling().FirstChild());

    // As the SVG's numbers are read: the number that the value starts with, or the default without the attribute.
    EXPECT_EQ(symbol.Find("w").AsFloat(), 2.5f);
    // An empty value reads as 0, and only a missing attribute gives the default of 9.
    EXPECT_EQ(symbol.Find("e").AsFloat(9), 0);
    EXPECT_EQ(symbol.Find("h").AsFloat(9), 9);
    EXPECT_FALSE(symbol.Find("h"));
    // Only the whole name matches: neither the start of one nor one that goes on past it.
    for (const char* name : {"i", "idd", "wh", ""})
        EXPECT_FALSE(symbol.Find(name)) << name;
    EXPECT_STREQ(symbol.Find("id").Value(), "s");
    EXPECT_STREQ(symbol.Find("h").ValueOr("none"), "none");
    EXPECT_FALSE(XmlElement().Child("defs")) << "no element has no children";
}

TEST(XmlRecords, KeptStringsOutliveTheTextAndNamesAreStoredOnce)
{
    std::string text = R"(<svg><path d="M0 0" fill="$main"/>text<path d="M1 1" fill="$main"/><path fill=""/></svg>)";
    XmlRecords xml;
    ASSERT_TRUE(xml.Parse(text));
    xml.KeepStrings();
    // A string that still pointed into the text would now read as a run of x.
    std::ranges::fill(text, 'x');
    const XmlElement first = xml.Root().FirstChild(), second = first.NextSibling().NextSibling();
    EXPECT_STREQ(xml.Root().Name(), "svg");
    EXPECT_STREQ(first.Find("d").Value(), "M0 0");
    EXPECT_STREQ(second.Find("d").Value(), "M1 1");
    EXPECT_STREQ(second.NextSibling().Find("fill").Value(), "");
    EXPECT_STREQ(second.Find("fill").Value(), "$main");
    // EXPECT_EQ compares the pointers here, not the characters, so equal names must share one
    // address.
    EXPECT_EQ(first.Name(), second.Name()) << "one copy of a name";
    EXPECT_EQ(first.Find("fill").Name(), second.Find("fill").Name());
    EXPECT_STREQ(first.NextSibling().Name(), "");
    EXPECT_LT(xml.strings.size(), text.size());
}

TEST(XmlRecords, AFaultSaysWhatAndWhere)
{
    // The offsets count from 0: 8 is the a in the closing tag where b is still open, 5 the value
    // without quotes.
    const std::pair<std::string, ptrdiff_t> cases[] = {
        {"<a><b></a>", 8},
        {"<a x=1/>", 5},
        {"", 0},
    };
    for (auto [text, offset] : cases)
    {
        XmlRecords xml;
        const XmlRecords::Result result = xml.Parse(text);
        EXPECT_FALSE(result) << text;
        EXPECT_NE(result.error, nullptr);
        EXPECT_EQ(result.offset, offset) << text;
    }
}
}
