#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/Handle.h"
#include "core/Value.h"

namespace qmgamewrapper {

/// Functions that a game calls by name. Each is written with the parameters that it wants, and is called only with
/// arguments that fit them. A `std::optional` parameter may be left out or null.
class CallTable {
public:
    using Function = core::Value::Function;
    /// What a call does with arguments beyond those that its function takes.
    enum class Surplus { Refused, Ignored };

    explicit CallTable(Surplus surplus = Surplus::Refused) : _surplus(surplus) {}
    CallTable(const CallTable&) = delete;
    CallTable& operator=(const CallTable&) = delete;
    ~CallTable();

    /// The function stays in the table while the handle is held. A later one of the same name takes its place.
    template <class Callable>
    [[nodiscard]] core::Connection add(std::string name, Callable function) {
        return insert(std::move(name), checked(std::function(std::move(function)), _surplus));
    }

    /// Nothing when the table has no such function. Throws `core::TypeError` for arguments that do not fit.
    std::optional<core::Value> call(std::string_view name, const core::Value::List& arguments) const;
    /// Each function by name, as it is now. One that has since left the table gives null, and calls nothing.
    [[nodiscard]] std::map<std::string, Function> functions() const;

private:
    struct Entry;

    core::Connection insert(std::string name, Function function);

    template <class Result, class... Parameters>
    static Function checked(std::function<Result(Parameters...)> function, Surplus surplus) {
        return [function = std::move(function), surplus](const core::Value::List& given) {
            const auto arguments = padded(given, sizeof...(Parameters), surplus);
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
    static core::Value::List padded(core::Value::List arguments, std::size_t count, Surplus surplus);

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

    Surplus _surplus;
    std::map<std::string, std::shared_ptr<Entry>, std::less<>> _entries;
};

using OptionalText = std::optional<std::string>;

}  // namespace qmgamewrapper
