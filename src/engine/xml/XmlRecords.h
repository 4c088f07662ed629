#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One node of a parsed XML text as it was written: an element, a text between elements (with no tag), or the text
// itself. Its strings lie in the text, which the parse wrote their ends into.
struct XmlRecord
{
    struct Attribute
    {
        const char* name;
        const char* value;
    };

    const char* name;
    const XmlRecord *parent, *firstChild, *nextSibling;
    const Attribute* attributes;
    uint32_t attributeCount;
    // From the start of the text.
    uint32_t offset;
    // What the owner numbered the text.
    uint32_t document;
};

// A handle to a node of a parsed text, or to none, which has no name, attributes or children.
class XmlElement
{
public:
    // A missing attribute has an empty name and value.
    class Attribute
    {
    public:
        Attribute() = default;
        explicit Attribute(const XmlRecord::Attribute* attribute) : m_attribute(attribute) {}
        explicit operator bool() const { return m_attribute; }
        const char* Name() const { return m_attribute ? m_attribute->name : ""; }
        const char* Value() const { return m_attribute ? m_attribute->value : ""; }
        const char* ValueOr(const char* missing) const { return m_attribute ? m_attribute->value : missing; }
        // The number that the value starts with, 0 when it starts with none; `missing` when there is no attribute.
        float AsFloat(float missing = 0) const;

    private:
        const XmlRecord::Attribute* m_attribute = nullptr;
    };

    class Children
    {
    public:
        struct Iterator
        {
            const XmlRecord* at;
            XmlElement operator*() const { return XmlElement(at); }
            Iterator& operator++()
            {
                at = at->nextSibling;
                return *this;
            }
            bool operator==(const Iterator&) const = default;
        };
        explicit Children(const XmlRecord* first) : m_first(first) {}
        Iterator begin() const { return {m_first}; }
        Iterator end() const { return {nullptr}; }

    private:
        const XmlRecord* m_first;
    };

    XmlElement() = default;
    explicit XmlElement(const XmlRecord* record) : m_record(record) {}
    explicit operator bool() const { return m_record; }
    bool operator==(const XmlElement&) const = default;
    const XmlRecord* Record() const { return m_record; }

    // Empty for a text between elements.
    const char* Name() const { return m_record ? m_record->name : ""; }
    Attribute Find(std::string_view name) const;
    std::span<const XmlRecord::Attribute> Attributes() const
    {
        return m_record ? std::span(m_record->attributes, m_record->attributeCount)
                        : std::span<const XmlRecord::Attribute>();
    }
    Children ChildNodes() const { return Children(m_record ? m_record->firstChild : nullptr); }
    XmlElement FirstChild() const { return XmlElement(m_record ? m_record->firstChild : nullptr); }
    XmlElement NextSibling() const { return XmlElement(m_record ? m_record->nextSibling : nullptr); }
    XmlElement Parent() const { return XmlElement(m_record ? m_record->parent : nullptr); }
    // The first child of that tag.
    XmlElement Child(std::string_view name) const;

private:
    const XmlRecord* m_record = nullptr;
};

// A text parsed where it lies, kept as two flat lists: every node, each after its parent, and every attribute. The
// parser's own pages, which it fills only in part, are let go as soon as they are copied. The text must stay where it
// is for as long as the records do.
struct XmlRecords
{
    struct Result
    {
        // Null when the text parsed.
        const char* error = nullptr;
        // Where the fault is, from the start of the text.
        ptrdiff_t offset = 0;
        explicit operator bool() const { return !error; }
    };

    // Parses UTF-8, as the files are written. Every record gets that number as its document.
    Result Parse(std::string& text, uint32_t document = 0);
    // Copies every name and value into a store of the records' own, so that the parsed text can go: what stays is only
    // what the elements hold, without the markup and the spaces between them, and each name once.
    void KeepStrings();
    // The text itself, whose children are its top-level nodes; none before a parse.
    XmlElement Top() const { return XmlElement(records.empty() ? nullptr : records.data()); }
    // Its first top-level element.
    XmlElement Root() const;

    std::vector<XmlRecord> records;
    std::vector<XmlRecord::Attribute> attributes;
    // Where the strings lie after KeepStrings.
    std::vector<char> strings;
};
