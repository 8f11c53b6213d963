// A module with a small block of thread-local storage, loaded at run time: the C library gives
// each thread that touches it a block of its own from malloc.
extern "C" char* TouchThreadBlock() {
    static thread_local char block[32];
    block[0] = 1;
    return block;
}
