/*
 * Reads the command line, then either puts mail in players' boxes and exits, or serves the game
 * over HTTP or HTTPS until SIGINT or SIGTERM arrives. Both ways build a GameServer from the same
 * settings, so --db and --date count for either. Arguments are checked before the database is
 * touched, and the stop signals are blocked before the server and its listener exist. Failures
 * after that end in one handler, which prints the reason and exits with 1.
 */
#include "server/Calendar.h"
#include "server/GameServer.h"
#include "server/NickNames.h"
#include "server/Request.h"
#include "server/http/HttpListener.h"
#include "server/requests/Mails.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    // It serves a world of many players.
    GameServer::Settings settings{.cacheKiB = GameServer::WorldCacheKiB};
    std::string host = "127.0.0.1", date;
    // Stays -1 until --port is given. Zero cannot mean "not given", since it asks for a free port.
    int port = -1;
    HttpListener::Tls tls;

    CLI::App app("The Tessbrook game server. It and its players share TESSBROOK_KEY (32 bytes) and TESSBROOK_IV (16).");
    app.set_version_flag("--version", TESSBROOK_VERSION);
    app.add_option("--db", settings.database, "The database file, made when it is missing, or a postgresql:// URI")
        ->required();
    app.add_option("--db-connect-timeout", settings.connectSeconds,
                   "Seconds to wait for a PostgreSQL server to answer before giving up; a connect_timeout in the URI "
                   "wins (default 10)")
        ->check(CLI::Range(1, 3600));
    app.add_option("--port", port, "The port; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option("--host", host, "The address to listen on")->capture_default_str();
    app.add_option("--date", date,
                   "Starts the clock at this time in UTC+9, such as 2025-01-06T12:00 or 2025-01-06T12:00:30");
    // Kept so that count() can tell later whether HTTPS was asked for.
    const auto* certificate =
        app.add_option("--tls-cert", tls.certificate, "Serves HTTPS with this PEM certificate chain")
            ->check(CLI::ExistingFile);
    app.add_option("--tls-key", tls.key, "The certificate's PEM private key")->check(CLI::ExistingFile);
    app.get_option("--tls-cert")->needs(app.get_option("--tls-key"));
    app.get_option("--tls-key")->needs(app.get_option("--tls-cert"));

    // Whoever runs the server writes to its players through their mail boxes.
    CLI::App* mail = app.add_subcommand("mail", "Puts a mail in one player's box, or in every player's of a server");
    std::string server = "Varnex_Global", to;
    bool everyone = false;
    Mail letter{.from = "Tessbrook", .kind = "Service"};
    mail->add_option("--server", server, "The server of the players")->capture_default_str();
    auto* toOption = mail->add_option("--to", to, "The user id that players see, such as U1001");
    mail->add_flag("--all", everyone, "Every player of the server")->excludes(toOption);
    mail->add_option("--kind", letter.kind, "Service shows the message; Event pays the value in rubies")
        ->check(CLI::IsMember({"Service", "Event"}))
        ->capture_default_str();
    mail->add_option("--message", letter.message, "The text of the mail")->required();
    mail->add_option("--value", letter.value, "The rubies of an Event mail")->check(CLI::Range(0, 100'000'000));
    mail->add_option("--from", letter.from, "The sender shown")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    // The parser cannot require --port itself, because the mail subcommand runs without one.
    if (!mail->parsed() && port < 0)
    {
        std::cerr << "tessbrook-server: --port is required\n";
        return 2;
    }
    // The parser already refuses --to together with --all, so this catches only neither of them.
    if (mail->parsed() && to.empty() && !everyone)
    {
        std::cerr << "tessbrook-server: a mail goes --to one player or to --all\n";
        return 2;
    }
    // Whoever can read the traffic could replay a save or learn an account's code.
    const bool loopback = host == "localhost" || host == "::1" || host.starts_with("127.");
    if (!mail->parsed() && !loopback && certificate->count() == 0)
    {
        std::cerr << "tessbrook-server: only a loopback address may be served without --tls-cert and --tls-key\n";
        return 1;
    }

    // Blocked before any thread starts, so that they all reach the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. Without it a signal would end the process at once, and no
    // destructor would run.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try
    {
        // The shift is worked out once, when the lambda is made, so the clock starts at the date
        // and runs on at normal speed. With a date 3600 seconds ago the shift is -3600.
        if (!date.empty())
            settings.clock = [shift = Calendar::ParseDate(date) - std::time(nullptr)] {
                return std::time(nullptr) + shift;
            };
        if (mail->parsed())
        {
            GameServer game(settings);
            int reached = 0;
            game.Operate([&](Request& request) { reached = PostOperatorMail(request, server, to, letter); });
            std::cout << "Mailed " << reached << (reached == 1 ? " player" : " players") << std::endl;
            // Reaching nobody counts as a failure, so a calling script can notice a wrong user id.
            return reached > 0 ? 0 : 1;
        }
        const Cipher cipher = Cipher::FromEnvironment();
        // Players sign up and rename all day here, so the Unicode library is not let go between them.
        NickNames::KeepUnicodeFor(NickNames::KeepUnicodeAlways);
        GameServer server(settings);
        // Declared after the cipher and the server, so it is destroyed before them when the block
        // ends.
        const HttpListener listener(server, cipher, host, port, HttpListener::ThreadsForMachine(),
                                    certificate->count() > 0 ? std::optional(tls) : std::nullopt);
        std::cout << "Listening on " << listener.Url() << std::endl;
        int signal;
        // Takes the blocked signal instead of letting it kill the process; the return then tears
        // down the listener first and the server next.
        sigwait(&stopSignals, &signal);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "tessbrook-server: " << error.what() << '\n';
        return 1;
    }
}
