#pragma once

#include "engine/scene/Component.h"

// Empties and searches the containers that models are built in.
class UI_IDManager
{
public:
    static void ClearSubObj(Node& root) { root.DestroyChildren(); }

    // The T of the first node of that name, root first and then depth first; null when that node has none.
    template <class T = Node>
    static T* GetChildComponent(Node& root, std::string_view name)
    {
        Node* found = root.Find(name);
        if constexpr (std::is_same_v<T, Node>)
            return found;
        else
            return found ? found->Get<T>() : nullptr;
    }
};
