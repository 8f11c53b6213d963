#pragma once
// LocalHttpServer: a tiny HTTP/1.1 server on 127.0.0.1 for WebRequest tests. It answers one
// connection at a time from its own thread, records the last request and replies with a
// configured answer, or holds the connection open without answering ("stall").
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tg {

class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names lower-cased
        std::string body;
    };

    LocalHttpServer();  // listens on an ephemeral port right away
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return _port; }
    std::string Url(const std::string& path = "/") const;

    void SetResponse(int status, std::string body,
                     std::vector<std::pair<std::string, std::string>> headers = {});
    void SetStall(bool stall);

    // False until the server has read a whole request.
    bool HasRequest() const;
    Request LastRequest() const;

    // A port on 127.0.0.1 that nothing listens on (bound, then closed).
    static int ClosedPort();

private:
    void Run();
    void Serve(int client);
    // Waits up to a short slice for the socket to be readable; false when stopping.
    bool WaitReadable(int fd) const;

    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;

    mutable std::mutex _mutex;
    int _status = 200;
    std::string _responseBody;
    std::vector<std::pair<std::string, std::string>> _responseHeaders;
    bool _stall = false;
    bool _hasRequest = false;
    Request _last;
};

}  // namespace tg
