/*
 * Runs HTTP exchanges side by side on one shared curl multi handle. A factory builds a request
 * that knows itself through a weak pointer; Send turns its fields into an easy handle and puts a
 * strong reference on the driver's running list. PollAll then moves the transfers on, while the
 * driver's callbacks fill in headers and body. A completed transfer and an aborted one both end in
 * Finish, which frees the handles and leaves the list. Request headers and the CA file take effect
 * only when set before Send.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/TextUtil.h"
#include "engine/net/CurlLibrary.h"

namespace tg {
namespace {

// The address without credentials, query or fragment: enough to tell which call failed
// without writing tokens that may ride in it into the log.
std::string UrlForLog(const std::string& url) {
    std::string text = url.substr(0, url.find_first_of("?#"));
    std::size_t hostStart = text.find("://");
    hostStart = hostStart == std::string::npos ? 0 : hostStart + 3;
    std::size_t hostEnd = text.find('/', hostStart);
    // The search runs backwards from the slash that ends the host, so an '@' later in the path is
    // not taken for the end of the credentials.
    std::size_t at = text.rfind('@', hostEnd == std::string::npos ? text.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart) text.erase(hostStart, at + 1 - hostStart);
    return text;
}

}  // namespace

// Everything curl calls back into, and the shared multi handle with the running list.
struct WebRequestDriver {
    CURLM* multi = nullptr;
    // Strong references: a request keeps running even when its caller lets go of it.
    std::vector<std::shared_ptr<WebRequest>> running;

    static WebRequestDriver& Get() {
        static WebRequestDriver driver;
        return driver;
    }

    CURLM* Multi() {
        // Made on first need. A failure leaves the handle null, so the next Send asks again.
        if (!multi)
            if (const CurlLibrary* curl = CurlLibrary::Get()) multi = curl->multi_init();
        return multi;
    }

    ~WebRequestDriver() {
        // Release the easy handles while the multi handle still exists.
        auto stillRunning = std::move(running);
        running.clear();
        // Finish erases from the running list, so the loop walks the moved-out copy; erasing from
        // the vector being walked would invalidate its iterators.
        for (auto& request : stillRunning) request->Finish("aborted");
        stillRunning.clear();
        if (multi) CurlLibrary::Get()->multi_cleanup(multi);
        multi = nullptr;
    }

    // curl hands over an answer in pieces, one call each, so the data is appended. Returning
    // anything but the full byte count would make curl fail the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        request->_body.append(data, size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        std::string_view line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line: headers of an interim (1xx) answer do not carry over.
            request->_responseHeaders.clear();
            return size * count;
        }
        std::size_t colon = line.find(':');
        // Lines without a name before a colon, such as the blank line that ends the headers, are
        // skipped but still reported as consumed.
        if (colon == std::string_view::npos || colon == 0) return size * count;
        std::string name = ToLowerAscii(TrimSpace(line.substr(0, colon)));
        // A header that arrives twice keeps only its last value.
        if (!name.empty()) request->_responseHeaders[name] = TrimSpace(line.substr(colon + 1));
        return size * count;
    }
};

std::shared_ptr<WebRequest> WebRequest::Create(const std::string& url, std::string method) {
    std::shared_ptr<WebRequest> request(new WebRequest());
    // Weak on purpose: a strong reference to itself would keep the request alive forever.
    request->_self = request;
    request->_url = url;
    request->_method = std::move(method);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(const std::string& url, const std::string& field,
                                                 const std::string& value) {
    auto request = Create(url, "POST");
    std::string escaped;
    const CurlLibrary* curl = CurlLibrary::Get();
    if (CURL* scratch = curl ? curl->easy_init() : nullptr) {
        // A value such as "a b&c" becomes "a%20b%26c", so its '&' cannot start another field; the
        // field name goes out as given. curl allocates the text, so curl's own free releases it.
        if (char* text = curl->easy_escape(scratch, value.data(), static_cast<int>(value.size()))) {
            escaped = text;
            curl->free(text);
        }
        curl->easy_cleanup(scratch);
    }
    request->_requestBody = field + "=" + escaped;
    request->_contentType = "application/x-www-form-urlencoded";
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostRaw(const std::string& url, std::string body,
                                                const std::string& contentType) {
    auto request = Create(url, "POST");
    request->_requestBody = std::move(body);
    request->_contentType = contentType;
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    return Create(url, "GET");
}

WebRequest::~WebRequest() {
    // Only an unsent or finished request reaches here, or one released by the driver at exit.
    // Handles exist only where the library was loaded.
    const CurlLibrary* curl = _easy || _headerList ? CurlLibrary::Get() : nullptr;
    if (_easy) {
        if (WebRequestDriver::Get().multi)
            curl->multi_remove_handle(WebRequestDriver::Get().multi, static_cast<CURL*>(_easy));
        curl->easy_cleanup(static_cast<CURL*>(_easy));
    }
    if (_headerList) curl->slist_free_all(static_cast<curl_slist*>(_headerList));
}

// Replaces a header whose name differs only in case: after "Accept" and then "accept" there is one
// entry, spelled "Accept", with the second value.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    std::string key = ToLowerAscii(name);
    for (auto& [existing, existingValue] : _requestHeaders) {
        if (ToLowerAscii(existing) == key) {
            existingValue = value;
            return;
        }
    }
    _requestHeaders.emplace_back(name, value);
}

void WebRequest::SetCaFile(const std::string& path) {
    _caFile = path;
}

void WebRequest::Send() {
    // One request makes one exchange; a retry needs a new object.
    if (_sent) return;
    _sent = true;
    _body.clear();
    _responseHeaders.clear();
    _error.clear();
    _unreachable = false;
    _status = 0;

    auto self = _self.lock();
    WebRequestDriver& driver = WebRequestDriver::Get();
    CURLM* multi = driver.Multi();
    const CurlLibrary* curl = multi ? CurlLibrary::Get() : nullptr;
    CURL* easy = curl ? curl->easy_init() : nullptr;
    // A missing library, multi handle or easy handle all arrive here as null. The request is then
    // done at once and does not join the running list.
    if (!easy) {
        _done = true;
        _error = "could not start the request";
        Debug::LogError("WebRequest: could not create a curl handle for " + UrlForLog(_url));
        return;
    }
    _easy = easy;
    // curl writes its message into this buffer during the transfer, so it must not be resized
    // while the handle lives. The zero fill makes it read as empty when curl writes nothing.
    _errorDetail.assign(CURL_ERROR_SIZE, '\0');

    // PollAll gets only the easy handle back from curl; this pointer leads from it to the request.
    curl->easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl->easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorDetail.data());
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A 3xx answer is thus the final one, and its status and Location header reach the caller.
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_caFile.empty()) curl->easy_setopt(easy, CURLOPT_CAINFO, _caFile.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestDriver::OnBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequestDriver::OnHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, this);

    if (_method == "GET") {
        curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // Every method other than GET is sent as a POST.
        curl->easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. POSTFIELDS keeps the pointer without
        // copying, so _requestBody must stay unchanged until the handle is released.
        curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(_requestBody.size()));
        curl->easy_setopt(easy, CURLOPT_POSTFIELDS, _requestBody.data());
    }

    curl_slist* headers = nullptr;
    bool ownContentType = false;
    for (const auto& [name, value] : _requestHeaders) {
        if (ToLowerAscii(name) == "content-type") ownContentType = true;
        // "Name;" is curl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers = curl->slist_append(headers, line.c_str());
    }
    // A Content-Type set through SetRequestHeader wins over the factory's, so the header is not
    // sent twice.
    if (!_contentType.empty() && !ownContentType)
        headers = curl->slist_append(headers, ("Content-Type: " + _contentType).c_str());
    // Bodies go in one piece; no round trip waiting for "100 Continue".
    headers = curl->slist_append(headers, "Expect:");
    // curl reads this list during the transfer but does not take ownership; Finish or the
    // destructor frees it.
    _headerList = headers;
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    CURLMcode added = curl->multi_add_handle(multi, easy);
    // The handle did not join the multi handle, so it is cleaned up here without being removed
    // first. The header list waits for the destructor.
    if (added != CURLM_OK) {
        curl->easy_cleanup(easy);
        _easy = nullptr;
        _done = true;
        _error = curl->multi_strerror(added);
        Debug::LogError("WebRequest: could not start " + UrlForLog(_url) + ": " + _error);
        return;
    }
    if (self) driver.running.push_back(self);
}

void WebRequest::Abort() {
    // A finished exchange keeps its result and error text.
    if (_done) return;
    Finish("aborted");
}

void WebRequest::Finish(std::string error) {
    // Hold on to ourselves: leaving the running list may drop the last reference.
    auto self = _self.lock();
    WebRequestDriver& driver = WebRequestDriver::Get();
    const CurlLibrary* curl = _easy || _headerList ? CurlLibrary::Get() : nullptr;
    if (_easy) {
        // An easy handle has to leave the multi handle before it is cleaned up.
        if (driver.multi) curl->multi_remove_handle(driver.multi, static_cast<CURL*>(_easy));
        curl->easy_cleanup(static_cast<CURL*>(_easy));
        _easy = nullptr;
    }
    if (_headerList) {
        curl->slist_free_all(static_cast<curl_slist*>(_headerList));
        _headerList = nullptr;
    }
    _error = std::move(error);
    _done = true;
    auto& running = driver.running;
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [this](const auto& other) { return other.get() == this; }),
                  running.end());
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    auto found = _responseHeaders.find(ToLowerAscii(name));
    return found == _responseHeaders.end() ? std::string() : found->second;
}

void WebRequest::PollAll() {
    WebRequestDriver& driver = WebRequestDriver::Get();
    // Only Send creates the multi handle, so frames before the first request return here without
    // loading curl.
    if (!driver.multi || driver.running.empty()) return;
    const CurlLibrary* curl = CurlLibrary::Get();
    int stillRunning = 0;
    curl->multi_perform(driver.multi, &stillRunning);

    int queued = 0;
    while (CURLMsg* message = curl->multi_info_read(driver.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out first, because the message is no longer valid once
        // Finish removes the handle.
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        WebRequest* raw = nullptr;
        curl->easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        if (!raw) continue;
        auto request = raw->_self.lock();
        if (!request) continue;
        long status = 0;
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // An HTTP error such as 404 still counts as CURLE_OK: it shows in the status, while the
        // error text stays empty.
        request->_status = status;
        // Other transport failures, such as a time-out or a rejected certificate, leave this
        // false.
        request->_unreachable = result == CURLE_COULDNT_CONNECT ||
                                result == CURLE_COULDNT_RESOLVE_HOST ||
                                result == CURLE_COULDNT_RESOLVE_PROXY;
        std::string error;
        if (result != CURLE_OK) {
            error = curl->easy_strerror(result);
            std::string detail(request->_errorDetail.data());
            // The buffer's text is added only when it says more than curl's general message for
            // the code.
            if (!detail.empty() && detail != error) error += ": " + detail;
            Debug::LogWarning("WebRequest: " + UrlForLog(request->_url) + " failed: " + error);
        }
        request->Finish(std::move(error));
    }
}

int WebRequest::RunningCount() {
    return static_cast<int>(WebRequestDriver::Get().running.size());
}

}  // namespace tg
