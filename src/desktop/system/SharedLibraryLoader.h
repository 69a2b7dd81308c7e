#pragma once

#include "platform/Module.h"

namespace desktop {

/// A loaded module shows in the process's memory map as "/memfd:module".
class SharedLibraryLoader final : public platform::ModuleLoader {
public:
    std::unique_ptr<platform::ModuleLibrary> load(core::ByteView code) override;
};

}  // namespace desktop
