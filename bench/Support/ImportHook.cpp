/*
 * Finds the import slot by walking the ELF tables of the loaded objects, then swaps the pointer in
 * it. The constructor passes a Search to dl_iterate_phdr, which calls Visit for one object after
 * another; Visit scans the relocations for the symbol's name and leaves the slot's address in the
 * Search. The destructor works only from what the constructor kept, and does nothing if no slot
 * was found.
 */
#include "bench/Support/ImportHook.h"

#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
#define FISH_IMPORT_HOOK 1
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstring>

namespace bench {

#if FISH_IMPORT_HOOK
namespace {

struct Search {
    const char* library;
    const char* symbol;
    void** slot = nullptr;
    bool readOnly = false;
};

// A dynamic-section address: glibc relocates most of them in place when it loads
// the library, some loaders leave them as offsets.
template <class T> const T* At(const dl_phdr_info& info, ElfW(Addr) value) {
    // With a load base of 0x7000, a value of 0x3d8 is below it and becomes 0x73d8, while 0x73d8 is
    // already an address and stays.
    return reinterpret_cast<const T*>(value < info.dlpi_addr ? info.dlpi_addr + value : value);
}

// Returning 0 moves dl_iterate_phdr on to the next object and 1 stops it, so the first object that
// matches the name and also imports the symbol wins.
int Visit(dl_phdr_info* info, std::size_t, void* data) {
    Search& s = *static_cast<Search*>(data);
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, s.library))
        return 0;
    const ElfW(Dyn)* dynamic = nullptr;
    ElfW(Addr) relroBegin = 0, relroEnd = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + h.p_vaddr);
        // Without this segment both bounds stay 0 and no slot counts as read-only.
        if (h.p_type == PT_GNU_RELRO) {
            relroBegin = info->dlpi_addr + h.p_vaddr;
            relroEnd = relroBegin + h.p_memsz;
        }
    }
    if (!dynamic)
        return 0;
    const ElfW(Sym)* symbols = nullptr;
    const char* names = nullptr;
    const ElfW(Rela) * tables[2] = {nullptr, nullptr}; // the lazy (PLT) imports, the eager ones
    std::size_t sizes[2] = {0, 0};
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
        switch (d->d_tag) {
        case DT_SYMTAB:
            symbols = At<ElfW(Sym)>(*info, d->d_un.d_ptr);
            break;
        case DT_STRTAB:
            names = At<char>(*info, d->d_un.d_ptr);
            break;
        case DT_JMPREL:
            tables[0] = At<ElfW(Rela)>(*info, d->d_un.d_ptr);
            break;
        case DT_PLTRELSZ:
            sizes[0] = d->d_un.d_val;
            break;
        case DT_RELA:
            tables[1] = At<ElfW(Rela)>(*info, d->d_un.d_ptr);
            break;
        case DT_RELASZ:
            sizes[1] = d->d_un.d_val;
            break;
        default:
            break;
        }
    }
    if (!symbols || !names)
        return 0;
    for (int t = 0; t < 2; ++t) {
        // The sizes are in bytes: 48 bytes of 24-byte entries make 2 relocations. An absent table
        // is null and is skipped.
        for (std::size_t i = 0; tables[t] && i < sizes[t] / sizeof(ElfW(Rela)); ++i) {
            const ElfW(Rela)& r = tables[t][i];
            const auto symbol = ELF64_R_SYM(r.r_info);
            // Symbol index 0 means the relocation names no symbol, as with relative ones.
            if (symbol == 0 || std::strcmp(names + symbols[symbol].st_name, s.symbol) != 0)
                continue;
            const ElfW(Addr) slot = info->dlpi_addr + r.r_offset;
            s.slot = reinterpret_cast<void**>(slot);
            s.readOnly = slot >= relroBegin && slot < relroEnd;
            return 1;
        }
    }
    return 0;
}

void SetWritable(void** slot, bool writable) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // mprotect needs a page-aligned address: with 4096-byte pages, 0x5fd8 rounds down to 0x5000.
    const auto at = reinterpret_cast<std::uintptr_t>(slot) & ~(page - 1);
    mprotect(reinterpret_cast<void*>(at), page, writable ? PROT_READ | PROT_WRITE : PROT_READ);
}

} // namespace
#endif

ImportHook::ImportHook(const char* library, const char* symbol, void* replacement) {
#if FISH_IMPORT_HOOK
    Search s{library, symbol};
    dl_iterate_phdr(Visit, &s);
    if (!s.slot)
        return;
    slot_ = s.slot;
    readOnlyAfter_ = s.readOnly;
    // The loader has write-protected such a slot, so storing to it first would fault.
    if (readOnlyAfter_)
        SetWritable(slot_, true);
    saved_ = *slot_;
    *slot_ = replacement;
#else
    (void)library;
    (void)symbol;
    (void)replacement;
#endif
}

ImportHook::~ImportHook() {
#if FISH_IMPORT_HOOK
    if (!slot_)
        return;
    *slot_ = saved_;
    // Protection returns only after the old pointer is back in place.
    if (readOnlyAfter_)
        SetWritable(slot_, false);
#endif
}

} // namespace bench
