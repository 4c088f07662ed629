/*
 * Finds a request's fields by key and parses their text as numbers, throwing WireError when either
 * fails; also lists the request areas as they are constructed.
 */
#include "server/Request.h"

namespace
{
std::vector<const RequestArea*>& Areas()
{
    // An area at namespace scope may be constructed before this file's own globals, so the list is
    // made on first use.
    static std::vector<const RequestArea*> areas;
    return areas;
}
}

const std::string& Request::Text(std::string_view key) const
{
    for (const Field& field : fields)
    {
        // A field without a value is passed over, so a later one with the same key can still
        // answer.
        if (field.key == key && field.value)
            return *field.value;
    }
    throw WireError(Format("{0} is missing", key));
}

int Request::Int(std::string_view key) const
{
    if (const auto number = Parse<int>(Text(key)))
        return *number;
    throw WireError(Format("{0} is no integer", key));
}

double Request::Double(std::string_view key) const
{
    if (const auto number = Parse<double>(Text(key)))
        return *number;
    throw WireError(Format("{0} is no finite number", key));
}

RequestArea::RequestArea(const char* tables, std::vector<Route> routes, void (*forget)(Request&),
                         void (*seed)(::Database&))
    : tables(tables), routes(std::move(routes)), forget(forget), seed(seed)
{
    Areas().push_back(this);
}

const std::vector<const RequestArea*>& RequestArea::All()
{
    return Areas();
}

std::string UserIdOf(int account)
{
    return "U" + std::to_string(account);
}
