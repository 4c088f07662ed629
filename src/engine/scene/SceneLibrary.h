#pragma once

#include "engine/scene/Scene.h"
#include "engine/xml/XmlRecords.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

// A fault in a scene file, with its file and line.
struct SceneError : std::runtime_error
{
    using runtime_error::runtime_error;
};

// A handle to a node of the scene files.
using SceneElement = XmlElement;

// The values of the braces inside one use of a template, or one turn of a repeat.
struct SceneScope
{
    using Ptr = std::shared_ptr<const SceneScope>;

    std::vector<std::pair<std::string_view, std::string>> values;
    Ptr outer;
    // The element that used the template, whose children fill its slots, and that element's own scope.
    SceneElement use;
    Ptr useScope;
};

// The parsed scene files, with their templates and definitions. It stays for the whole run.
class SceneLibrary
{
public:
    struct Template
    {
        SceneElement declaration, root;
        // The unnamed slot is "".
        std::vector<std::string_view> slots;
    };

    explicit SceneLibrary(std::vector<Scene::File> files);

    const Template* FindTemplate(std::string_view name) const;
    // The top-level elements that are neither templates nor definitions.
    const std::vector<SceneElement>& Objects() const { return m_objects; }
    // Fills the braces that name a value, inner ones first; others stay. The result may point into `buffer`.
    std::string_view Fill(std::string_view text, const SceneScope* scope, std::string& buffer) const;
    // "file:line: "
    std::string Place(SceneElement where) const;
    [[noreturn]] void Fail(SceneElement where, std::string_view what) const;

private:
    // The text is parsed where it lies, which overwrites some of it, so where its lines begin is noted first.
    struct Document
    {
        Scene::File file;
        std::vector<uint32_t> lineEnds;
        XmlRecords xml;
    };

    void AddTemplate(SceneElement declaration);
    const std::string* Lookup(std::string_view name, const SceneScope* scope) const;

    std::deque<Document> m_documents;
    std::unordered_map<std::string_view, Template> m_templates;
    std::unordered_map<std::string_view, std::string> m_defines;
    std::vector<SceneElement> m_objects;
};
