#pragma once

#include "platform/DeviceExtensions.h"

namespace support {

/// A device without extensions, until the test names another.
class FakeExtensions final : public platform::DeviceExtensions {
public:
    platform::ExtensionContext* find(std::string_view id) override { return forwardTo ? forwardTo->find(id) : nullptr; }

    platform::DeviceExtensions* forwardTo = nullptr;
};

}  // namespace support
