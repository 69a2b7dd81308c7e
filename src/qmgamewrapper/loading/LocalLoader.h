#pragma once

#include <memory>
#include <string>

#include "core/Bytes.h"
#include "core/Value.h"
#include "platform/Module.h"
#include "platform/display/Container.h"
#include "qmgamewrapper/loading/GameApplication.h"

namespace qmgamewrapper {

/// The place of one game module on the stage, and the owner of its code. It is invisible at first.
class LocalLoader final : public platform::Container {
public:
    explicit LocalLoader(const platform::Platform& platform);

    /// Starts the module. Throws for bytes that are no module, and whatever the module throws.
    void load(core::ByteView code);
    /// Leaves the stage and stops the module, whose code may be on the call stack: it goes when the current event
    /// has finished. The module is gone even if this throws.
    void unload();

    /// Fires when the module says that it cannot go on.
    [[nodiscard]] core::Signal<const std::string&>& failed() const { return _application->failed; }

    /// These two need a loaded module. Null for a class that it lacks.
    [[nodiscard]] core::Value::Object findClass(const std::string& fullName) const;
    [[nodiscard]] double frameRate() const { return _root->frameRate(); }

private:
    const platform::Platform& _platform;
    /// Shared, since the module's root, which is retired after this, holds on to it to the last.
    std::shared_ptr<GameApplication> _application;
    std::shared_ptr<platform::ModuleLibrary> _library;
    std::shared_ptr<platform::ModuleRoot> _root;
};

}  // namespace qmgamewrapper
