/*
 * Lets libFuzzer drive the one target that the environment variable FUZZER names. The first input
 * looks it up and later ones reuse it; an unknown or unset name ends the process.
 */
#include <cstdlib>

#include <fmt/core.h>

#include "fuzz/frame/Target.h"

namespace {

const fuzz::Target& chooseTarget() {
    const char* name = std::getenv("FUZZER");
    for (const auto& target : fuzz::targets()) {
        if (name && target.name == name) {
            return target;
        }
    }
    fmt::print(stderr, "Set FUZZER to the name of a source in fuzz/, without its extension\n");
    std::_Exit(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target& target = chooseTarget();
    target.run({data, size});
    return 0;
}
