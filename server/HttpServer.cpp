/*
 * Runs each connection as a chain of asynchronous steps on one event loop: Accept registers a
 * socket, its bytes pass through header and body reads to Dispatch, a worker runs the handler, and
 * Answer writes the reply back on the loop. The connection then waits for its next request, drains
 * after a refusal, or closes. Sockets, timers and the bookkeeping of open connections belong to
 * the loop's thread; what other threads reach is the certificate under a mutex, the atomic count,
 * and work posted to the loop. Pending operations hold a shared pointer to their connection, while
 * timers hold a weak one. A stop ends the loop once no connection is left or its time runs out.
 */
#include "server/HttpServer.h"

#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace tg::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;
using SteadyClock = std::chrono::steady_clock;

// An absent header and one sent with an empty value look the same to the caller: both give "".
std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (beast::iequals(key, beast::string_view(name.data(), name.size()))) return value;
    }
    return "";
}

// Lines "a" and "b, c" give "a, b, c". Leading empty values leave no separator, as one is added
// only once the list has text.
std::string HttpRequest::HeaderList(std::string_view name) const {
    std::string list;
    for (const auto& [key, value] : headers) {
        if (!beast::iequals(key, beast::string_view(name.data(), name.size()))) continue;
        if (!list.empty()) list += ", ";
        list += value;
    }
    return list;
}

namespace {

// TLS 1.2 suites that are forward secret (ECDHE) and authenticated encryption (GCM or
// ChaCha20-Poly1305), strongest first; TLS 1.3 has only such suites.
constexpr const char* kTls12Suites =
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256";
// OpenSSL configures the TLS 1.3 suites through a call of their own, so they cannot be merged into
// the list above.
constexpr const char* kTls13Suites =
    "TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256:TLS_AES_128_GCM_SHA256";

// After refusing a request the rest of what the client sends is read and dropped for a
// moment, so the answer reaches it instead of a reset; bounded in time and bytes.
constexpr auto kDrainTime = std::chrono::seconds(1);
// Checked after each read of at most 4096 bytes, so a drain ends by 262144 + 4096 = 266240 bytes.
constexpr std::size_t kDrainBytes = 256 * 1024;

// Keeps fractions of a second: 0.5 becomes 500 ms in the clock's own ticks.
SteadyClock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(seconds));
}

// An IPv4 client accepted on an IPv6 socket shows up as a mapped IPv6 address. Unwrapping it gives
// the per-address count, the exemption check and the log the plain IPv4 form.
std::string AddressText(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

// Builds a complete new context or throws; nothing is shared until the caller publishes the
// result.
std::shared_ptr<asio::ssl::context> LoadTls(const std::string& certFile,
                                            const std::string& keyFile) {
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
    SSL_CTX* native = context->native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    // Server preference makes the order of the suite lists count, rather than the client's order.
    SSL_CTX_set_options(
        native, SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    if (SSL_CTX_set_cipher_list(native, kTls12Suites) != 1 ||
        SSL_CTX_set_ciphersuites(native, kTls13Suites) != 1) {
        throw std::runtime_error("the TLS library has none of the cipher suites we offer");
    }
    // OpenSSL returns 1 for success. The last check needs both files loaded and catches a key that
    // does not belong to the certificate.
    if (SSL_CTX_use_certificate_chain_file(native, certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(native, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(native) != 1) {
        throw std::runtime_error("cannot load the certificate " + certFile + " with the key " +
                                 keyFile);
    }
    return context;
}

}  // namespace

// One connection as the loop's bookkeeping sees it; everything here is touched on the loop's
// thread only.
struct Connection : std::enable_shared_from_this<Connection> {
    virtual ~Connection() = default;
    virtual void Start() = 0;
    virtual void Close() = 0;

    // The key under which perAddress counts this connection; it is set before Register and must
    // not change until Unregister has run.
    std::string address;
    // No request under way: waiting for a first byte, or between kept-alive requests.
    bool idle = true;
    // This connection's own place in the server's list, valid from Register to Unregister. List
    // iterators survive changes to other elements, so removal needs no search.
    std::list<std::shared_ptr<Connection>>::iterator where;
};

struct HttpServer::Impl {
    // A setting of zero or less still gives one worker; the clamp comes before the cast, which
    // would turn a negative number into a huge one.
    Impl(HttpLimits limits, Handler handler, Refused refused, Exempt exempt)
        : limits(limits),
          handler(std::move(handler)),
          refused(std::move(refused)),
          exempt(std::move(exempt)),
          workers(static_cast<std::size_t>(std::max(1, limits.workers))) {}

    void Accept();
    void Register(const std::shared_ptr<Connection>& connection, bool bytesWaiting);
    void Unregister(Connection& connection);
    // Closes the newest idle connection among those `matches` picks; false when none is idle.
    template <class Match>
    bool CloseNewestIdle(const Match& matches);
    void BeginStop();

    HttpLimits limits;
    Handler handler;
    Refused refused;
    Exempt exempt;
    // The hint of 1 says that a single thread runs this loop, which is why the state below mostly
    // needs no locks.
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer retryAccept{io};
    asio::steady_timer stopTimer{io};
    asio::thread_pool workers;
    // Guards `tls` alone: UseCertificate may replace it from another thread while the loop copies
    // it for a new connection.
    std::mutex tlsMutex;
    std::shared_ptr<asio::ssl::context> tls;
    bool stopping = false;
    // Open connections in the order they came, and how many each address holds.
    std::list<std::shared_ptr<Connection>> open;
    // An address has an entry only while it holds a connection; Unregister erases it at zero.
    std::unordered_map<std::string, int> perAddress;
    // Mirrors the size of `open`, because the list itself may not be read off the loop's thread.
    std::atomic<int> openCount = 0;
};

namespace {

// A connection over `Stream`: a TCP socket, or TLS over one.
template <class Stream>
class StreamConnection : public Connection {
public:
    static constexpr bool kTls = !std::is_same_v<Stream, tcp::socket>;

    // The stream is made from the member `_tls`, so `_tls` must stay declared before `_stream`.
    // Nothing asynchronous may start here, since Self() works only once a shared pointer owns the
    // object; that is what Start is for.
    StreamConnection(HttpServer::Impl& server, tcp::socket socket,
                     std::shared_ptr<asio::ssl::context> tls)
        : _server(server),
          _tls(std::move(tls)),
          _stream(MakeStream(std::move(socket), _tls)),
          _timer(server.io) {}

    void Start() override {
        // The first request's deadline runs from the connection's start: a client that
        // handshakes or sends its headers a byte at a time gets no more time for it.
        Arm(_server.limits.requestSeconds);
        // Waits until the socket is readable without taking any bytes, so the connection counts as
        // idle until the client sends something. A TLS handshake already counts as a request under
        // way.
        Socket().async_wait(tcp::socket::wait_read, [self = Self()](error_code ec) {
            if (ec) return self->Close();
            self->idle = false;
            if constexpr (kTls) {
                self->_stream.async_handshake(asio::ssl::stream_base::server,
                                              [self](error_code ec) {
                                                  if (ec) return self->Close();
                                                  self->ReadHeader();
                                              });
            } else {
                self->ReadHeader();
            }
        });
    }

    // May be called repeatedly: closing the socket makes pending operations fail, and their
    // handlers call Close again. Unregister comes last because it may drop the last reference,
    // after which no member may be touched.
    void Close() override {
        if (_closed) return;
        _closed = true;
        _timer.cancel();
        error_code ignored;
        Socket().shutdown(tcp::socket::shutdown_both, ignored);
        Socket().close(ignored);
        _server.Unregister(*this);
    }

private:
    static Stream MakeStream(tcp::socket socket, const std::shared_ptr<asio::ssl::context>& tls) {
        if constexpr (kTls) {
            return Stream(std::move(socket), *tls);
        } else {
            return socket;
        }
    }

    std::shared_ptr<StreamConnection> Self() {
        return std::static_pointer_cast<StreamConnection>(shared_from_this());
    }
    tcp::socket& Socket() { return beast::get_lowest_layer(_stream); }

    // Closes the connection when `seconds` pass before the timer is set again.
    void Arm(double seconds) {
        // Setting a new expiry cancels the previous wait, whose handler then gets an error and
        // does nothing. The weak pointer keeps a pending timer from prolonging the connection's
        // life.
        _timer.expires_after(Seconds(seconds));
        _timer.async_wait([weak = std::weak_ptr<Connection>(Self())](error_code ec) {
            if (ec) return;
            if (auto self = weak.lock()) self->Close();
        });
    }

    // Each message needs a fresh parser, but `_buffer` is kept, as it may already hold the start
    // of this request. The limits must be set before reading starts.
    void ReadHeader() {
        _parser.emplace();
        _parser->header_limit(static_cast<std::uint32_t>(_server.limits.maxHeaderBytes));
        _parser->body_limit(_server.limits.maxBodyBytes);
        http::async_read_header(
            _stream, _buffer, *_parser,
            [self = Self()](error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(error_code ec) {
        if (ec == http::error::header_limit) return Refuse(431, "headers over the byte cap");
        if (ec == http::error::body_limit) return Refuse(413, "body over the cap");
        if (ec) return ReadFailed(ec);
        const auto& header = _parser->get();
        // Repeated names count line by line; with a limit of 100, the 101st line is refused.
        if (std::distance(header.begin(), header.end()) > _server.limits.maxHeaderCount) {
            return Refuse(431, "too many header lines");
        }
        auto length = _parser->content_length();
        // A chunked body declares no length and passes here; the parser's own limit stops it in
        // ReadBody.
        if (length && *length > _server.limits.maxBodyBytes) {
            return Refuse(413, "body over the cap");
        }
        // Comes after the size checks, so a client waiting for permission is not invited to send a
        // body already known to be too large. With a 32768-byte cap, a declared 40000 gets 413
        // instead of 100.
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            // Static because the buffer only points at the text, which must outlive the
            // asynchronous write.
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            return asio::async_write(_stream, asio::buffer(kContinue),
                                     [self = Self()](error_code ec, std::size_t) {
                                         if (ec) return self->Close();
                                         self->ReadBody();
                                     });
        }
        ReadBody();
    }

    // Continues with the same parser and buffer, so body bytes that came along with the headers
    // are used first. A request without a body completes without further input.
    void ReadBody() {
        http::async_read(_stream, _buffer, *_parser, [self = Self()](error_code ec, std::size_t) {
            if (ec == http::error::body_limit) return self->Refuse(413, "body over the cap");
            if (ec) return self->ReadFailed(ec);
            self->Dispatch();
        });
    }

    // A read that ended early: the client left or ran out of time (nothing to answer), or
    // sent something that is not HTTP.
    void ReadFailed(error_code ec) {
        // Parser errors share one category with the two codes for a stream that ended; socket
        // errors belong to others. Only a genuine parse error gets a 400.
        if (ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message) {
            return Refuse(400, "malformed request");
        }
        Close();
    }

    void Dispatch() {
        // The deadline covers receiving the request, not the handler's run time; Answer sets a new
        // one for the write.
        _timer.cancel();
        auto message = _parser->release();
        _parser.reset();
        // These three are kept as members because the message is gone by the time Answer needs
        // them.
        _keepAlive = message.keep_alive();
        _version = message.version();
        _head = message.method() == http::verb::head;
        HttpRequest request;
        request.method = std::string(message.method_string());
        const auto beastTarget = message.target();
        std::string_view target(beastTarget.data(), beastTarget.size());
        // Only the first '?' splits: "/account?a?b" gives path "/account" and query "a?b". Without
        // one, substr(0, npos) takes the whole target.
        auto question = target.find('?');
        request.path = std::string(target.substr(0, question));
        if (question != std::string_view::npos) {
            request.query = std::string(target.substr(question + 1));
        }
        for (const auto& field : message) {
            request.headers.emplace_back(std::string(field.name_string()),
                                         std::string(field.value()));
        }
        request.body = std::move(message.body());
        request.peer = address;
        request.https = kTls;
        // The handler may block, so it runs on the pool, and its reply is posted back because the
        // stream and bookkeeping belong to the loop. No read is started meanwhile, which keeps
        // pipelined answers in order. The captured `self` keeps the object alive even if the
        // connection closes first.
        asio::post(_server.workers, [self = Self(), request = std::move(request)] {
            Reply reply = self->_server.handler(request);
            asio::post(self->_server.io,
                       [self, reply = std::move(reply)] { self->Answer(reply, false); });
        });
    }

    // Writes `reply`; a refusal (`closing`) ends the connection after it.
    void Answer(const Reply& reply, bool closing) {
        // The connection may have been closed while the handler ran; the reply is then dropped.
        if (_closed) return;
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.status), _version);
        response->set(http::field::content_type, reply.contentType);
        // insert keeps repeated names as separate lines, as several cookies need, whereas set
        // would replace the earlier one.
        for (const auto& [name, value] : reply.headers) response->insert(name, value);
        if constexpr (kTls) {
            response->set(http::field::strict_transport_security, "max-age=31536000");
        }
        if (!_head) response->body() = reply.body;
        response->prepare_payload();
        // Must follow prepare_payload, which has just set the length for an empty body. A HEAD
        // whose reply has 120 bytes thus announces 120 and sends none.
        if (_head) response->content_length(reply.body.size());
        const bool keep = _keepAlive && !closing && !_server.stopping;
        response->keep_alive(keep);
        Arm(_server.limits.requestSeconds);
        // The write refers to the response without owning it, so the handler's shared pointer
        // keeps it alive until completion.
        http::async_write(_stream, *response,
                          [self = Self(), response, keep, closing](error_code ec, std::size_t) {
                              if (ec) return self->Close();
                              if (closing) return self->Drain();
                              if (!keep) return self->Close();
                              self->Next();
                          });
    }

    // Kept alive: the next request, at once when it came pipelined behind the last.
    void Next() {
        // Leftover bytes belong to a request already begun, so the connection does not become idle
        // and gets the request deadline.
        if (_buffer.size() > 0) {
            Arm(_server.limits.requestSeconds);
            return ReadHeader();
        }
        idle = true;
        Arm(_server.limits.keepAliveSeconds);
        // The buffer is empty here. The first bytes to arrive end the idle state and replace the
        // keep-alive time with the request deadline.
        _stream.async_read_some(_buffer.prepare(1024),
                                [self = Self()](error_code ec, std::size_t bytes) {
                                    self->_buffer.commit(bytes);
                                    if (ec) return self->Close();
                                    self->idle = false;
                                    self->Arm(self->_server.limits.requestSeconds);
                                    self->ReadHeader();
                                });
    }

    // The connection always ends after a refusal, since the rest of the rejected message may still
    // be on its way and would be taken for a new request. The callback runs on the loop's thread,
    // so a slow one delays every connection.
    void Refuse(int status, const char* why) {
        if (_server.refused) _server.refused(address, status, why);
        _parser.reset();
        Answer(ErrorReply(status, why), true);
    }

    // Reads and drops what the client still sends, then closes.
    void Drain() {
        // Over plain TCP, closing only the sending side tells the client that the answer is
        // complete while its own bytes can still be read.
        if constexpr (!kTls) {
            error_code ignored;
            Socket().shutdown(tcp::socket::shutdown_send, ignored);
        }
        _buffer.clear();
        // Set once for the whole drain; DrainMore does not renew it, so a client trickling bytes
        // gains no time.
        _timer.expires_after(kDrainTime);
        _timer.async_wait([weak = std::weak_ptr<Connection>(Self())](error_code ec) {
            if (ec) return;
            if (auto self = weak.lock()) self->Close();
        });
        DrainMore();
    }

    void DrainMore() {
        _stream.async_read_some(asio::buffer(_scratch),
                                [self = Self()](error_code ec, std::size_t bytes) {
                                    self->_drained += bytes;
                                    if (ec || self->_drained > kDrainBytes) return self->Close();
                                    self->DrainMore();
                                });
    }

    HttpServer::Impl& _server;
    std::shared_ptr<asio::ssl::context> _tls;
    Stream _stream;
    asio::steady_timer _timer;
    // The argument is the most the buffer may hold, not what it allocates at first. Bytes read
    // past one message stay here for the next.
    beast::flat_buffer _buffer{64 * 1024};
    std::optional<http::request_parser<http::string_body>> _parser;
    std::array<char, 4096> _scratch{};
    std::size_t _drained = 0;
    unsigned _version = 11;
    bool _keepAlive = false;
    bool _head = false;
    bool _closed = false;
};

}  // namespace

// Takes one connection at a time and starts itself again. Every path except the stopping one must
// lead back to Accept, or no further client gets in.
void HttpServer::Impl::Accept() {
    acceptor.async_accept([this](error_code ec, tcp::socket socket) {
        // An accept may have completed just before the stop closed the acceptor, so `stopping` is
        // checked as well as the error.
        if (ec == asio::error::operation_aborted || stopping) return;
        if (ec) {
            // Out of descriptors, most likely: wait a moment instead of spinning.
            retryAccept.expires_after(std::chrono::milliseconds(50));
            retryAccept.async_wait([this](error_code ec) {
                if (!ec) Accept();
            });
            return;
        }
        error_code failed;
        auto peer = socket.remote_endpoint(failed);
        // The client has already gone; leaving the handler closes its socket.
        if (failed) {
            Accept();
            return;
        }
        socket.set_option(tcp::no_delay(true), failed);
        // Must be asked before the socket is moved into the connection. An error counts as no
        // bytes waiting.
        const bool bytesWaiting = socket.available(failed) > 0;
        std::shared_ptr<asio::ssl::context> context;
        {
            std::lock_guard lock(tlsMutex);
            // Copies the pointer, so the lock is brief and a later certificate change does not
            // affect this connection. Null means plain HTTP.
            context = tls;
        }
        std::shared_ptr<Connection> connection;
        if (context) {
            connection = std::make_shared<StreamConnection<asio::ssl::stream<tcp::socket>>>(
                *this, std::move(socket), context);
        } else {
            connection =
                std::make_shared<StreamConnection<tcp::socket>>(*this, std::move(socket), nullptr);
        }
        connection->address = AddressText(peer.address());
        Register(connection, bytesWaiting);
        Accept();
    });
}

template <class Match>
bool HttpServer::Impl::CloseNewestIdle(const Match& matches) {
    // The list is in order of arrival, so walking it backwards meets the newest first. Close
    // erases the element under the iterator, hence the immediate return.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if ((*it)->idle && matches(**it)) {
            (*it)->Close();
            return true;
        }
    }
    return false;
}

void HttpServer::Impl::Register(const std::shared_ptr<Connection>& connection, bool bytesWaiting) {
    open.push_back(connection);
    connection->where = std::prev(open.end());
    ++openCount;
    const int fromAddress = ++perAddress[connection->address];
    // A newcomer whose request is already waiting counts as under way, so it is not the one
    // closed; a silent newcomer is the newest idle connection and goes first.
    connection->idle = !bytesWaiting;
    connection->Start();
    // With a cap of 64, the 65th connection from an address closes that address's newest idle one,
    // possibly itself. If none is idle, all 65 stay.
    if (fromAddress > limits.maxConnectionsPerAddress && !(exempt && exempt(connection->address))) {
        CloseNewestIdle([&](const Connection& c) { return c.address == connection->address; });
    }
    // Each success shortens the list by one. When every connection has a request under way the
    // loop gives up and the total stays above the cap.
    while (static_cast<int>(open.size()) > limits.maxConnections &&
           CloseNewestIdle([](const Connection&) { return true; })) {
    }
}

void HttpServer::Impl::Unregister(Connection& connection) {
    auto count = perAddress.find(connection.address);
    if (count != perAddress.end() && --count->second == 0) perAddress.erase(count);
    --openCount;
    // The list may hold the last reference: keep the connection alive until this returns.
    auto keep = std::move(*connection.where);
    open.erase(connection.where);
    // During a stop, the last connection to leave is what ends Run.
    if (stopping && open.empty()) io.stop();
}

void HttpServer::Impl::BeginStop() {
    if (stopping) return;
    stopping = true;
    error_code ignored;
    acceptor.close(ignored);
    retryAccept.cancel();
    // Idle connections have nothing in flight; the rest close after their answer.
    std::vector<std::shared_ptr<Connection>> idleOnes;
    // Collected first because Close erases from `open`, which would break this loop's iteration.
    for (const auto& connection : open) {
        if (connection->idle) idleOnes.push_back(connection);
    }
    for (const auto& connection : idleOnes) connection->Close();
    if (open.empty()) {
        io.stop();
        return;
    }
    stopTimer.expires_after(Seconds(limits.stopSeconds));
    // Needed only if requests outlast stopSeconds; otherwise the last Unregister stops the loop
    // before this fires.
    stopTimer.async_wait([this](error_code ec) {
        if (ec) return;
        std::vector<std::shared_ptr<Connection>> left(open.begin(), open.end());
        for (const auto& connection : left) connection->Close();
        io.stop();
    });
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, Refused refused, Exempt exempt)
    : _impl(std::make_unique<Impl>(limits, std::move(handler), std::move(refused),
                                   std::move(exempt))) {}

HttpServer::~HttpServer() {
    // Handlers still running post into the loop; they must end before it goes.
    _impl->workers.join();
    _impl->open.clear();
}

void HttpServer::UseCertificate(const std::string& certFile, const std::string& keyFile) {
    // Files are loaded before the lock is taken: a failure throws with the old certificate still
    // in place, and the loop never waits for disk reads.
    auto context = LoadTls(certFile, keyFile);
    std::lock_guard lock(_impl->tlsMutex);
    _impl->tls = std::move(context);
}

// Uses only the first endpoint the host resolves to.
int HttpServer::Bind(const std::string& host, int port) {
    auto& acceptor = _impl->acceptor;
    try {
        tcp::resolver resolver(_impl->io);
        auto endpoint = resolver
                            .resolve(host, std::to_string(port),
                                     tcp::resolver::passive | tcp::resolver::numeric_service)
                            .begin()
                            ->endpoint();
        acceptor.open(endpoint.protocol());
        // Allows a restarted server to bind while old connections on the port still linger in
        // TIME_WAIT.
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(asio::socket_base::max_listen_connections);
        // Asks the socket instead of returning `port`, because with port 0 the system chooses the
        // number.
        return acceptor.local_endpoint().port();
    } catch (const boost::system::system_error& e) {
        error_code ignored;
        // Leaves the acceptor closed, so another Bind can open it again.
        acceptor.close(ignored);
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                 e.code().message());
    }
}

// The calling thread becomes the loop's thread and stays here until io.stop(). Bind must have
// succeeded before.
void HttpServer::Run() {
    _impl->Accept();
    _impl->io.run();
}

void HttpServer::Stop() {
    // Posting moves the work to the loop's thread. Before Run, it stays queued until the loop
    // starts.
    asio::post(_impl->io, [impl = _impl.get()] { impl->BeginStop(); });
}

int HttpServer::OpenConnections() const {
    return _impl->openCount.load();
}

}  // namespace tg::server
