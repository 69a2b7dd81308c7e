#pragma once

#include <optional>
#include <string>

#include "core/Value.h"

namespace core {

template <class T>
Value orNull(const std::optional<T>& optional) {
    return optional ? Value(*optional) : Value();
}

/// As `Value::toText`, except that null is not spelled out.
inline std::string textOrEmpty(const Value& value) {
    return value.isNull() ? "" : value.toText();
}

}  // namespace core
