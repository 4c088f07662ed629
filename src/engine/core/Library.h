#pragma once

#include <dlfcn.h>
#include <stdexcept>
#include <string>
#include <string_view>

// Libraries that the program opens itself when it first needs them, rather than the loader before main: each brings
// libraries of its own, which would otherwise be resolved at every start.
namespace Library
{
// The library's handle, or null when the system has none by that name.
inline void* Open(const char* file)
{
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

// Whether the library is already in the process, loaded by the program or by another library.
inline bool IsLoaded(const char* file)
{
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != nullptr;
}

// Lets go of a handle from Open; the library leaves the process with its last handle.
inline void Close(void* library)
{
    dlclose(library);
}

// Why the last Open or Find failed.
inline std::string Error()
{
    const char* error = dlerror();
    return error ? error : "unknown error";
}

// Sets `function` to the library's function of that name; false when it has none.
template <class Function>
bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// As Find, but a missing function throws an `Error` that names the library as `what`.
template <class Error = std::runtime_error, class Function>
void Take(void* library, const char* name, Function& function, std::string_view what)
{
    if (!Find(library, name, function))
        throw Error(std::string(what) + " has no " + name);
}
}
