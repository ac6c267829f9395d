// The data dictionary of the grantee file GRANTEE: the layout of its record GranteeRecord (six blank-padded
// text fields), its two keys GID:KEYGRANTEEID and GID:KEYGRANTEE, and its comments memo GID:COMMENTS.
//
// One declaration serves the program and kelvo-admin (a library of its own that needs only the file layer),
// so that every register kelvo-admin builds is one the program opens: a register of another layout opens
// with "Invalid Record Declaration". Where a name would carry a colon (GID:ADDR1) the C++ name carries an
// underscore (GID_ADDR1). Constant data; any thread.
#pragma once

#include "kelvo/files/FileDeclaration.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kelvo::app {

/// The fields of GranteeRecord, by their index in the record.
enum GranteeField : std::size_t {
    GID_GRANTEE_ID_FIELD = 0,
    GID_GRANTEE_FIELD,
    GID_ADDR1_FIELD,
    GID_ADDR2_FIELD,
    GID_CITY_STATE_FIELD,
    GID_ZIP_FIELD,
};

/// One field of GranteeRecord: its name (without the prefix), width and offset in the record.
struct GranteeFieldLayout {
    std::string_view name;
    std::size_t width;
    std::size_t offset = 0;
};

namespace detail {

/// `fields` laid end to end in their order, as the file layer lays out a record: each offset is the sum of
/// the widths before it.
template <std::size_t N>
consteval std::array<GranteeFieldLayout, N> laidEndToEnd(std::array<GranteeFieldLayout, N> fields) {
    std::size_t offset = 0;
    for (GranteeFieldLayout& field : fields) {
        field.offset = offset;
        offset += field.width;
    }
    return fields;
}

} // namespace detail

/// The layout of GranteeRecord, in record order.
inline constexpr std::array<GranteeFieldLayout, 6> GRANTEE_RECORD_LAYOUT = detail::laidEndToEnd<6>({{
    {.name = "GRANTEE_ID", .width = 3},
    {.name = "GRANTEE", .width = 56},
    {.name = "ADDR1", .width = 40},
    {.name = "ADDR2", .width = 40},
    {.name = "CITY_STATE", .width = 30},
    {.name = "ZIP", .width = 30},
}});
/// The size of GranteeRecord in bytes.
inline constexpr std::size_t GRANTEE_RECORD_SIZE =
    GRANTEE_RECORD_LAYOUT.back().offset + GRANTEE_RECORD_LAYOUT.back().width;
// Registers already built hold records of this size; a change of width is a new record declaration.
static_assert(GRANTEE_RECORD_SIZE == 199, "GranteeRecord is 199 bytes");
/// The size of the comments memo GID:COMMENTS.
inline constexpr std::size_t GID_COMMENTS_SIZE = 5000;

/// The keys of the grantee file, by their index in the declaration.
inline constexpr std::size_t GID_KEYGRANTEEID_INDEX = 0;
inline constexpr std::size_t GID_KEYGRANTEE_INDEX = 1;

/// The declaration of the grantee file: "GRANTEE" in the current directory, prefix GID.
[[nodiscard]] const files::FileDeclaration& granteeDeclaration();

} // namespace kelvo::app
