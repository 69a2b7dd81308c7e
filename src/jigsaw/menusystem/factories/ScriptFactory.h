#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "jigsaw/menusystem/scripting/IMenuScript.h"

namespace jigsaw {

/// The menu scripts by the names that pages call them.
class ScriptFactory {
public:
    explicit ScriptFactory(const core::Log& log) : _log(log) {}

    /// Each script of that name will be made from `arguments`; pass `std::ref` for what it shares.
    template <class Script, class... Args>
    void add(const std::string& name, Args... arguments) {
        _makers[name] = [arguments...] { return std::make_unique<Script>(arguments...); };
    }

    /// Null, with an error logged, for a name that was not added.
    [[nodiscard]] std::unique_ptr<IMenuScript> createScript(std::string_view name) const;

private:
    const core::Log& _log;
    std::map<std::string, std::function<std::unique_ptr<IMenuScript>()>, std::less<>> _makers;
};

}  // namespace jigsaw
