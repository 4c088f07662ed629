#pragma once

#include "engine/scene/Component.h"

#include <algorithm>

// The first of a pool whose `m_Enable` is clear, or a new one made from the template; it is then in use.
template <class T>
T& TakeFromPool(std::vector<Ref<T>>& pool, Node& root, std::string_view templateName)
{
    auto free = std::ranges::find_if(pool, [](const Ref<T>& entry) { return !entry->m_Enable; });
    if (free == pool.end())
        free = pool.insert(free, root.Instantiate(templateName).Get<T>());
    (*free)->m_Enable = true;
    return **free;
}
