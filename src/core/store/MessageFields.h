#pragma once

#include <cstddef>

#include "core/store/Message.h"
#include "core/store/RecordFields.h"

namespace kgl {

// Every field of the message record with its key and stored width. The record rule tries the
// names in this order, and files and downloads hold the lines in it.
inline constexpr RecordField kMessageFields[] = {
    {"id", FieldKind::Number, offsetof(KGL_MSG, id), sizeof(KGL_MSG::id)},
    {"title", FieldKind::Text, offsetof(KGL_MSG, title), sizeof(KGL_MSG::title)},
    {"text", FieldKind::Text, offsetof(KGL_MSG, text), sizeof(KGL_MSG::text)},
    {"from", FieldKind::Text, offsetof(KGL_MSG, from), sizeof(KGL_MSG::from)},
    {"to", FieldKind::Text, offsetof(KGL_MSG, to), sizeof(KGL_MSG::to)},
    {"write_date", FieldKind::Text, offsetof(KGL_MSG, write_date), sizeof(KGL_MSG::write_date)},
    {"download_date", FieldKind::Text, offsetof(KGL_MSG, download_date),
     sizeof(KGL_MSG::download_date)},
};
static_assert(DescribesWholeRecord(kMessageFields, sizeof(KGL_MSG)) && KeysUnique(kMessageFields));

inline constexpr auto kMessageOrder = AllOf(kMessageFields);
static_assert(EachNameReachable(kMessageOrder));

}  // namespace kgl
