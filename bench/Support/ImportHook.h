#pragma once
// Points one loaded shared library's calls of an imported C function at another
// function for as long as the hook lives, by rewriting that library's own import
// slot (its GOT entry); the destructor puts the slot back. The rest of the process
// never goes through the replacement, and the library goes straight to the real
// function before and after: a benchmark counts a library's calls in a pass of its
// own and times its runs without any hook in the way. Linux on 64-bit x86 and Arm
// only (RELA relocations); elsewhere nothing is installed.
namespace bench {

class ImportHook final {
public:
    // library: part of the loaded file's name ("libbox2d"); symbol: the function it imports.
    ImportHook(const char* library, const char* symbol, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool installed() const { return slot_ != nullptr; }

private:
    void** slot_ = nullptr;
    void* saved_ = nullptr;      // what the slot held: the bound function, or the lazy binder's stub
    bool readOnlyAfter_ = false; // the slot lies in the library's relocated-then-read-only part
};

} // namespace bench
