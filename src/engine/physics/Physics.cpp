#include "engine/physics/Physics.h"

#include "engine/scene/Binding.h"

#include <algorithm>
#include <cmath>
#include <limits>

COMPONENT(CircleBody, Component, FIELDS(radius, solid, mass, fixed, minY, maxY));
COMPONENT(PhysicsWorld, Component, FIELDS(stiffness));

namespace
{
// Two weightless bodies share a push evenly.
constexpr float LeastMass = 1e-4f;

float Mobility(const CircleBody& body)
{
    return body.fixed ? 0 : 1 / std::max(body.mass, LeastMass);
}

float LeftEdge(const CircleBody* body)
{
    return body->GetNode().position.x - body->radius;
}

void Push(CircleBody& body, Vec2 step)
{
    Vec3& at = body.GetNode().position;
    at.x += step.x;
    at.y = std::clamp(at.y + step.y, std::min(body.minY, at.y), std::max(body.maxY, at.y));
}
}

void CircleBody::OnEnable()
{
    m_touching.clear();
    PhysicsWorld* world = m_inWorld ? nullptr : GetNode().GetInParents<PhysicsWorld>();
    if (!world)
        return;
    world->m_bodies.emplace_back(this);
    m_inWorld = true;
}

void PhysicsWorld::OnLateUpdate()
{
    if (Time::Delta() == 0)
        return;

    std::erase_if(m_bodies, [](const Ref<CircleBody>& body) { return !body; });
    // Sorted along x, a body can only meet those that begin before it ends. Each edge is read once, not at every
    // comparison: nothing moves while they are sorted. Bodies with the same edge keep the order in which they joined,
    // as a stable sort would keep it, without the buffer that one takes from the heap every frame. An edge that is no
    // number meets nothing, and sorts last, so that the order is whole.
    m_sorting.clear();
    for (const Ref<CircleBody>& handle : m_bodies)
        if (CircleBody* body = handle.Get(); body->Enabled() && body->ActiveInHierarchy())
        {
            const float edge = LeftEdge(body);
            m_sorting.push_back(
                {std::isnan(edge) ? std::numeric_limits<float>::infinity() : edge, m_sorting.size(), body});
            body->m_touchedBefore.swap(body->m_touching);
            body->m_touching.clear();
        }
    std::sort(m_sorting.begin(), m_sorting.end(), [](const Sorting& a, const Sorting& b) {
        return a.edge < b.edge || (!(b.edge < a.edge) && a.joined < b.joined);
    });
    m_live.clear();
    for (const Sorting& each : m_sorting)
        m_live.push_back(each.body);
    for (size_t i = 0; i < m_live.size(); ++i)
    {
        CircleBody& first = *m_live[i];
        const float rightEdge = first.GetNode().position.x + first.radius;
        for (size_t j = i + 1; j < m_live.size() && LeftEdge(m_live[j]) < rightEdge; ++j)
        {
            CircleBody& second = *m_live[j];
            const Vec2 apart = second.GetNode().position.XY() - first.GetNode().position.XY();
            const float overlap = first.radius + second.radius - apart.Length();
            if (overlap <= 0)
                continue;
            if (first.onContact)
                first.m_touching.emplace_back(&second);
            if (second.onContact)
                second.m_touching.emplace_back(&first);
            if (first.solid && second.solid)
                Separate(first, second, apart, overlap);
        }
    }
    ReportContacts();
}

void PhysicsWorld::Separate(CircleBody& first, CircleBody& second, Vec2 apart, float overlap) const
{
    const float mobility = Mobility(first) + Mobility(second);
    if (mobility == 0)
        return;
    // Bodies on one spot part aslant, so that a heap does not turn into a line.
    const Vec2 direction = apart.Normalized() == Vec2{} ? Vec2{0.8f, 0.6f} : apart.Normalized();
    const Vec2 push = direction * (overlap * std::min(stiffness * Time::Scale(), 1.f) / mobility);
    Push(first, push * -Mobility(first));
    Push(second, push * Mobility(second));
}

void PhysicsWorld::ReportContacts()
{
    for (CircleBody* body : m_live)
        // By index, since a listener may switch its own body off and on.
        for (size_t i = 0; i < body->m_touching.size(); ++i)
        {
            const Ref<CircleBody> other = body->m_touching[i];
            const auto& before = body->m_touchedBefore;
            body->onContact(*other, std::find(before.begin(), before.end(), other) == before.end());
        }
}
