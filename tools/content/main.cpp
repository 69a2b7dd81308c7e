/*
 * Command-line front end of the content tools. The first word picks an entry of the command table,
 * and its function gets the remaining words as positional arguments. The commands that take
 * sources convert them all into one pack in memory before writing anything. Failures travel as
 * exceptions to `main`, which prints them and returns a failing exit code.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "content/Converter.h"
#include "content/Embedding.h"
#include "content/Signing.h"
#include "platform/io/Files.h"

namespace {

using Arguments = std::span<const std::string>;
using platform::writeFileAtomically;

platform::Pack convertAll(const std::string& contentFolder, Arguments sources) {
    platform::Pack pack;
    for (const auto& source : sources) {
        // A studio remembers the templates of what it has read, so each source gets a fresh one
        // and cannot depend on the sources before it.
        content::Studio studio(contentFolder);
        std::ranges::move(content::convert(studio, source).entries, std::back_inserter(pack.entries));
    }
    return pack;
}

void writePack(Arguments arguments) {
    writeFileAtomically(arguments[1], convertAll(arguments[0], arguments.subspan(2)).serialise());
}

// Each file is written atomically, but not the set: a failure partway leaves the earlier files in
// place.
void writeFiles(Arguments arguments) {
    for (const auto& [name, data] : convertAll(arguments[0], arguments.subspan(2)).entries) {
        writeFileAtomically(std::filesystem::path(arguments[1]) / name, data);
    }
}

void writeEmbedded(Arguments arguments) {
    const auto source = content::embed(convertAll(arguments[0], arguments.subspan(3)), arguments[2]);
    writeFileAtomically(arguments[1], core::asBytes(source));
}

// Any fourth argument other than "landscape" selects portrait.
void writePicture(Arguments arguments) {
    const auto pack = content::Pictures(arguments[0]).scenePack(std::stoi(arguments[2]), arguments[3] == "landscape");
    writeFileAtomically(arguments[1], pack.serialise());
}

void writeCredits(Arguments arguments) {
    writeFileAtomically(arguments[1], core::asBytes(content::Pictures(arguments[0]).credits()));
}

void writeKey(Arguments arguments) {
    fmt::print("module.publicKey = {}\n", content::makeKeyPair(arguments[0]));
}

void writeSignature(Arguments arguments) {
    content::signModule(arguments[0], arguments[1]);
}

// `run` indexes its span unchecked, so `requiredArguments` must cover the highest index it reads:
// `writeEmbedded` reads `arguments[2]` and needs 3.
struct Command {
    std::string_view name;
    std::string_view usage;
    std::size_t requiredArguments;
    void (*run)(Arguments);
};

constexpr std::array<Command, 7> COMMANDS{{
    {"pack", "CONTENT OUTPUT.pak SOURCE...", 2, writePack},
    {"files", "CONTENT OUTPUT_FOLDER SOURCE...", 2, writeFiles},
    {"embed", "CONTENT OUTPUT.cpp NAMESPACE SOURCE...", 3, writeEmbedded},
    {"picture", "CONTENT OUTPUT.pak NUMBER landscape|portrait", 4, writePicture},
    {"credits", "CONTENT OUTPUT.txt", 2, writeCredits},
    {"keygen", "PRIVATE_KEY.pem", 1, writeKey},
    {"sign", "PRIVATE_KEY.pem MODULE.so", 2, writeSignature},
}};

void run(Arguments words) {
    std::string usage = "Usage, where CONTENT is the project's content folder:";
    for (const auto& command : COMMANDS) {
        // The words include the command's name, hence "greater than": "pack" needs 2 arguments, so
        // at least 3 words. The size is tested first, which keeps `words[0]` valid when there are
        // none.
        if (words.size() > command.requiredArguments && words[0] == command.name) {
            command.run(words.subspan(1));
            return;
        }
        usage += fmt::format("\n  jigsaw-content {} {}", command.name, command.usage);
    }
    // Reached for an unknown command and for one with too few arguments, with the usage of every
    // command collected by then.
    throw std::invalid_argument(usage);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The temporary vector lives until `run` returns, so the spans into it stay valid
        // throughout.
        run(std::vector<std::string>(argv + 1, argv + argc));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
