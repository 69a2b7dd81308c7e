/*
 * Turns the bytes of a module into a library that can create module roots. `load` first checks
 * that the headers and segments lie within the bytes, since the system's loader does not.
 * `SharedLibrary` then opens them through a `MemoryFile`, asks the library's `moduleEntry` for its
 * entry and compares the interface version before any root can be created. What these steps refuse
 * is thrown as a `ModuleError`.
 */
#include "desktop/system/SharedLibraryLoader.h"

#include <cstring>
#include <optional>

#include <dlfcn.h>
#include <fmt/core.h>
#include <link.h>

#include "desktop/Owned.h"
#include "desktop/system/MemoryFile.h"

namespace desktop {
namespace {

using platform::ModuleError;
using Library = Owned<void, dlclose>;

bool holds(core::ByteView bytes, std::size_t offset, std::size_t length) {
    // Subtracts rather than adds, since offset plus length could wrap round. Of 100 bytes, offset
    // 90 and length 20 compare 20 with 10 and fail; the first test keeps the subtraction from
    // going below zero.
    return offset <= bytes.size() && length <= bytes.size() - offset;
}

template <class Record>
std::optional<Record> readAt(core::ByteView bytes, std::size_t offset) {
    if (!holds(bytes, offset, sizeof(Record))) {
        return std::nullopt;
    }
    Record record{};
    // Copied out, since a record in the bytes need not be aligned for its type.
    std::memcpy(&record, &bytes[offset], sizeof record);
    return record;
}

/// The system's loader maps a library that was cut short, and then crashes on it.
bool isWholeLibrary(core::ByteView code) {
    const auto header = readAt<ElfW(Ehdr)>(code, 0);
    if (!header || !core::asText(code).starts_with(ELFMAG)) {
        return false;
    }
    for (std::size_t i = 0; i < header->e_phnum; ++i) {
        const auto segment = readAt<ElfW(Phdr)>(code, header->e_phoff + i * sizeof(ElfW(Phdr)));
        if (!segment || !holds(code, segment->p_offset, segment->p_filesz)) {
            return false;
        }
    }
    return true;
}

/// The loader knows a library by its path, so the path stays taken for as long as the library is in the process.
class OpenLibrary {
public:
    explicit OpenLibrary(core::ByteView code)
        : _file("module", code), _library(dlopen(_file.path().c_str(), RTLD_NOW | RTLD_LOCAL)) {
        // With `RTLD_NOW` a missing symbol fails here, not at the first call that needs it.
        if (!_library) {
            throw ModuleError(fmt::format("The module cannot be loaded: {}", dlerror()));
        }
    }

    ~OpenLibrary() {
        _library.reset();
        // Closing need not unload a library. `RTLD_NOLOAD` only asks whether it is still in the
        // process; if so, the file is abandoned. The temporary `Library` gives back the reference
        // that the question itself took.
        if (Library(dlopen(_file.path().c_str(), RTLD_NOW | RTLD_NOLOAD))) {
            _file.abandon();
        }
    }

    [[nodiscard]] void* find(const char* symbol) const { return dlsym(_library.get(), symbol); }

private:
    MemoryFile _file;
    Library _library;
};

class SharedLibrary final : public platform::ModuleLibrary {
public:
    explicit SharedLibrary(core::ByteView code) : _library(code) {
        const auto describe = reinterpret_cast<decltype(&moduleEntry)>(_library.find("moduleEntry"));
        _entry = describe ? describe() : nullptr;
        if (!_entry) {
            throw ModuleError("The library is no module");
        }
        if (_entry->interfaceVersion != platform::MODULE_INTERFACE_VERSION) {
            throw ModuleError(fmt::format("The module has interface version {}, not {}", _entry->interfaceVersion,
                                          platform::MODULE_INTERFACE_VERSION));
        }
    }

    [[nodiscard]] std::unique_ptr<platform::ModuleRoot> createRoot(const platform::Platform& platform) const override {
        return _entry->createRoot(platform);
    }

private:
    // Must stay open for as long as `_entry` is used, since the library's own code handed that
    // out.
    OpenLibrary _library;
    const platform::ModuleEntry* _entry = nullptr;
};

}  // namespace

std::unique_ptr<platform::ModuleLibrary> SharedLibraryLoader::load(core::ByteView code) {
    if (!isWholeLibrary(code)) {
        throw ModuleError("The file is no module, or has been cut short");
    }
    return std::make_unique<SharedLibrary>(code);
}

}  // namespace desktop
