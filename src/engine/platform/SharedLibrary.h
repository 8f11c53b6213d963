#pragma once
// SharedLibrary: a library opened at run time in a scope of its own, and the functions taken
// from it. Linked at launch, a library and everything it depends on would join the program's
// global scope, and every later symbol lookup (the graphics driver's thousands, as the window
// opens) would walk past them; opened this way, its dependencies stay with it. A library opened
// here stays loaded until the program ends.
#include <string>
#include <type_traits>

namespace tg {

class SharedLibrary {
public:
    // Opens `soname`. Problems are logged as "`who`: <soname> ...", a library that cannot be
    // opened with `withoutIt` (what the player loses).
    SharedLibrary(const char* soname, std::string who, const std::string& withoutIt);

    // Points `fn` at the function `name`; a missing one is logged and leaves the library
    // incomplete. Nothing is logged for the functions of a library that did not open.
    template <typename Fn>
    requires std::is_pointer_v<Fn>
    void Bind(Fn& fn, const char* name) { fn = reinterpret_cast<Fn>(Symbol(name)); }
    // True when it opened and every function bound so far was found.
    bool Complete() const { return _handle && _complete; }

private:
    void* Symbol(const char* name);

    std::string _soname, _who;
    void* _handle = nullptr;
    bool _complete = true;
};

}  // namespace tg
