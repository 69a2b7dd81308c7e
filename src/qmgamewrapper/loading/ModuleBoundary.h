#pragma once

#include <memory>
#include <vector>

#include "core/Value.h"

namespace qmgamewrapper {

/// Stands between one loaded module and the host, so that the host's services may keep whatever they are handed
/// without holding on to the module's code. Made with `std::make_shared`.
class ModuleBoundary : public std::enable_shared_from_this<ModuleBoundary> {
public:
    /// A host function for the module to call. It receives copies that the host owns: pictures are duplicated,
    /// objects become null, and functions are ones that `close` empties and that give no result.
    [[nodiscard]] core::Value::Function expose(core::Value::Function hostFunction);
    /// From now on a call in either direction does nothing. May come from inside such a call.
    void close();

private:
    [[nodiscard]] core::Value adopt(const core::Value& value);
    [[nodiscard]] core::Value::List adoptAll(const core::Value::List& values);
    [[nodiscard]] core::Value::Function borrow(const core::Value::Function& moduleFunction);

    bool _open = true;
    std::vector<std::weak_ptr<core::Value::Function>> _borrowed;
};

}  // namespace qmgamewrapper
