/*
 * Starts xdg-open with the address as its one argument, or only notes the address once RecordOnly
 * was called.
 */
#include "platform/Links.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
bool recordOnly = false;
std::vector<std::string> recorded;
}

bool Links::Open(const std::string& address)
{
    // The comparison is case-sensitive. It also means that the argument cannot begin with a dash
    // and be read as an option.
    if (!address.starts_with("https://") && !address.starts_with("http://"))
        return false;
    if (recordOnly)
    {
        recorded.push_back(address);
        return true;
    }
    std::string program = "xdg-open", argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;
    // The opener may live as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    // Says only that the opener started. The waiting thread reaps it, so no zombie stays behind.
    return true;
}

void Links::RecordOnly()
{
    recordOnly = true;
    recorded.clear();
}

const std::vector<std::string>& Links::Recorded()
{
    return recorded;
}
