#pragma once

#include "engine/scene/Scene.h"

#include <deque>
#include <span>
#include <stdexcept>
#include <unordered_map>

// A fault in a scene file, with its file and line.
struct SceneError : std::runtime_error
{
    using runtime_error::runtime_error;
};

// One node of a parsed scene file as it was written: an element, a text between elements (with no tag), or the file
// itself. Its strings lie in the file's text, which the parse wrote its ends into.
struct SceneRecord
{
    struct Attribute
    {
        const char* name;
        const char* value;
    };

    const char* name;
    const SceneRecord *parent, *firstChild, *nextSibling;
    const Attribute* attributes;
    uint32_t attributeCount;
    // From the start of the file's text.
    uint32_t offset;
    uint32_t document;
};

// A handle to a node of the scene files, or to none, which has no name, attributes or children.
class SceneElement
{
public:
    // A missing attribute has an empty name and value.
    class Attribute
    {
    public:
        Attribute() = default;
        explicit Attribute(const SceneRecord::Attribute* attribute) : m_attribute(attribute) {}
        explicit operator bool() const { return m_attribute; }
        const char* Name() const { return m_attribute ? m_attribute->name : ""; }
        const char* Value() const { return m_attribute ? m_attribute->value : ""; }
        const char* ValueOr(const char* missing) const { return m_attribute ? m_attribute->value : missing; }

    private:
        const SceneRecord::Attribute* m_attribute = nullptr;
    };

    class Children
    {
    public:
        struct Iterator
        {
            const SceneRecord* at;
            SceneElement operator*() const { return SceneElement(at); }
            Iterator& operator++()
            {
                at = at->nextSibling;
                return *this;
            }
            bool operator==(const Iterator&) const = default;
        };
        explicit Children(const SceneRecord* first) : m_first(first) {}
        Iterator begin() const { return {m_first}; }
        Iterator end() const { return {nullptr}; }

    private:
        const SceneRecord* m_first;
    };

    SceneElement() = default;
    explicit SceneElement(const SceneRecord* record) : m_record(record) {}
    explicit operator bool() const { return m_record; }
    bool operator==(const SceneElement&) const = default;
    const SceneRecord* Record() const { return m_record; }

    const char* Name() const { return m_record ? m_record->name : ""; }
    Attribute Find(std::string_view name) const;
    std::span<const SceneRecord::Attribute> Attributes() const
    {
        return m_record ? std::span(m_record->attributes, m_record->attributeCount)
                        : std::span<const SceneRecord::Attribute>();
    }
    Children ChildNodes() const { return Children(m_record ? m_record->firstChild : nullptr); }
    SceneElement FirstChild() const { return SceneElement(m_record ? m_record->firstChild : nullptr); }
    SceneElement NextSibling() const { return SceneElement(m_record ? m_record->nextSibling : nullptr); }
    SceneElement Parent() const { return SceneElement(m_record ? m_record->parent : nullptr); }
    // The first child of that tag.
    SceneElement Child(std::string_view name) const;

private:
    const SceneRecord* m_record = nullptr;
};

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
    // The text is parsed where it lies, which overwrites some of it, so where its lines begin is noted first. What
    // the parser made is then copied into two flat lists and let go, as it holds far more room than it fills.
    struct Document
    {
        Scene::File file;
        std::vector<uint32_t> lineEnds;
        std::vector<SceneRecord> records;
        std::vector<SceneRecord::Attribute> attributes;
    };

    void AddTemplate(SceneElement declaration);
    const std::string* Lookup(std::string_view name, const SceneScope* scope) const;

    std::deque<Document> m_documents;
    std::unordered_map<std::string_view, Template> m_templates;
    std::unordered_map<std::string_view, std::string> m_defines;
    std::vector<SceneElement> m_objects;
};
