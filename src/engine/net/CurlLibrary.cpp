#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Debug.h"

namespace tg {
namespace {

// The soname of libcurl's stable interface, the one the headers describe.
constexpr const char* kSoname = "libcurl.so.4";

bool Load(CurlLibrary& lib) {
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Debug::LogError(std::string("WebRequest: ") + kSoname + " could not be loaded (" +
                        (why ? why : "unknown error") + "); no web exchange can run");
        return false;
    }
    bool complete = true;
    auto bind = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
        if (!fn) {
            Debug::LogError(std::string("WebRequest: ") + kSoname + " has no " + name);
            complete = false;
        }
    };
    bind(lib.global_init, "curl_global_init");
    bind(lib.easy_init, "curl_easy_init");
    bind(lib.easy_cleanup, "curl_easy_cleanup");
    bind(lib.easy_setopt, "curl_easy_setopt");
    bind(lib.easy_getinfo, "curl_easy_getinfo");
    bind(lib.easy_strerror, "curl_easy_strerror");
    bind(lib.easy_escape, "curl_easy_escape");
    bind(lib.free, "curl_free");
    bind(lib.slist_append, "curl_slist_append");
    bind(lib.slist_free_all, "curl_slist_free_all");
    bind(lib.multi_init, "curl_multi_init");
    bind(lib.multi_cleanup, "curl_multi_cleanup");
    bind(lib.multi_add_handle, "curl_multi_add_handle");
    bind(lib.multi_remove_handle, "curl_multi_remove_handle");
    bind(lib.multi_perform, "curl_multi_perform");
    bind(lib.multi_info_read, "curl_multi_info_read");
    bind(lib.multi_strerror, "curl_multi_strerror");
    if (!complete) return false;  // the handle stays open: nothing half-bound is ever called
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
    static const bool loaded = Load(lib);
    return loaded ? &lib : nullptr;
}

}  // namespace tg
