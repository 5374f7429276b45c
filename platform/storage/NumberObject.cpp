/*
 * Visits the held bool, integer or real to convert it.
 */
#include "platform/storage/NumberObject.h"

namespace ui {

double NumberObject::doubleValue() const {
    // true gives 1.0; integers beyond 2^53 may round.
    return std::visit([](auto v) { return static_cast<double>(v); }, value);
}

std::optional<ArchiveValue> NumberObject::plainValue() const {
    return std::visit([](auto v) { return ArchiveValue{v}; }, value);
}

}  // namespace ui
