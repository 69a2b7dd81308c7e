/*
 * Gives the host one static table: the interface version, and a factory that makes a new game per
 * call.
 */
#include "jigsaw/JigsawGamePlayer.h"
#include "platform/Module.h"

const platform::ModuleEntry* moduleEntry() {
    static constexpr platform::ModuleEntry ENTRY{
        platform::MODULE_INTERFACE_VERSION,
        [](const platform::Platform& platform) -> std::unique_ptr<platform::ModuleRoot> {
            return std::make_unique<jigsaw::JigsawGamePlayer>(platform);
        },
    };
    return &ENTRY;
}
