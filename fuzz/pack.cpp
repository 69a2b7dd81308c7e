#include "platform/io/Pack.h"

#include "fuzz/frame/Target.h"

namespace fuzz {

/// The input is a pack's file.
void pack(core::ByteView input) {
    try {
        const auto parsed = platform::Pack::parse(input);
        std::size_t bytes = 0;
        for (const auto& entry : parsed.entries) {
            require(parsed.find(entry.name) != nullptr, "Every entry is found by its name");
            bytes += entry.data.size();
        }
        require(bytes <= platform::Pack::MAX_UNPACKED_BYTES, "A pack's size is bounded");
    } catch (const platform::PackError&) {
        return;
    }
}

}  // namespace fuzz
