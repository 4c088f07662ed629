#include "server/Calendar.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    constexpr size_t Threads = 32;
    GameServer::Settings settings;
    std::string host = "127.0.0.1", date;
    int port = 0;

    CLI::App app("The Tessbrook game server. It and its players share TESSBROOK_KEY (32 bytes) and TESSBROOK_IV (16).");
    app.set_version_flag("--version", TESSBROOK_VERSION);
    app.add_option("--db", settings.database, "The database file; made when it is missing")->required();
    app.add_option("--port", port, "The port; 0 takes a free one")->required()->check(CLI::Range(0, 65535));
    app.add_option("--host", host, "The address to listen on")->capture_default_str();
    app.add_option("--date", date, "Starts the clock at this time in UTC+9, such as 2025-01-06T12:00");
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that they all reach the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try
    {
        const Cipher cipher = Cipher::FromEnvironment();
        if (!date.empty())
            settings.clock = [shift = Calendar::ParseDate(date) - std::time(nullptr)] {
                return std::time(nullptr) + shift;
            };
        GameServer server(settings);
        const HttpListener listener(server, cipher, host, port, Threads);
        std::cout << "Listening on " << listener.Url() << std::endl;
        int signal;
        sigwait(&stopSignals, &signal);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "tessbrook-server: " << error.what() << '\n';
        return 1;
    }
}
