#include "engine/scene/NodeIndex.h"

#include <algorithm>

NodeIndex::NodeIndex(Node& top) : m_top(&top)
{
    Add(top);
}

void NodeIndex::Add(Node& node)
{
    const size_t first = m_runs.size();
    // An element of an unordered map stays where it is while the map grows.
    Run& run = m_runs[&node];
    run.first = first;
    m_named[node.name].emplace_back(first, &node);
    // A destroyed node keeps its place in the order; Find skips it and all below it.
    for (Node* child : node.Children())
        Add(*child);
    run.end = m_runs.size();
}

Node* NodeIndex::Find(Node& around, std::string_view path) const
{
    const auto run = m_runs.find(&around);
    const auto named = m_named.find(path.substr(path.rfind('/') + 1));
    if (run == m_runs.end())
        return around.Find(path);
    if (named == m_named.end())
        return nullptr;
    const auto& nodes = named->second;
    for (auto at = std::ranges::lower_bound(nodes, run->second.first, {}, &std::pair<size_t, Node*>::first);
         at != nodes.end() && at->first < run->second.end; ++at)
    {
        bool reached = true;
        for (const Node* node = at->second; reached && node != &around; node = node->Parent())
            reached = !node->Destroyed();
        if (reached && at->second->EndsWith(path))
            return at->second;
    }
    return nullptr;
}
