/*
 * Builds each type descriptor as a tag byte plus any detail, paired with its readable text.
 */
#include "model/RecordFormat.h"

namespace tg {

RecordType RecordType::Int32() {
    return {{kTagInt32}, "Int32"};
}

RecordType RecordType::Int64() {
    return {{kTagInt64}, "Int64"};
}

RecordType RecordType::Bool() {
    return {{kTagBool}, "Bool"};
}

// The length takes one byte: "Country" encodes as 3, 7, then its letters.
RecordType RecordType::Enum(std::string_view name) {
    RecordType t{{kTagEnum, static_cast<std::uint8_t>(name.size())}, "Enum " + std::string(name)};
    t.encoded.insert(t.encoded.end(), name.begin(), name.end());
    return t;
}

// Appends the element's whole descriptor, so a list of Int32 is 4, 1.
RecordType RecordType::List(const RecordType& element) {
    RecordType t{{kTagList}, "List<" + element.text + ">"};
    t.encoded.insert(t.encoded.end(), element.encoded.begin(), element.encoded.end());
    return t;
}

}  // namespace tg
