#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Binding.h"

#include <map>

// One element of the rig, figure and effect files. Its faults name its file and line.
class Definition
{
public:
    // The top-level elements of every file whose name ends with the suffix, below the assets' art folder.
    static std::vector<Definition> LoadAll(std::string_view suffix);
    static std::vector<Definition> Parse(const std::string& file, const std::string& text);

    // Leaves the value as it is when the attribute is absent.
    template <class T>
    void Read(std::string_view attribute, T& value) const
    {
        if (const std::string* text = Take(attribute))
            Guard([&] { ReadValue(*text, value); });
    }
    // Empty when the attribute is absent.
    std::string Text(std::string_view attribute) const;
    // Throws for an attribute that nothing has read, which is a misspelt one.
    void ExpectAllRead() const;
    [[noreturn]] void Fail(const std::string& why) const;

    std::string tag, place;
    std::vector<Definition> children;

private:
    struct Attribute
    {
        std::string name, text;
        mutable bool read = false;
    };

    const std::string* Take(std::string_view attribute) const;
    void Guard(const std::function<void()>& action) const;

    std::vector<Attribute> m_attributes;
};

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

// Adds the entry that an element names, as a copy of the earlier entry that is its `base` if it has one.
template <class T>
T& Define(ByName<T>& entries, const Definition& element)
{
    T entry;
    if (const std::string base = element.Text("base"); !base.empty())
    {
        if (!entries.contains(base))
            element.Fail("no earlier \"" + base + "\" to build on");
        entry = entries.at(base);
    }
    entry.name = element.Text("name");
    entry.place = element.place;
    if (entry.name.empty() || entries.contains(entry.name))
        element.Fail("needs a name of its own");
    return entries[element.Text("name")] = std::move(entry);
}

// Colours by name, written "main=ff0000:trim=ffd45c". A later entry replaces an earlier one.
class Palette
{
public:
    void Add(std::string_view entries);
    // The name of a picture in these colours.
    std::string Colour(std::string_view picture) const;

private:
    ByName<std::string> m_colours;
};
