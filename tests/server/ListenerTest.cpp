/*
 * Runs the server as a process of its own and reaches it over real sockets. One test crowds it
 * with hundreds of silent or very slow connections while a player saves and signs in, and times
 * the player's slowest request. Another serves HTTPS with certificates made on the spot and
 * checks, through both the HTTP client and the game program, that the trusted one is accepted and
 * a different one refused. The last expects a server without a certificate to exit when told to
 * listen on every address.
 */
#include "engine/core/Format.h"
#include "platform/HttpPost.h"
#include "platform/LoginRecord.h"
#include "server/http/HttpListener.h"
#include "server/support/ServerKit.h"

#include <arpa/inet.h>
#include <atomic>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

using testing::HasSubstr;
using namespace std::chrono;

namespace
{
// A connection to the server from one of the loopback addresses, so that it counts as another sender than the player.
int Connect(int port, const char* from)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 for the bind, which lets the system pick a free one; the same structure is
    // then refilled with the server's address for the connect.
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, from, &address.sin_addr);
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind to a loopback address");
    address.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return socket;
}

// Whether the server has closed the connection.
bool IsDropped(int socket)
{
    pollfd state{.fd = socket, .events = POLLIN};
    char byte;
    // Polling with no timeout never blocks. A readable socket that yields no byte was closed or
    // reset, while a byte that did arrive is consumed and counts as still open.
    return poll(&state, 1, 0) > 0 && recv(socket, &byte, 1, MSG_DONTWAIT) <= 0;
}

// A certificate authority's own certificate for 127.0.0.1, with its key, made by the openssl program.
struct Certificate
{
    Certificate(const std::filesystem::path& folder, const std::string& name)
        : certificate(folder / (name + ".pem")), key(folder / (name + ".key"))
    {
        // The certificate signs itself, so its own file can serve as the trusted root. The
        // alternative name carries the IP address that clients match, and -nodes leaves the key
        // without a passphrase, which nobody could type here.
        const std::string command = Format(
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
            "-keyout '{0}' -out '{1}' 2>/dev/null",
            key.string(), certificate.string());
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cannot make a certificate");
    }

    std::filesystem::path certificate, key;
};
}

TEST(Listener, IdleAndTricklingClientsAreDroppedWhileAPlayerIsAnsweredAtOnce)
{
    constexpr int Idle = 300, Trickling = 50;
    const TempFolder folder;
    const ServerProcess process(folder.Path() / "db");
    TestPlayer player(TestPlayer::Http(process.url), "device");
    player.Login();

    // Each is opened again as soon as the server drops it, and the tricklers send a byte of a request now and then.
    std::vector<int> sockets;
    // Odd and even indexes split the 350 connections evenly, 175 to each address, and a reopened
    // one keeps the address of its index.
    for (int index = 0; index < Idle + Trickling; ++index)
        sockets.push_back(Connect(process.Port(), index % 2 ? "127.0.0.2" : "127.0.0.3"));
    std::atomic<bool> done = false;
    // A connection that is reopened and dropped again counts each time. With a bound of 50 per
    // address, say, the final check would ask for more than 350 - 2 * 50 = 250.
    std::atomic<int> dropped = 0;
    std::jthread attacker([&] {
        const std::string request =
            "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, 'a');
        // One byte per pass of at least 200 ms means the 1,050 bytes of the request would take
        // some 210 seconds, far longer than the player's rounds are meant to last.
        for (size_t sent = 0; !done; ++sent, std::this_thread::sleep_for(milliseconds(200)))
        {
            for (size_t index = 0; index < sockets.size(); ++index)
            {
                if (IsDropped(sockets[index]))
                {
                    ++dropped;
                    close(sockets[index]);
                    sockets[index] = Connect(process.Port(), index % 2 ? "127.0.0.2" : "127.0.0.3");
                }
                else if (index >= Idle)
                    send(sockets[index], &request[sent % request.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
        }
        for (const int socket : sockets)
            close(socket);
    });

    const auto longest = [](const std::function<void()>& ask) {
        const auto start = steady_clock::now();
        ask();
        return duration_cast<milliseconds>(steady_clock::now() - start);
    };
    milliseconds slowest{0};
    // Twelve pauses of half a second keep the crowd in place for at least six seconds. Each login
    // reads back the kills just saved, so a quick answer must also be a right one.
    for (int round = 1; round <= 12; ++round)
    {
        slowest = std::max(slowest, longest([&] { EXPECT_EQ(player.Save({{"KillMonCnt", round}}).result, "1"); }));
        slowest =
            std::max(slowest, longest([&] { EXPECT_EQ(player.Login()[LoginField::Kills], std::to_string(round)); }));
        std::this_thread::sleep_for(milliseconds(500));
    }
    // The flag must be set before the join, as the thread loops until it sees it; after the join
    // the count no longer changes.
    done = true;
    attacker.join();
    EXPECT_LT(slowest, seconds(1));
    // Those beyond the bound at once, and the rest once their time was up.
    EXPECT_GT(dropped, Idle + Trickling - 2 * HttpListener::ConnectionsPerAddress);
}

TEST(Listener, ServesHttpsThatTheGameVerifies)
{
    const TempFolder folder;
    const Certificate own(folder.Path(), "own"), stranger(folder.Path(), "stranger");
    const ServerProcess process(folder.Path() / "db", 0,
                                {"--tls-cert", own.certificate.string(), "--tls-key", own.key.string()});
    ASSERT_THAT(process.url, testing::StartsWith("https://127.0.0.1:"));

    // The trust setting is static and outlasts a single post, so it is set anew before each step
    // that depends on it.
    HttpPost::TrustOnly(stranger.certificate.string());
    HttpPost refused(process.url, "data", "x");
    ASSERT_TRUE(refused.Wait(seconds(30)));
    EXPECT_THAT(refused.Error(), HasSubstr("certificate is not trusted"));

    HttpPost::TrustOnly(own.certificate.string());
    TestPlayer player(TestPlayer::Http(process.url), "device");
    EXPECT_EQ(player.Login()[LoginField::Kills], "0");
    EXPECT_EQ(player.Save({{"KillMonCnt", 5}}).result, "1");

    // The game itself, with the certificate checked, and refused with a word when it is not the one trusted.
    const auto drive = [&](const Certificate& trusted, const std::string& script) {
        // The data folder is named after the key's stem, "own" or "stranger", so the two runs
        // share no local state.
        ChildProcess game("tessbrook-drive", {"--server", process.url, "--server-ca", trusted.certificate.string(),
                                              "--data-dir", (folder.Path() / trusted.key.stem()).string()});
        game.WriteLine(script);
        return game.Finish();
    };
    EXPECT_EQ(drive(own, "signin\nset inv 393 7\nrestart\nsignin\nexpect inv 393 == 7"), 0);
    // Here an exit code of 0 means that the refusal appeared on the screen, not that the sign-in
    // worked.
    EXPECT_EQ(drive(stranger, "tap IntroWindow::ClickBtn 4\ntap ClickServer1\ntap ClickGuestLogin\n"
                              "until text \"certificate is not trusted\" 11"),
              0);
    HttpPost::TrustOnly("");
}

TEST(Listener, ThePlainProtocolServesOnlyLoopback)
{
    const TempFolder folder;
    ChildProcess open("tessbrook-server",
                      {"--db", (folder.Path() / "db").string(), "--port", "0", "--host", "0.0.0.0"});
    EXPECT_EQ(open.Finish(), 1);
}
