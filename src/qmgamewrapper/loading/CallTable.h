#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/Value.h"

namespace qmgamewrapper {

/// Functions that a game calls by name. Each is written with the parameters that it wants, and is called only with
/// arguments that fit them. A `std::optional` parameter may be left out or null.
class CallTable {
public:
    using Functions = std::map<std::string, core::Value::Function, std::less<>>;

    template <class Function>
    void add(std::string name, Function function) {
        _functions[std::move(name)] = checked(std::function(std::move(function)));
    }

    /// Each throws `core::TypeError` for arguments that do not fit.
    [[nodiscard]] const Functions& functions() const { return _functions; }

private:
    template <class Result, class... Parameters>
    static core::Value::Function checked(std::function<Result(Parameters...)> function) {
        return [function = std::move(function)](const core::Value::List& given) {
            const auto arguments = padded(given, sizeof...(Parameters));
            return [&]<std::size_t... INDEX>(std::index_sequence<INDEX...>) -> core::Value {
                if constexpr (std::is_void_v<Result>) {
                    function(read<std::decay_t<Parameters>>(arguments[INDEX])...);
                    return {};
                } else {
                    return function(read<std::decay_t<Parameters>>(arguments[INDEX])...);
                }
            }(std::index_sequence_for<Parameters...>());
        };
    }

    /// The arguments, with a null for each that was left out.
    static core::Value::List padded(core::Value::List arguments, std::size_t count);

    template <class T>
    static T read(const core::Value& argument) {
        T parameter{};
        convert(argument, parameter);
        return parameter;
    }

    template <class T>
    static void convert(const core::Value& argument, std::optional<T>& parameter) {
        if (!argument.isNull()) {
            parameter = read<T>(argument);
        }
    }

    /// A number may stand for its text.
    static void convert(const core::Value& argument, std::string& parameter);
    static void convert(const core::Value& argument, bool& parameter);
    static void convert(const core::Value& argument, double& parameter);
    /// Cuts the fraction.
    static void convert(const core::Value& argument, int& parameter);
    static void convert(const core::Value& argument, core::Value::Map& parameter);
    static void convert(const core::Value& argument, core::Value::Picture& parameter);
    /// A callback may always be left out, and is then empty.
    static void convert(const core::Value& argument, core::Value::Function& parameter);

    Functions _functions;
};

using OptionalText = std::optional<std::string>;

}  // namespace qmgamewrapper
