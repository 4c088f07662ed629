/*
 * Parses the scene files side by side, then walks them in order and sorts the children of each
 * Scene element into templates, definitions and objects. Names are shared by all files, so a
 * template or definition declared in two of them is a fault. Later calls only read these tables:
 * Fill replaces braces through Lookup, and Place turns a record's document index and offset back
 * into a file and line for Fail.
 */
#include "engine/scene/SceneLibrary.h"

#include "engine/core/Format.h"
#include "engine/core/SideBySide.h"

#include <algorithm>

namespace
{
std::vector<uint32_t> LineEnds(std::string_view text)
{
    std::vector<uint32_t> ends;
    for (size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1))
        ends.push_back(uint32_t(at));
    ends.shrink_to_fit();
    return ends;
}

std::string PlaceIn(std::string_view name, const std::vector<uint32_t>& lineEnds, ptrdiff_t offset)
{
    const auto before = std::ranges::lower_bound(lineEnds, std::max<ptrdiff_t>(offset, 0), std::less<>{},
                                                 [](uint32_t end) { return ptrdiff_t(end); });
    return Format("{0}:{1}: ", name, before - lineEnds.begin() + 1);
}

void CollectSlots(SceneElement element, std::vector<std::string_view>& slots)
{
    if (std::string_view(element.Name()) == "Slot")
        slots.emplace_back(element.Find("name").Value());
    // The children of a slot are searched too, so a slot nested in another is listed after it.
    for (const SceneElement child : element.ChildNodes())
        CollectSlots(child, slots);
}
}

SceneLibrary::SceneLibrary(std::vector<Scene::File> files)
{
    // The files are parsed side by side, and then taken in their order, so that the first fault is the one named. What
    // the parser made is copied into records and let go at once, since it takes whole pages that it fills only in part;
    // the next file that the thread parses has them again.
    std::vector<XmlRecords::Result> results(files.size());
    // Every document is in place before the parsing starts, so each parse touches its own entry
    // and the deque does not grow meanwhile.
    for (Scene::File& file : files)
        m_documents.emplace_back().file = std::move(file);
    ThrowFirst(SideBySide(m_documents.size(), 8, [&](size_t i) {
        Document& document = m_documents[i];
        std::string& text = document.file.text;
        document.lineEnds = LineEnds(text);
        results[i] = document.xml.Parse(text, uint32_t(i));
        // What the records name is copied out of the text, which holds markup, spaces and comments too, and the text
        // goes: the library stays for the whole run.
        if (results[i])
        {
            document.xml.KeepStrings();
            std::string().swap(text);
        }
    }));
    for (size_t i = 0; i < m_documents.size(); ++i)
    {
        Document& document = m_documents[i];
        const auto& result = results[i];
        const SceneElement scene = document.xml.Top().Child("Scene");
        if (!result || !scene)
            throw SceneError(PlaceIn(document.file.name, document.lineEnds, result.offset) +
                             (result ? "no <Scene>" : result.error));
        for (const SceneElement element : scene.ChildNodes())
        {
            const std::string_view tag = element.Name();
            if (tag == "Template")
                AddTemplate(element);
            else if (tag != "Define")
                m_objects.push_back(element);
            else
                for (const SceneRecord::Attribute& value : element.Attributes())
                    if (!m_defines.emplace(value.name, value.value).second)
                        Fail(element, Format("{0} is defined twice", value.name));
        }
    }
}

void SceneLibrary::AddTemplate(SceneElement declaration)
{
    // With no child the root is null, and with two the first has a sibling; either is refused.
    Template entry{declaration, declaration.FirstChild()};
    if (!entry.root || entry.root.NextSibling())
        Fail(declaration, "a template has exactly one root element");
    CollectSlots(entry.root, entry.slots);
    const char* name = declaration.Find("name").Value();
    if (!m_templates.emplace(name, std::move(entry)).second)
        Fail(declaration, Format("there is another template named {0}", name));
}

const SceneLibrary::Template* SceneLibrary::FindTemplate(std::string_view name) const
{
    const auto found = m_templates.find(name);
    return found == m_templates.end() ? nullptr : &found->second;
}

const std::string* SceneLibrary::Lookup(std::string_view name, const SceneScope* scope) const
{
    // An inner scope hides the outer ones, and any scope hides a definition. The pointer leads
    // into the scope or the table and lasts no longer than that entry.
    for (; scope; scope = scope->outer.get())
        for (const auto& [key, value] : scope->values)
            if (key == name)
                return &value;
    const auto found = m_defines.find(name);
    return found == m_defines.end() ? nullptr : &found->second;
}

std::string_view SceneLibrary::Fill(std::string_view text, const SceneScope* scope, std::string& buffer) const
{
    if (text.find('{') == text.npos)
        return text;
    // The text must not lie in this buffer, since it is emptied before the text is read.
    buffer.clear();
    for (const char c : text)
    {
        // Each closing brace pairs with the last open one in what is built so far, so inner braces
        // are filled first. With b = 1 and a1 = x, "{a{b}}" becomes "{a1" at the first closing
        // brace and "x" at the second.
        const size_t open = c == '}' ? buffer.rfind('{') : buffer.npos;
        const std::string* value =
            open == buffer.npos ? nullptr : Lookup(std::string_view(buffer).substr(open + 1), scope);
        if (value)
            buffer.replace(open, buffer.npos, *value);
        else
            buffer += c;
    }
    return buffer;
}

std::string SceneLibrary::Place(SceneElement where) const
{
    // Without a record there is no place to name, and Fail then throws the bare message.
    if (!where || where.Record()->document >= m_documents.size())
        return {};
    const Document& document = m_documents[where.Record()->document];
    return PlaceIn(document.file.name, document.lineEnds, where.Record()->offset);
}

void SceneLibrary::Fail(SceneElement where, std::string_view what) const
{
    throw SceneError(Place(where).append(what));
}
