/*
 * Ties names to the doubles, ints and texts of a record, so that values can be copied in and out
 * by name. A field holds a pointer into the record, so even a const field writes to it, and the
 * record must outlive the field. Values from the editor take the same path as those from files
 * once their kind has been checked.
 */
#include "zenth/particles/RecordField.h"

#include <algorithm>

#include "core/Numbers.h"

namespace zenth {

using Kind = core::Value::Kind;

void RecordField::read(const core::Value& value) const {
    if (auto* const* text = std::get_if<std::string*>(&place)) {
        **text = value.toText();
    } else if (auto* const* integer = std::get_if<int*>(&place)) {
        **integer = core::toInt32(readNumber(value));
    } else {
        *std::get<double*>(place) = readNumber(value);
    }
}

void RecordField::edit(const core::Value& value) const {
    if (value.is(std::holds_alternative<std::string*>(place) ? Kind::Text : Kind::Number)) {
        read(value);
    }
}

core::Value RecordField::value() const {
    return std::visit([](const auto* field) { return core::Value(*field); }, place);
}

// The result points into the caller's array and is valid only as long as that is.
const RecordField* findField(RecordFields fields, std::string_view name) {
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.name == name; });
    return found == fields.end() ? nullptr : &*found;
}

void editFields(RecordFields fields, const core::Value& changes) {
    for (const auto& field : fields) {
        field.edit(changes.member(field.name));
    }
}

core::Value::Map describeFields(RecordFields fields) {
    core::Value::Map members;
    for (const auto& field : fields) {
        members.emplace(field.name, field.value());
    }
    return members;
}

// Kinds other than text and number give not-a-number rather than 0, as does a text from which no
// number can be parsed.
double readNumber(const core::Value& value) {
    if (value.is(Kind::Text)) {
        return core::parseNumber(value.asText()).value_or(core::NOT_A_NUMBER);
    }
    return value.is(Kind::Number) ? value.asNumber() : core::NOT_A_NUMBER;
}

}  // namespace zenth
