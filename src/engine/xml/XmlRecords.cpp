#include "engine/xml/XmlRecords.h"

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>
#include <unordered_map>

namespace
{
void Count(pugi::xml_node node, size_t& records, size_t& attributes)
{
    ++records;
    for (const pugi::xml_attribute attribute [[maybe_unused]] : node.attributes())
        ++attributes;
    for (const pugi::xml_node child : node.children())
        Count(child, records, attributes);
}

// Copies the node and all below it to the ends of the lists, which have room for them, children after their parent.
XmlRecord& Copy(pugi::xml_node node, const XmlRecord* parent, uint32_t document, std::vector<XmlRecord>& records,
                std::vector<XmlRecord::Attribute>& attributes)
{
    const size_t firstAttribute = attributes.size();
    for (const pugi::xml_attribute attribute : node.attributes())
        attributes.push_back({attribute.name(), attribute.value()});
    XmlRecord& record = records.emplace_back(XmlRecord{
        .name = node.name(),
        .parent = parent,
        .firstChild = nullptr,
        .nextSibling = nullptr,
        .attributes = attributes.data() + firstAttribute,
        .attributeCount = uint32_t(attributes.size() - firstAttribute),
        .offset = uint32_t(std::max<ptrdiff_t>(node.offset_debug(), 0)),
        .document = document,
    });
    XmlRecord* last = nullptr;
    for (const pugi::xml_node child : node.children())
    {
        XmlRecord& made = Copy(child, &record, document, records, attributes);
        (last ? last->nextSibling : record.firstChild) = &made;
        last = &made;
    }
    return record;
}
}

float XmlElement::Attribute::AsFloat(float missing) const
{
    return m_attribute ? float(std::strtod(m_attribute->value, nullptr)) : missing;
}

namespace
{
// The same as comparing with the whole name, without first measuring each name that it is compared with: most differ
// in their first letter.
bool IsNamed(const char* held, std::string_view name)
{
    for (const char letter : name)
        if (*held == '\0' || *held++ != letter)
            return false;
    return *held == '\0';
}
}

XmlElement::Attribute XmlElement::Find(std::string_view name) const
{
    for (const XmlRecord::Attribute& attribute : Attributes())
        if (IsNamed(attribute.name, name))
            return Attribute(&attribute);
    return Attribute();
}

XmlElement XmlElement::Child(std::string_view name) const
{
    for (const XmlElement child : ChildNodes())
        if (name == child.Name())
            return child;
    return XmlElement();
}

XmlRecords::Result XmlRecords::Parse(std::string& text, uint32_t document)
{
    // As UTF-8: text in another encoding would be converted into a buffer of the parser's own, which goes with it
    // while the records still point into it.
    pugi::xml_document parsed;
    const pugi::xml_parse_result result =
        parsed.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    size_t recordCount = 0, attributeCount = 0;
    Count(parsed, recordCount, attributeCount);
    records.clear();
    attributes.clear();
    strings.clear();
    records.reserve(recordCount);
    attributes.reserve(attributeCount);
    Copy(parsed, nullptr, document, records, attributes);
    return result ? Result{} : Result{result.description(), result.offset};
}

void XmlRecords::KeepStrings()
{
    // Names are few and short, so each is kept once; values, most of them path data of their own, are copied as they
    // are, which spares hashing them. Where each string will lie is noted first, as the store still grows.
    std::unordered_map<std::string_view, size_t> names;
    std::vector<char> store;
    std::vector<size_t> at;
    at.reserve(records.size() + 2 * attributes.size());
    const auto append = [&](std::string_view text) {
        const size_t offset = store.size();
        store.insert(store.end(), text.begin(), text.end());
        store.push_back('\0');
        return offset;
    };
    const auto name = [&](const char* text) {
        const auto [entry, added] = names.try_emplace(text, store.size());
        if (added)
            append(entry->first);
        at.push_back(entry->second);
    };
    for (const XmlRecord& record : records)
        name(record.name);
    for (const XmlRecord::Attribute& attribute : attributes)
    {
        name(attribute.name);
        at.push_back(append(attribute.value));
    }
    store.shrink_to_fit();
    const size_t* next = at.data();
    for (XmlRecord& record : records)
        record.name = store.data() + *next++;
    for (XmlRecord::Attribute& attribute : attributes)
    {
        attribute.name = store.data() + *next++;
        attribute.value = store.data() + *next++;
    }
    strings = std::move(store);
}

XmlElement XmlRecords::Root() const
{
    for (const XmlElement child : Top().ChildNodes())
        if (*child.Name())
            return child;
    return XmlElement();
}
