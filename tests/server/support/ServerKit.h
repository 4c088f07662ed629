#pragma once

#include "platform/Cipher.h"
#include "platform/TempFolder.h"
#include "platform/Wire.h"

#include <filesystem>
#include <functional>
#include <sys/types.h>

// The cipher that ChildProcess puts into the environment.
inline const Cipher TestCipher{"0123456789abcdef0123456789abcdef", "fedcba9876543210"};

// One of our programs, with its input and output on pipes. It is killed if it outlives this object.
class ChildProcess
{
public:
    ChildProcess(const std::string& program, std::vector<std::string> arguments);
    ~ChildProcess();

    void WriteLine(const std::string& line);
    // Empty once the program has ended.
    std::string ReadLine();
    // Closes its input, and returns its exit status.
    int Finish();
    void Kill();

private:
    pid_t m_id = 0;
    int m_input = -1;
    int m_output = -1;
};

// tessbrook-server, running alone.
struct ServerProcess : ChildProcess
{
    explicit ServerProcess(const std::filesystem::path& database, int port = 0,
                           const std::vector<std::string>& flags = {});

    int Port() const;

    std::string url;
};

// Speaks the protocol as the game does, to a server object or over HTTP.
class TestPlayer
{
public:
    // Takes a request's JSON text and gives the reply text, or nothing.
    using Transport = std::function<std::optional<std::string>(const std::string&)>;
    // From a loopback address such as 127.0.0.2 when it is given, so that players can be many senders.
    static Transport Http(const std::string& url, const std::string& from = "");

    TestPlayer(Transport transport, std::string signInId, std::string server = "Varnex_Global");

    std::string Envelope(const std::string& name, const Fields& fields) const;
    // A reply with an empty name when none came.
    Reply Ask(const std::string& name, const Fields& fields = {}) const;
    // Keeps and returns the login record.
    const std::vector<std::string>& Login(const std::string& nickName = "Tester");
    Reply Save(const Fields& changes = {}) const { return Ask("saveuserdata", FullSave(changes)); }

    // A save as large as a veteran's, with some of its members replaced.
    static Fields FullSave(const Fields& changes = {});

    Transport transport;
    std::string signInId;
    std::string server;
    std::vector<std::string> record;
};

// The text with a few characters replaced, dropped or added, or cut short.
std::string Mutated(std::string text, class Rng& random);
