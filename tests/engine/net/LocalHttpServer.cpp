/*
 * Runs a small HTTP server on the loopback address that gives a preset answer and remembers the
 * last request it received in full. The constructor binds and listens, then starts one thread that
 * accepts a client, serves it and closes it before taking the next. Callers set the response or
 * the stall from their own thread, and a mutex guards that state together with the recorded
 * request. Waits are cut into short polls so that the destructor can end the thread.
 */
#include "engine/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tg {
namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

std::string Lower(std::string text) {
    // The parameter is unsigned because tolower is undefined for negative values other than EOF,
    // which a plain char above 127 may be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Binds to port 0, which lets the system choose a free port, and reads the chosen number back into
// port. The caller owns the returned descriptor.
int BindLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket() failed");
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("bind() failed");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    _listenFd = BindLoopback(_port);
    if (listen(_listenFd, 8) != 0) {
        // The destructor does not run when a constructor throws, so the socket has to be closed
        // here.
        close(_listenFd);
        throw std::runtime_error("listen() failed");
    }
    // The thread starts last, when the socket is already listening and the port is known.
    _thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    _stop = true;
    // The join comes before the close, because the thread may still be polling or accepting on the
    // listening socket.
    if (_thread.joinable()) _thread.join();
    if (_listenFd >= 0) close(_listenFd);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalHttpServer::SetResponse(int status, std::string body,
                                  std::vector<std::pair<std::string, std::string>> headers) {
    std::lock_guard lock(_mutex);
    _status = status;
    _responseBody = std::move(body);
    _responseHeaders = std::move(headers);
}

void LocalHttpServer::SetStall(bool stall) {
    std::lock_guard lock(_mutex);
    _stall = stall;
}

bool LocalHttpServer::HasRequest() const {
    std::lock_guard lock(_mutex);
    return _hasRequest;
}

LocalHttpServer::Request LocalHttpServer::LastRequest() const {
    std::lock_guard lock(_mutex);
    return _last;
}

// Returns a port that was free a moment ago and was never listened on, for trying out a refused
// connection.
int LocalHttpServer::ClosedPort() {
    int port = 0;
    int fd = BindLoopback(port);
    close(fd);
    return port;
}

// Waits in steps of 20 ms so that a stop is noticed soon. True can also mean that the peer hung
// up, which the following recv reports as zero or an error.
bool LocalHttpServer::WaitReadable(int fd) const {
    while (!_stop) {
        pollfd entry{fd, POLLIN, 0};
        int ready = poll(&entry, 1, 20);
        if (ready > 0) return true;
        if (ready < 0) return false;
    }
    return false;
}

void LocalHttpServer::Run() {
    while (WaitReadable(_listenFd)) {
        int client = accept(_listenFd, nullptr, nullptr);
        if (client < 0) continue;
        Serve(client);
        close(client);
    }
}

void LocalHttpServer::Serve(int client) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    char chunk[4096];
    while (headerEnd == std::string::npos) {
        if (!WaitReadable(client)) return;
        ssize_t got = recv(client, chunk, sizeof chunk, 0);
        // Leaving on zero bytes also guarantees that data[0] exists for the check below.
        if (got <= 0) return;
        data.append(chunk, static_cast<std::size_t>(got));
        // Anything that does not open with a method (a TLS hello, say) is dropped at once.
        if (!std::isupper(static_cast<unsigned char>(data[0]))) return;
        if (data.size() > kMaxHeaderBytes) return;
        headerEnd = data.find("\r\n\r\n");
    }

    Request request;
    std::size_t lineEnd = data.find("\r\n");
    std::string requestLine = data.substr(0, lineEnd);
    std::size_t firstSpace = requestLine.find(' ');
    std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4,
    // "/a". Without a second space the length becomes huge and substr stops at the end of the
    // line.
    if (firstSpace != std::string::npos)
        request.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::size_t position = lineEnd + 2;
    // The last header's line break is the one at headerEnd, so the search below finds an end for
    // each line. With no headers, position already lies past headerEnd and the loop is skipped.
    while (position < headerEnd) {
        std::size_t end = data.find("\r\n", position);
        std::string line = data.substr(position, end - position);
        std::size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
        position = end + 2;
    }

    std::size_t contentLength = 0;
    if (auto found = request.headers.find("content-length"); found != request.headers.end())
        contentLength = std::stoul(found->second);
    // The last recv may have read past the blank line, so those bytes start the body and only the
    // remainder is awaited.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
        if (!WaitReadable(client)) return;
        ssize_t got = recv(client, chunk, sizeof chunk, 0);
        if (got <= 0) return;
        request.body.append(chunk, static_cast<std::size_t>(got));
    }

    std::string response;
    bool stall = false;
    {
        // Status, headers and body are read under one lock, so a response never mixes two
        // settings. Sending happens after the lock is released, so a slow client cannot hold up
        // the callers.
        std::lock_guard lock(_mutex);
        _last = request;
        _hasRequest = true;
        stall = _stall;
        response = "HTTP/1.1 " + std::to_string(_status) + " " + Reason(_status) + "\r\n";
        for (const auto& [name, value] : _responseHeaders) response += name + ": " + value + "\r\n";
        response += "Content-Length: " + std::to_string(_responseBody.size()) + "\r\n";
        response += "Connection: close\r\n\r\n";
        response += _responseBody;
    }

    if (stall) {
        // Hold the connection open, answering nothing, until the client leaves or we stop.
        while (WaitReadable(client)) {
            if (recv(client, chunk, sizeof chunk, 0) <= 0) return;
        }
        return;
    }
    std::size_t sent = 0;
    while (sent < response.size()) {
        // send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a SIGPIPE that would end the process.
        ssize_t wrote = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) return;
        sent += static_cast<std::size_t>(wrote);
    }
    shutdown(client, SHUT_WR);
}

}  // namespace tg
