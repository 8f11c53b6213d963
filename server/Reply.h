#pragma once
// Reply: what an endpoint answers, before the transport sends it.
#include <string>
#include <utility>
#include <vector>

namespace tg::server {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Extra headers, in order.
    std::vector<std::pair<std::string, std::string>> headers;
};

// A JSON answer {"error": why} with that status.
Reply ErrorReply(int status, const std::string& why);

}  // namespace tg::server
