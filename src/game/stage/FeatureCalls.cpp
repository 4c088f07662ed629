#include "game/stage/FeatureCalls.h"

#include "engine/Engine.h"

namespace
{
// An inherited handler won't do: it could be Window's own OpenWindow, which knows nothing of the argument.
const Member& OwnHandler(const ComponentType& type, std::string_view handler)
{
    for (const Member& member : type.members)
        if (member.call && member.name == handler)
            return member;
    throw std::logic_error(Format("{0} must list {1} in its HANDLERS, since the stage calls it", type.name, handler));
}
}

void FeatureCalls::Call(std::string_view className, std::string_view handler, int argument)
{
    if (Component* feature = Scene::Find(className))
        OwnHandler(*ComponentType::Named(className), handler).call(*feature, argument);
}
