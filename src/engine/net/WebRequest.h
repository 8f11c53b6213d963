#pragma once
// WebRequest: one HTTP(S) exchange over libcurl's multi interface. Started with Send(),
// advanced by WebRequest::PollAll() once per frame by the App; never blocks the frame.
// Certificate checks stay on and redirects are not followed; time-outs are the caller's.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tg {

class WebRequest {
public:
    // A POST with one form field (application/x-www-form-urlencoded, value escaped).
    static std::shared_ptr<WebRequest> PostForm(const std::string& url, const std::string& field,
                                                const std::string& value);
    // A POST with a raw body and its content type.
    static std::shared_ptr<WebRequest> PostRaw(const std::string& url, std::string body,
                                               const std::string& contentType);
    static std::shared_ptr<WebRequest> Get(const std::string& url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Extra CA bundle file for certificate checks (tests point it at their own CA).
    void SetCaFile(const std::string& path);
    // Starts the exchange; progress happens in PollAll().
    void Send();
    // Stops a running exchange; it ends with the error "aborted".
    void Abort();

    bool isDone() const { return _done; }
    // Transport failure text (empty on success, including HTTP error statuses).
    const std::string& error() const { return _error; }
    // The transport failed because no server could be reached at the address (its name did
    // not resolve, or nothing accepted the connection).
    bool unreachable() const { return _unreachable; }
    long responseCode() const { return _status; }
    const std::string& downloadText() const { return _body; }
    // Header lookup without regard to case; empty when absent.
    std::string GetResponseHeader(const std::string& name) const;
    const std::string& url() const { return _url; }

    // Advances every running exchange without waiting. Called once per frame.
    static void PollAll();
    // Number of exchanges still running (tests, shutdown).
    static int RunningCount();

private:
    WebRequest() = default;
    static std::shared_ptr<WebRequest> Create(const std::string& url, std::string method);
    // Ends the exchange: releases the curl handles and leaves the running list.
    void Finish(std::string error);
    friend struct WebRequestDriver;

    std::weak_ptr<WebRequest> _self;  // the running list holds a strong copy while running

    std::string _url;
    std::string _method = "POST";
    std::string _body;  // response body
    bool _unreachable = false;
    std::string _requestBody;
    std::string _contentType;
    std::vector<std::pair<std::string, std::string>> _requestHeaders;
    std::map<std::string, std::string> _responseHeaders;  // keys lower-cased
    std::string _caFile;
    std::string _error;
    long _status = 0;
    bool _done = false;
    bool _sent = false;
    void* _easy = nullptr;           // CURL*
    void* _headerList = nullptr;     // curl_slist*
    std::vector<char> _errorDetail;  // CURLOPT_ERRORBUFFER
};

}  // namespace tg
