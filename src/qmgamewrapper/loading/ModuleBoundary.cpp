/*
 * Wraps host functions so that a module can call them without the host ending up owning the
 * module's closures. Arguments pass through `adoptAll` and `adopt`, which copy them and hand
 * functions on to `borrow`. The host then holds the function's slot and `_borrowed` just watches
 * it, so `close` can empty the slots still in use.
 */
#include "qmgamewrapper/loading/ModuleBoundary.h"

#include <utility>

#include "core/Image.h"

namespace qmgamewrapper {

using core::Value;

Value::Function ModuleBoundary::expose(Value::Function hostFunction) {
    // The captured `shared_from_this()` keeps the boundary alive for as long as the module holds
    // the wrapper.
    return [boundary = shared_from_this(), hostFunction = std::move(hostFunction)](const Value::List& arguments) {
        return boundary->_open ? hostFunction(boundary->adoptAll(arguments)) : Value();
    };
}

void ModuleBoundary::close() {
    _open = false;
    // The list is taken out first, because destroying a module's closure may run code that comes
    // back here.
    for (const auto& borrowed : std::exchange(_borrowed, {})) {
        if (const auto function = borrowed.lock()) {
            *function = nullptr;
        }
    }
}

Value ModuleBoundary::adopt(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Function:
            return borrow(value.asFunction());
        case Value::Kind::Picture:
            return std::make_shared<const core::Image>(*value.asPicture());
        case Value::Kind::Object:
            return {};
        case Value::Kind::List:
            return adoptAll(value.asList());
        case Value::Kind::Map: {
            Value::Map members;
            for (const auto& [name, member] : value.asMap()) {
                members[name] = adopt(member);
            }
            return members;
        }
        default:
            return value;
    }
}

Value::List ModuleBoundary::adoptAll(const Value::List& values) {
    Value::List adopted;
    adopted.reserve(values.size());
    for (const auto& value : values) {
        adopted.push_back(adopt(value));
    }
    return adopted;
}

Value::Function ModuleBoundary::borrow(const Value::Function& moduleFunction) {
    // Drops slots the host has released, or the list would grow with each callback passed.
    std::erase_if(_borrowed, [](const auto& borrowed) { return borrowed.expired(); });
    auto borrowed = std::make_shared<Value::Function>(moduleFunction);
    _borrowed.push_back(borrowed);
    return [borrowed](const Value::List& arguments) {
        // A copy, since the call may lead to `close`.
        if (const auto function = *borrowed) {
            function(arguments);
        }
        return Value();
    };
}

}  // namespace qmgamewrapper
