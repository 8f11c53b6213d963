// The server's HTTP layer against clients that misbehave: slow, silent, too many, with too many
// header bytes, pipelining, and TLS clients that ask for what is no longer offered.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/TestServer.h"

namespace tg::server::test {
namespace {

// A plain TCP client from a chosen loopback address, reading with a time-out.
class RawClient {
public:
    explicit RawClient(int port, const char* from = "127.0.0.1") {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
        timeval wait{5, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawClient() { close(_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return _connected; }
    int Fd() const { return _fd; }
    // False once the server has closed its side.
    bool Send(const std::string& bytes) {
        return send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Everything until the server closes (or five quiet seconds pass).
    std::string ReadAll() {
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = recv(_fd, buffer, sizeof buffer, 0)) > 0) text.append(buffer, got);
        _closed = got == 0;
        return text;
    }
    // Whether the server closed the connection without a word (not merely stayed quiet).
    bool ClosedSilently() { return ReadAll().empty() && _closed; }

private:
    int _fd = -1;
    bool _connected = false;
    bool _closed = false;
};

std::string Get(const std::string& path, const std::string& extra = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

std::string Post(const std::string& path, const std::string& body, const std::string& extra = "") {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extra + "\r\n" + body;
}

// The status codes of the answers in `text`, in order.
std::vector<int> Statuses(const std::string& text) {
    std::vector<int> statuses;
    for (std::size_t at = text.find("HTTP/1.1 "); at != std::string::npos;
         at = text.find("HTTP/1.1 ", at + 1)) {
        statuses.push_back(std::stoi(text.substr(at + 9, 3)));
    }
    return statuses;
}

void PlainHttp(ServerConfig& config) {
    config.insecureHttp = true;
}

TEST(HttpTransport, AnswersPipelinedRequestsInOrder) {
    TestServer server(PlainHttp);
    RawClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    // Three requests in one write, the last asking to close: three answers, in the order asked.
    ASSERT_TRUE(client.Send(Post("/account/transfer", "{}") + Get("/health") +
                            Get("/no-such-path", "Connection: close\r\n")));
    const std::string answers = client.ReadAll();
    EXPECT_EQ(Statuses(answers), (std::vector<int>{400, 200, 404})) << answers;
}

TEST(HttpTransport, RefusesOversizedOrTooManyHeadersWith431AndBodiesWith413) {
    TestServer server(PlainHttp);
    std::string manyLines;
    for (int i = 0; i < 200; ++i) manyLines += "X-Line-" + std::to_string(i) + ": 1\r\n";
    struct Case {
        const char* why;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"one long header", Get("/health", "X-Big: " + std::string(17 * 1024, 'a') + "\r\n"), 431},
        {"many short lines over 16 KiB",
         Get("/health",
             [] {
                 std::string lines;
                 for (int i = 0; i < 1200; ++i)
                     lines += "X-" + std::to_string(i) + ": 0123456789\r\n";
                 return lines;
             }()),
         431},
        {"200 header lines within 16 KiB", Get("/health", manyLines), 431},
        {"a body over 32 KiB", Post("/live", std::string(33 * 1024, 'a')), 413},
        {"a request line that is not HTTP", "BLAH\x01 / HTTP/1.1\r\n\r\n", 400},
        {"headers just under the caps",
         Get("/health", "X-Big: " + std::string(15 * 1024, 'a') + "\r\nConnection: close\r\n"),
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RawClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(c.request);
        const std::string answer = client.ReadAll();
        EXPECT_EQ(Statuses(answer), std::vector<int>{c.status}) << answer.substr(0, 200);
    }
    // The server is still there for everyone else.
    EXPECT_EQ(server.Client().Get("/health")->status, 200);
}

TEST(HttpTransport, AWholeRequestMustArriveWithinTheDeadlineHoweverSlowlyItTrickles) {
    TestServer server([](ServerConfig& config) {
        config.insecureHttp = true;
        config.http.requestSeconds = 1;
    });
    // Slow clients trickle one header byte each 100 ms; while they do, others are served.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 8; ++i) slow.push_back(std::make_unique<RawClient>(server.Port()));
    const std::string request = Get("/health", "X-Padding: " + std::string(40, 'a') + "\r\n");
    int sentBeforeCut = 0;
    for (std::size_t at = 0; at < request.size(); ++at) {
        bool all = true;
        for (auto& client : slow) all = client->Send(request.substr(at, 1)) && all;
        if (!all) break;
        ++sentBeforeCut;
        if (at == 2) {
            EXPECT_EQ(server.Client().Get("/health")->status, 200);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Cut off mid-headers, with no answer, well before the whole request was in.
    EXPECT_LT(sentBeforeCut, static_cast<int>(request.size()));
    for (auto& client : slow) EXPECT_TRUE(client->ClosedSilently());
}

TEST(HttpTransport, OverACapTheNewestIdleConnectionIsClosed) {
    TestServer server([](ServerConfig& config) {
        config.insecureHttp = true;
        config.http.requestSeconds = 30;
        config.http.maxConnections = 6;
        config.http.maxConnectionsPerAddress = 3;
    });
    // Three silent connections from one address fill its share; a fourth from it is closed,
    // the first three stay and are served.
    std::vector<std::unique_ptr<RawClient>> fromOne;
    for (int i = 0; i < 4; ++i) {
        fromOne.push_back(std::make_unique<RawClient>(server.Port(), "127.0.0.2"));
        ASSERT_TRUE(fromOne.back()->Connected());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(fromOne[3]->ClosedSilently());
    // Other addresses fill the overall cap (three from 127.0.0.2 plus three more); the seventh
    // connection, the newest idle one, is closed.
    std::vector<std::unique_ptr<RawClient>> others;
    for (const char* from : {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
        others.push_back(std::make_unique<RawClient>(server.Port(), from));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(others[3]->ClosedSilently());
    for (auto* kept : {fromOne[0].get(), fromOne[2].get(), others[0].get(), others[2].get()}) {
        ASSERT_TRUE(kept->Send(Get("/health", "Connection: close\r\n")));
        EXPECT_EQ(Statuses(kept->ReadAll()), std::vector<int>{200});
    }
}

TEST(HttpTransport, AnswersAClientThatWaitsForContinue) {
    TestServer server(PlainHttp);
    RawClient client(server.Port());
    const std::string body = R"({"code":"ABC"})";
    ASSERT_TRUE(client.Send("POST /account/redeem HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                            std::to_string(body.size()) +
                            "\r\nExpect: 100-continue\r\nConnection: close\r\n\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(client.Send(body));
    EXPECT_EQ(Statuses(client.ReadAll()), (std::vector<int>{100, 404}));
}

// The suite a TLS client limited to `version` and `suites` agrees with the server, or empty
// when the handshake fails.
std::string Negotiated(const TestServer& server, int version, const char* suites) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_min_proto_version(context, version);
    SSL_CTX_set_max_proto_version(context, version);
    // So that an old protocol or suite is refused by the server, not by this client.
    SSL_CTX_set_security_level(context, 0);
    if (version == TLS1_3_VERSION) {
        SSL_CTX_set_ciphersuites(context, suites);
    } else {
        SSL_CTX_set_cipher_list(context, suites);
    }
    RawClient tcp(server.Port());
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, tcp.Fd());
    std::string suite = SSL_connect(ssl) == 1 ? SSL_get_cipher_name(ssl) : "";
    SSL_free(ssl);
    SSL_CTX_free(context);
    return suite;
}

TEST(HttpTransport, OffersOnlyForwardSecretAeadSuitesInItsOwnOrder) {
    TestServer server;
    struct Case {
        const char* why;
        int version;
        const char* suites;
        const char* agreed;  // empty: refused
    };
    const Case cases[] = {
        {"TLS 1.3", TLS1_3_VERSION, "TLS_AES_128_GCM_SHA256", "TLS_AES_128_GCM_SHA256"},
        {"TLS 1.2 with GCM", TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256",
         "ECDHE-ECDSA-AES128-GCM-SHA256"},
        {"the server's order, not the client's", TLS1_2_VERSION,
         "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384",
         "ECDHE-ECDSA-AES256-GCM-SHA384"},
        {"TLS 1.2 with CBC", TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA256:ECDHE-ECDSA-AES256-SHA",
         ""},
        {"TLS 1.1", TLS1_1_VERSION, "ECDHE-ECDSA-AES128-SHA", ""},
        {"TLS 1.0", TLS1_VERSION, "ECDHE-ECDSA-AES128-SHA", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Negotiated(server, c.version, c.suites), c.agreed);
    }
}

TEST(HttpTransport, HttpsAnswersCarryStrictTransportSecurityAndPlainOnesDoNot) {
    TestServer https;
    TestServer plain(PlainHttp);
    EXPECT_EQ(https.Client().Get("/health")->get_header_value("Strict-Transport-Security"),
              "max-age=31536000");
    EXPECT_FALSE(plain.Client().Get("/health")->has_header("Strict-Transport-Security"));
}

}  // namespace
}  // namespace tg::server::test
