#pragma once

#include "engine/scene/Node.h"

#include <string_view>
#include <unordered_map>
#include <vector>

// Answers many Node::Find calls over a tree whose shape and names stay as they are meanwhile, such as the references
// that a scene binds once all of it is built. Each name lists its nodes in tree order, so a search within a subtree
// is a look-up of that subtree's run of the order instead of a walk through it.
class NodeIndex
{
public:
    explicit NodeIndex(Node& top);

    Node& Top() const { return *m_top; }
    // What around.Find(path) gives.
    Node* Find(Node& around, std::string_view path) const;

private:
    struct Run
    {
        size_t first, end;
    };

    void Add(Node& node);

    Node* m_top;
    std::unordered_map<const Node*, Run> m_runs;
    std::unordered_map<std::string_view, std::vector<std::pair<size_t, Node*>>> m_named;
};
