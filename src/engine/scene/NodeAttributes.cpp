/*
 * Turns a pair of texts, an attribute's name and its value, into a change of a node. A table built
 * once maps each name to a function that parses the value and writes it to the node or its style,
 * and compound values go through the helpers above it. A name that is found also marks the node
 * for layout; an unknown one changes nothing.
 */
#include "engine/scene/NodeAttributes.h"

#include "engine/core/Strings.h"
#include "engine/scene/Binding.h"

#include <algorithm>
#include <unordered_map>

namespace
{
using Text = std::string_view;

template <class T>
T Read(Text text)
{
    T value{};
    ReadValue(text, value);
    return value;
}

[[noreturn]] void Refuse(Text text, const char* what)
{
    throw std::runtime_error("\"" + std::string(text) + "\" is not " + what);
}

// Writes both outputs, so that a later value replaces an earlier one of the other kind: "40%"
// gives Auto and 0.4, "120" gives 120 and 0, and "auto" gives Auto and 0.
void ReadLength(Text text, float& length, float& share)
{
    length = LayoutStyle::Auto;
    share = 0;
    if (text.ends_with('%'))
        share = Read<float>(text.substr(0, text.size() - 1)) / 100;
    else if (text != "auto")
        length = Read<float>(text);
}

void ReadSize(Node& node, Text text)
{
    // A single part is both front and back, so "50%" sets half of the parent's size on both axes.
    const auto parts = Split(text, ',');
    ReadLength(Trim(parts.front()), node.style.width, node.style.widthShare);
    ReadLength(Trim(parts.back()), node.style.height, node.style.heightShare);
}

void ReadPadding(Node& node, Text text)
{
    const auto parts = Words(text);
    if (parts.empty() || parts.size() > 4)
        Refuse(text, "one to four numbers");
    // A missing side copies its opposite, two places back: "4 10" gives 4 10 4 10, and "4 10 6"
    // gives 4 10 6 10. A single number needs its own case, since side 1 would otherwise look
    // before the first part.
    for (size_t side = 0; side < 4; ++side)
        node.style.pad[side] = Read<float>(parts[side < parts.size() ? side : parts.size() == 1 ? 0 : side - 2]);
}

void ReadAnchor(Node& node, Text text)
{
    LayoutStyle& style = node.style;
    // An axis that no word names stays centred, so "top" alone is centred across. Later words win:
    // "fill left" stretches only the height.
    style.anchorX = style.anchorY = Align::Centre;
    for (const Text word : Words(text))
        if (word == "left" || word == "right")
            style.anchorX = Read<Align>(word);
        else if (word == "top" || word == "bottom")
            style.anchorY = Read<Align>(word);
        else if (word == "fill")
            style.anchorX = style.anchorY = Align::Stretch;
        else if (word == "fillx" || word == "filly")
            (word == "fillx" ? style.anchorX : style.anchorY) = Align::Stretch;
        else if (word != "center")
            Refuse(word, "an anchor");
}

void ReadFlow(Node& node, Text text)
{
    constexpr Text names[] = {"stack", "row", "column", "grid"};
    const auto found = std::ranges::find(names, text);
    if (found == std::end(names))
        Refuse(text, "stack, row, column or grid");
    // The position in the list becomes the enumerator, so the names must keep the order of Flow:
    // "column" is at 2, as Flow::Column is.
    node.style.flow = Flow(found - names);
}

// The field is a template argument, so each use is a plain function that fits the table.
template <auto Field>
void NodeField(Node& node, Text text)
{
    ReadValue(text, node.*Field);
}

template <auto Field>
void StyleField(Node& node, Text text)
{
    ReadValue(text, node.style.*Field);
}
}

bool SetNodeAttribute(Node& node, std::string_view name, std::string_view value)
{
    // SetSorting takes layer and order together, so each of their entries passes on the node's
    // current other value. The columns are clamped before they narrow to a byte: 300 becomes 255,
    // not 44.
    static const std::unordered_map<Text, void (*)(Node&, Text)> setters = {
        {"name", NodeField<&Node::name>},
        {"active", [](Node& n, Text t) { n.SetActive(Read<bool>(t)); }},
        {"x", [](Node& n, Text t) { ReadValue(t, n.position.x); }},
        {"y", [](Node& n, Text t) { ReadValue(t, n.position.y); }},
        {"z", [](Node& n, Text t) { ReadValue(t, n.position.z); }},
        {"scale", NodeField<&Node::scale>},
        {"rotation", NodeField<&Node::rotation>},
        {"mirror", NodeField<&Node::mirror>},
        {"alpha", NodeField<&Node::alpha>},
        {"layer", NodeField<&Node::layer>},
        {"clip", NodeField<&Node::clip>},
        {"blocks", NodeField<&Node::blocks>},
        {"sortLayer", [](Node& n, Text t) { n.SetSorting(Read<int>(t), n.SortOrder()); }},
        {"sortOrder", [](Node& n, Text t) { n.SetSorting(n.SortLayer(), Read<int>(t)); }},
        {"width", [](Node& n, Text t) { ReadLength(t, n.style.width, n.style.widthShare); }},
        {"height", [](Node& n, Text t) { ReadLength(t, n.style.height, n.style.heightShare); }},
        {"size", ReadSize},
        {"pad", ReadPadding},
        {"anchor", ReadAnchor},
        {"flow", ReadFlow},
        {"columns", [](Node& n, Text t) { n.style.columns = uint8_t(std::clamp(Read<int>(t), 1, 255)); }},
        {"minWidth", StyleField<&LayoutStyle::minWidth>},
        {"minHeight", StyleField<&LayoutStyle::minHeight>},
        {"grow", StyleField<&LayoutStyle::grow>},
        {"gap", StyleField<&LayoutStyle::gap>},
        {"align", StyleField<&LayoutStyle::align>},
        {"justify", StyleField<&LayoutStyle::justify>},
        {"floating", StyleField<&LayoutStyle::floating>},
        {"sortByName", StyleField<&LayoutStyle::sortByName>},
    };
    const auto setter = setters.find(name);
    if (setter != setters.end())
    {
        setter->second(node, value);
        // The setters write the style directly, so the change has to be announced here.
        node.Relayout();
    }
    return setter != setters.end();
}
