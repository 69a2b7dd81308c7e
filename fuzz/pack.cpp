#include "platform/io/Pack.h"

#include "fuzz/frame/Fakes.h"
#include "fuzz/frame/Target.h"
#include "jigsaw/ContentCheck.h"
#include "jigsaw/state/AssetLibrary.h"
#include "support/FakeAudio.h"

namespace fuzz {

/// The input is a pack's file, which the game judges before it registers it.
void pack(core::ByteView input) {
    try {
        const auto parsed = platform::Pack::parse(input);
        std::size_t bytes = 0;
        for (const auto& entry : parsed.entries) {
            require(parsed.find(entry.name) != nullptr, "Every entry is found by its name");
            bytes += entry.data.size();
        }
        require(bytes <= platform::Pack::MAX_UNPACKED_BYTES, "A pack's size is bounded");

        const core::Log log;
        const BlankImages images;
        support::FakeAudio audio;
        SquareFonts fonts;
        jigsaw::AssetLibrary assets(images, audio, fonts, log);
        // As the first picture's pack, which is judged for what it holds too.
        jigsaw::ContentCheck{assets}(parsed, "0");
        assets.registerPack(parsed);
    } catch (const platform::PackError&) {
        return;
    }
}

}  // namespace fuzz
