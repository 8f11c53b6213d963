/*
 * Opens libcurl at run time and hands out one shared table of its functions. Load binds each entry
 * by its exported name, then runs libcurl's global set-up; Get does this on its first call and
 * returns the table, or null. Callers must test for null before using an entry.
 */
#include "engine/net/CurlLibrary.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/SharedLibrary.h"

namespace tg {
namespace {

// The soname of libcurl's stable interface, the one the headers describe.
constexpr const char* kSoname = "libcurl.so.4";

bool Load(CurlLibrary& lib) {
    SharedLibrary so(kSoname, "WebRequest", "no web exchange can run");
    so.Bind(lib.global_init, "curl_global_init");
    so.Bind(lib.easy_init, "curl_easy_init");
    so.Bind(lib.easy_cleanup, "curl_easy_cleanup");
    so.Bind(lib.easy_setopt, "curl_easy_setopt");
    so.Bind(lib.easy_getinfo, "curl_easy_getinfo");
    so.Bind(lib.easy_strerror, "curl_easy_strerror");
    so.Bind(lib.easy_escape, "curl_easy_escape");
    so.Bind(lib.free, "curl_free");
    so.Bind(lib.slist_append, "curl_slist_append");
    so.Bind(lib.slist_free_all, "curl_slist_free_all");
    so.Bind(lib.multi_init, "curl_multi_init");
    so.Bind(lib.multi_cleanup, "curl_multi_cleanup");
    so.Bind(lib.multi_add_handle, "curl_multi_add_handle");
    so.Bind(lib.multi_remove_handle, "curl_multi_remove_handle");
    so.Bind(lib.multi_perform, "curl_multi_perform");
    so.Bind(lib.multi_info_read, "curl_multi_info_read");
    so.Bind(lib.multi_strerror, "curl_multi_strerror");
    if (!so.Complete()) return false;  // nothing half-bound is ever called
    // Global set-up has to come before any easy or multi handle is made, so it runs here, before
    // Get can hand out the table.
    const CURLcode code = lib.global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        Debug::LogError(std::string("WebRequest: curl_global_init failed: ") +
                        lib.easy_strerror(code));
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary lib;
    // Runs once, even when it fails: later calls return the same null without another attempt or
    // log line.
    static const bool loaded = Load(lib);
    return loaded ? &lib : nullptr;
}

}  // namespace tg
