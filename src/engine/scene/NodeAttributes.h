#pragma once

#include <string_view>

class Node;

// Sets one of the attributes that every node has; false when the name is none of them. Throws on a bad value.
bool SetNodeAttribute(Node& node, std::string_view name, std::string_view value);
