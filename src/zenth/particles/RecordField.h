#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/Value.h"

namespace zenth {

/// A field of a record as particle files and the editor know it: by name.
struct RecordField {
    /// As a file gives it: whatever the value is, it is read as the field's type.
    void read(const core::Value& value) const;
    /// As the editor gives it: a value of another kind than the field's is skipped.
    void edit(const core::Value& value) const;
    [[nodiscard]] core::Value value() const;

    std::string_view name;
    std::variant<double*, int*, std::string*> place;
};

using RecordFields = std::span<const RecordField>;

/// Null when the record has no such field.
const RecordField* findField(RecordFields fields, std::string_view name);
void editFields(RecordFields fields, const core::Value& changes);
core::Value::Map describeFields(RecordFields fields);

/// A number, or the number that a text begins with; otherwise not a number.
double readNumber(const core::Value& value);

}  // namespace zenth
