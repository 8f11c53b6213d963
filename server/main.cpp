// terraglob-server: the game's backup and protocol server.
#include <pthread.h>
#include <sys/resource.h>
#include <systemd/sd-daemon.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "server/Log.h"
#include "server/Server.h"
#include "server/Settings.h"
#include "server/SqliteStore.h"

#include "TgVersion.h"

// Parses the options straight into `config`, then either makes one backup copy and exits, or
// serves until Run returns. Each path has its own try block that turns a std::exception into a log
// line and EXIT_FAILURE, so whatever started the process sees the failure in its exit status.
int main(int argc, char** argv) {
    tg::server::ServerConfig config;
    std::string settingsFile;
    CLI::App app{
        "terraglob-server: the backup endpoint, accounts and protocol endpoint of Terraglob"};
    app.set_version_flag("--version", std::string("terraglob-server ") + TG_VERSION);
    // An option writes to its bound field only when it is given, so the initial values of
    // ServerConfig are the defaults. capture_default_str copies the value held at this moment into
    // the help text.
    app.add_option("--listen", config.host, "Address to listen on (loopback unless asked)")
        ->capture_default_str();
    app.add_option("--port", config.port, "Port to listen on")->capture_default_str();
    app.add_option("--cert", config.certFile, "Certificate chain, PEM");
    app.add_option("--key", config.keyFile, "Private key of the certificate, PEM");
    app.add_flag("--insecure-http", config.insecureHttp,
                 "Serve plain HTTP instead of HTTPS (tests, or behind a TLS proxy)");
    app.add_option("--app-key", config.appKey, "Application key the backup accepts")
        ->capture_default_str();
    app.add_option("--store", config.store, "sqlite:PATH or a postgresql:// address")
        ->capture_default_str();
    app.add_option("--settings", settingsFile,
                   "File of the secrets (aes_key=..., aes_iv=..., session_key=...); "
                   "TERRAGLOB_AES_KEY, TERRAGLOB_AES_IV and TERRAGLOB_SESSION_KEY override it");
    app.add_option("--trusted-proxy", config.trustedProxies,
                   "Network (CIDR) of a reverse proxy whose X-Forwarded-For names the client; "
                   "repeatable")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // Range includes both ends, so 0 or 1025 is refused while parsing, before anything has been
    // started.
    app.add_option("--threads", config.threads, "Threads running the endpoints")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    app.add_option("--accounts-per-minute", config.accountsPerMinute,
                   "Accounts one client address may create per minute")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    app.add_option("--redeems-per-minute", config.redeemsPerMinute,
                   "Transfer-code redeem attempts allowed per client address and minute")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    app.add_option("--saves-per-minute", config.savesPerMinute,
                   "Backup saves one account may make per minute")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--saves-per-minute-per-address", config.savesPerMinutePerAddress,
                   "Backup saves one client address may make per minute")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--metrics-listen", config.metricsListen,
                   "HOST:PORT of a plain-HTTP listener for /metrics (otherwise /metrics is "
                   "served on the main port to loopback clients only)");
    app.add_option("--request-seconds", config.http.requestSeconds,
                   "Seconds in which a whole request (TLS handshake, headers, body) must arrive")
        ->check(CLI::Range(0.1, 3600.0))
        ->capture_default_str();
    app.add_option("--keep-alive-seconds", config.http.keepAliveSeconds,
                   "Seconds an idle kept-alive connection stays open")
        ->check(CLI::Range(0.1, 3600.0))
        ->capture_default_str();
    app.add_option("--stop-seconds", config.http.stopSeconds,
                   "Seconds SIGTERM waits for the requests in flight")
        ->check(CLI::Range(0.0, 3600.0))
        ->capture_default_str();
    app.add_option("--max-connections", config.http.maxConnections, "Open connections at most")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--max-connections-per-address", config.http.maxConnectionsPerAddress,
                   "Open connections one client address may hold")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    // The subcommand has its own --store, apart from the server's, so it must come after the word
    // "backup"; one given before it fills `config.store` and leaves the required option missing.
    // These requirements apply only when the subcommand is used.
    std::string backupStore;
    std::string backupOut;
    CLI::App* backup = app.add_subcommand(
        "backup", "Copy a live SQLite store consistently (PostgreSQL: use pg_dump)");
    backup->add_option("--store", backupStore, "sqlite:PATH of the store to copy")->required();
    backup->add_option("out", backupOut, "The copy to make (a new file)")->required();
    // The macro returns from main by itself for --help, --version and a parse error, so the code
    // below sees only accepted options.
    CLI11_PARSE(app, argc, argv);
    tg::server::Log::UseJsonLines();

    // Handled before the signal mask and the server are set up, so a backup opens no port and
    // SIGTERM or SIGINT still ends it in the default way.
    if (backup->parsed()) {
        try {
            // The prefix is seven characters long. The size check refuses a bare "sqlite:" with no
            // path, and substr(7) turns "sqlite:/data/a.db" into "/data/a.db".
            if (!backupStore.starts_with("sqlite:") || backupStore.size() <= 7) {
                throw std::runtime_error(
                    "backup copies sqlite:PATH stores; back PostgreSQL up "
                    "with pg_dump");
            }
            tg::server::SqliteStore::Backup(backupStore.substr(7), backupOut);
            tg::server::Log::Info("backed the store up to " + backupOut);
            return EXIT_SUCCESS;
        } catch (const std::exception& e) {
            tg::server::Log::Error(e.what());
            return EXIT_FAILURE;
        }
    }

    // Every open connection is a descriptor: take all the system allows.
    rlimit files{};
    // Raising the soft limit as far as the hard one needs no privilege. If it fails, start-up goes
    // on with the limit already in force.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // Stop and reload signals are taken by one thread; every other thread, the workers
    // included, inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    // This has to come before the Server is built: a thread gets its creator's mask when it
    // starts, and one with SIGTERM unblocked could receive it and end the process at once. sigwait
    // also needs its signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-answer must not take the server down with it.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // Completes `config` before the Server is built from it.
        tg::server::Settings::Apply(settingsFile, config);
        tg::server::Server server(config);
        int port = server.Bind();
        if (config.insecureHttp && config.host != "127.0.0.1" && config.host != "::1" &&
            config.host != "localhost") {
            tg::server::Log::Warn("plain HTTP on " + config.host +
                                  ": account ids and records cross the network unencrypted");
        }
        tg::server::Log::Info("listening on " +
                              std::string(config.insecureHttp ? "http" : "https") + "://" +
                              config.host + ":" + std::to_string(port) + ", store " +
                              config.store.substr(0, config.store.find(':')));
        // Listening now: connections wait in the backlog until the loop takes them, so the
        // service manager may start what depends on us.
        sd_notify(0, "READY=1");
        // Decides which thread begins the shutdown: exchange returns the old value, so exactly one
        // caller sees false. The signal thread refers to this and to `server`, and is joined below
        // before either goes out of scope.
        std::atomic<bool> stopping = false;
        std::thread signals([&] {
            for (;;) {
                int signal = 0;
                // The signal is taken synchronously, so what follows is ordinary thread code and
                // may log or lock, which a signal handler could not.
                sigwait(&stopSignals, &signal);
                if (signal == SIGHUP && !stopping) {
                    // A renewed certificate: new connections get it, open ones keep theirs.
                    sd_notify(0, "RELOADING=1");
                    // An exception leaving the thread function would terminate the process, so a
                    // failed reload is caught here and the server keeps running.
                    try {
                        server.ReloadCertificate();
                        tg::server::Log::Info("reloaded the certificate");
                    } catch (const std::exception& e) {
                        tg::server::Log::Error(std::string("kept the old certificate: ") +
                                               e.what());
                    }
                    // Sent after a failed reload as well, since systemd considers the service
                    // reloading until it hears READY again.
                    sd_notify(0, "READY=1");
                    continue;
                }
                // If main has already set the flag, this signal is just its wake-up call and the
                // thread leaves without calling Stop.
                if (stopping.exchange(true)) return;
                sd_notify(0, "STOPPING=1");
                tg::server::Log::Info("stopping: finishing the requests in flight");
                server.Stop();
                return;
            }
        });
        server.Run();
        // Run also ends when listening fails; wake the signal thread so it can be joined.
        if (!stopping.exchange(true)) pthread_kill(signals.native_handle(), SIGTERM);
        // After a stop by signal the flag is already set, so no second SIGTERM is sent and the
        // join waits for Stop to return.
        signals.join();
        tg::server::Log::Info("stopped");
    } catch (const std::exception& e) {
        tg::server::Log::Error(e.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
