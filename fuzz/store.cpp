/*
 * Puts the input in place as a store's file, reads it through `Stores`, and checks that the value
 * can be written again and that the original bytes are still in the folder.
 */
#include "core/Serialisation.h"
#include "fuzz/frame/Target.h"
#include "platform/io/Files.h"
#include "platform/io/Stores.h"
#include "support/TemporaryFolder.h"

namespace fuzz {

/// The input is a store's file.
void store(core::ByteView input) {
    const support::TemporaryFolder folder;
    const core::Log log;
    platform::Stores stores(folder.path(), log);
    folder.write(stores.pathOf("fuzzed").filename(), core::asText(input));

    const core::Bytes rewritten = core::toCbor(stores.read("fuzzed"));
    require(core::toCbor(core::parseCbor(rewritten).value()) == rewritten, "What was read can be stored again");

    // Takes whichever file it finds first, so the bytes may be kept under another name.
    const std::filesystem::directory_iterator file(folder.path());
    require(file != end(file) && platform::readFile(file->path()) == core::Bytes(input.begin(), input.end()),
            "Reading loses no file, however damaged");
}

}  // namespace fuzz
