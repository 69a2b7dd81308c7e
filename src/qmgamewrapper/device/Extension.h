#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/DeviceExtensions.h"

namespace qmgamewrapper {

class ExtensionMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One extension of the device, which may be missing. An event may arrive from inside a call, so listen first.
class Extension {
public:
    using Arguments = core::Value::List;

    Extension(platform::DeviceExtensions& device, std::string_view id) : _id(id), _context(device.find(id)) {}

    [[nodiscard]] bool present() const { return _context != nullptr; }

    /// Throws `ExtensionMissing`, or whatever the function throws.
    core::Value call(std::string_view function, const Arguments& arguments = {}) const;
    /// Nothing when the extension is missing or the function fails.
    [[nodiscard]] std::optional<core::Value> tryCall(std::string_view function, const Arguments& arguments = {}) const;
    /// For a function without a result. False when the extension is missing or the function fails.
    bool send(std::string_view function, const Arguments& arguments = {}) const;
    /// For a yes-or-no question. A missing extension and a failure both say no.
    [[nodiscard]] bool ask(std::string_view function, const Arguments& arguments = {}) const;

    /// Without the extension these give an inactive handle.
    core::Connection on(std::string code, std::function<void(const core::Value& data)> listener) const;
    core::Connection onAny(std::function<void(const platform::ExtensionEvent& event)> listener) const;

private:
    std::string _id;
    platform::ExtensionContext* _context;
};

}  // namespace qmgamewrapper
