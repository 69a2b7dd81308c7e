#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Bytes.h"
#include "core/Value.h"

namespace platform {

class DisplayObject;
struct Platform;

/// Raised whenever a class in `core` or `platform` changes in a way that a built module would notice.
inline constexpr int MODULE_INTERFACE_VERSION = 1;

/// A module's main object.
class ModuleRoot {
public:
    using ClassTable = std::map<std::string, core::Value::Object, std::less<>>;

    virtual ~ModuleRoot() = default;

    /// The node that the host puts on the stage; the module starts when it gets there.
    [[nodiscard]] virtual std::shared_ptr<DisplayObject> display() = 0;
    [[nodiscard]] virtual double frameRate() const = 0;
    /// The module's classes by their full names.
    [[nodiscard]] virtual ClassTable classes() = 0;
    /// Stops every sound, timer and listener and releases the GPU. The module's own code may be on the call stack,
    /// so the root is destroyed only when the current event has finished.
    virtual void stop() = 0;
};

/// What a module's one exported function, `moduleEntry`, points to.
struct ModuleEntry {
    int interfaceVersion;
    std::unique_ptr<ModuleRoot> (*createRoot)(const Platform& platform);
};

class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A module's code in this process. Destroying it closes the library, so the root, and every callback and value
/// that the module made, must be gone by then.
class ModuleLibrary {
public:
    virtual ~ModuleLibrary() = default;
    [[nodiscard]] virtual std::unique_ptr<ModuleRoot> createRoot(const Platform& platform) const = 0;
};

class ModuleLoader {
public:
    virtual ~ModuleLoader() = default;

    /// Loads exactly these bytes, as a copy that shares no state with any other. Throws `ModuleError` for bytes
    /// that are no module or have another interface version.
    virtual std::unique_ptr<ModuleLibrary> load(core::ByteView code) = 0;
};

}  // namespace platform

/// Defined once by each module.
extern "C" [[gnu::visibility("default")]] const platform::ModuleEntry* moduleEntry();
