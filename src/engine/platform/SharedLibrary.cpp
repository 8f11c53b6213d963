/*
 * Opens the library once in the constructor, then looks functions up through the handle kept from
 * there.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Debug.h"

namespace tg {

SharedLibrary::SharedLibrary(const char* soname, std::string who, const std::string& withoutIt)
    : _soname(soname), _who(std::move(who)) {
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    _handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* why = dlerror();
        Debug::LogError(_who + ": " + _soname + " could not be loaded (" +
                        (why ? why : "unknown error") + "); " + withoutIt);
    }
}

void* SharedLibrary::Symbol(const char* name) {
    // The constructor has already logged the failed load.
    if (!_handle) return nullptr;
    void* fn = dlsym(_handle, name);
    if (!fn) {
        Debug::LogError(_who + ": " + _soname + " has no " + name);
        _complete = false;
    }
    return fn;
}

}  // namespace tg
