// The leak checker that runs when a sanitized program ends must survive a thread-local block of
// a loaded module that malloc placed 16 bytes into a page. The sanitizer runtime's hook on
// thread-local lookups takes such a block for one with an old C library's header in front, reads
// the two words before it as the block's place and size, and the leak checker then dies reading
// that made-up range ("Tracer caught signal 11"). Where the blocks land depends on the machine,
// so test programs failed on one machine and never on another; the sanitized test runs turn
// the hook off (intercept_tls_get_addr=0). This program puts a block at that offset on purpose
// and ends: it exits 0 when the leak check copes, and 77 (skipped) when the allocator would not
// place the block there.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr std::uintptr_t kPage = 4096, kMisread = 16;
constexpr std::size_t kBlock = 32;  // the size of the module's block

std::uintptr_t PageOffset(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % kPage;
}

}  // namespace

int main() {
    void* module = dlopen(TG_TLS_MODULE, RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "cannot load %s: %s\n", TG_TLS_MODULE, dlerror());
        return 1;
    }
    auto* touch = reinterpret_cast<char* (*)()>(dlsym(module, "TouchThreadBlock"));
    if (!touch) {
        std::fprintf(stderr, "no TouchThreadBlock in %s\n", TG_TLS_MODULE);
        return 1;
    }
    // Blocks of the same size, kept till the end (no leaks of our own), until the next one would
    // be the misread one: the allocator hands them out one after another, a slot apart.
    static void* kept[4096];
    kept[0] = std::malloc(kBlock);
    kept[1] = std::malloc(kBlock);
    const auto slot =
        static_cast<std::uintptr_t>(static_cast<char*>(kept[1]) - static_cast<char*>(kept[0]));
    for (std::size_t n = 2;
         n < std::size(kept) && (PageOffset(kept[n - 1]) + slot) % kPage != kMisread;)
        kept[n++] = std::malloc(kBlock);
    const char* block = touch();
    if (PageOffset(block) != kMisread) {
        std::fprintf(
            stderr, "the block landed at page offset %zu, not %zu: nothing to check here\n",
            static_cast<std::size_t>(PageOffset(block)), static_cast<std::size_t>(kMisread));
        return 77;
    }
    std::fprintf(stderr, "a thread-local block at page offset %zu; the leak check runs at exit\n",
                 static_cast<std::size_t>(kMisread));
    return 0;
}
