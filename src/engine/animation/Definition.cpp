/*
 * Reads the art folder's XML into a tree of elements that remember their place in the text, and
 * keeps the named colours that go into picture names. A loader reads attributes off an element,
 * which marks them as read, and calls ExpectAllRead last, so that leftovers are reported. Faults
 * found on the way are thrown again with the element's place in front.
 */
#include "engine/animation/Definition.h"

#include "engine/core/Assets.h"
#include "engine/core/Strings.h"
#include "engine/xml/XmlRecords.h"

#include <algorithm>
#include <stdexcept>

std::vector<Definition> Definition::LoadAll(std::string_view suffix)
{
    std::vector<Definition> all;
    for (const auto& path : Assets::Files("art", suffix))
        for (Definition& element : Parse(path.filename().string(), ReadFile(path)))
            all.push_back(std::move(element));
    return all;
}

std::vector<Definition> Definition::Parse(const std::string& file, const std::string& text)
{
    // Elements are visited in the order of the text, so lines are counted once.
    ptrdiff_t counted = 0, line = 1;
    // Counts on from the previous offset, so offsets must never fall. A parent therefore takes its
    // place before its children are converted below.
    const auto placeOf = [&](ptrdiff_t offset) {
        line += std::count(text.begin() + counted, text.begin() + offset, '\n');
        counted = offset;
        return file + ":" + std::to_string(line);
    };
    // The parse writes into the text that it reads, so it reads a copy.
    std::string parsed = text;
    XmlRecords document;
    if (const auto result = document.Parse(parsed); !result)
        throw std::runtime_error(placeOf(result.offset) + ": " + result.error);

    const std::function<Definition(XmlElement)> convert = [&](XmlElement node) {
        Definition element;
        element.tag = node.Name();
        element.place = placeOf(node.Record()->offset);
        for (const XmlRecord::Attribute& attribute : node.Attributes())
            element.m_attributes.push_back({attribute.name, attribute.value});
        for (const XmlElement child : node.ChildNodes())
            element.children.push_back(convert(child));
        return element;
    };
    const XmlElement root = document.Root();
    // The root is only a wrapper: its children are handed out, and its own tag and attributes are
    // dropped. A document without a root gives an empty list.
    return root ? convert(root).children : std::vector<Definition>();
}

const std::string* Definition::Take(std::string_view attribute) const
{
    const auto found = std::ranges::find(m_attributes, attribute, &Attribute::name);
    if (found == m_attributes.end())
        return nullptr;
    // The mark can be set on a const element because it is mutable. Asking through Text or Read
    // counts as reading, even if the value then goes unused.
    found->read = true;
    return &found->text;
}

std::string Definition::Text(std::string_view attribute) const
{
    const std::string* text = Take(attribute);
    return text ? *text : "";
}

void Definition::ExpectAllRead() const
{
    for (const Attribute& attribute : m_attributes)
        if (!attribute.read)
            Fail("unknown attribute \"" + attribute.name + "\"");
    for (const Definition& child : children)
        child.ExpectAllRead();
}

void Definition::Fail(const std::string& why) const
{
    throw std::runtime_error(place + ": <" + tag + "> " + why);
}

void Definition::Guard(const std::function<void()>& action) const
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        Fail(error.what());
    }
}

void Palette::Add(std::string_view entries)
{
    // The key is the part before "=", but the whole entry is stored, ready for Colour to append.
    for (std::string_view entry : Split(entries, ':'))
        if (!entry.empty())
            m_colours[std::string(entry.substr(0, entry.find('=')))] = entry;
}

std::string Palette::Colour(std::string_view picture) const
{
    // The picture's own colours come last, so that they win.
    const size_t colon = std::min(picture.find(':'), picture.size());
    // With main=ff0000 in the palette, "sword:main=00ff00" becomes
    // "sword:main=ff0000:main=00ff00". The map is sorted by key, so the order of adding does not
    // change the name. A picture without a colon is taken whole and gets the palette at its end.
    std::string name(picture.substr(0, colon));
    for (const auto& [key, entry] : m_colours)
        name += ":" + entry;
    return name.append(picture.substr(colon));
}
