// The sort orders of the register's two browse windows: one row of parameters per browse. The browse by code
// (module kelvo002) and the browse by name (module kelvo006) run the same procedure; everything that differs
// between them is in their row of this table, and nothing else in browse/ tells them apart.
//
// Pure data; usable anywhere.
#pragma once

#include "shell/GranteeFile.h"

#include <cstddef>
#include <string_view>

namespace kelvo::app {

/// The numbers of a browse window's controls, in the order of its window definition.
struct BrowseControls {
    int locator;   ///< control 1 in both: the entry bound to the key field
    int prompt;    ///< ?PROMPT1
    int list;      ///< ?LIST
    int close;     ///< ?CLOSE
    int insert;    ///< ?INSERT
    int change;    ///< ?CHANGE
    int remove;    ///< ?DELETE
    int addr1;     ///< ?GID:ADDR1
    int addr2;     ///< ?GID:ADDR2
    int cityState; ///< ?GID:CITY_STATE
    int zip;       ///< ?GID:ZIP
    int comments;  ///< ?GID:COMMENTS
};

/// One browse's sort-order parameters.
struct SortOrder {
    std::string_view module;      ///< the window definition's module, "kelvo$KELVO002"
    std::string_view windowLabel; ///< the window's label in it
    std::string_view title;       ///< the window's caption, as its definition gives it
    std::size_t browseKey;        ///< the key the browse reads in, by its index in the grantee declaration
    GranteeField keyField;        ///< the browse key's field: the locator's variable, the first list column
    GranteeField secondField;     ///< the field of the second list column
    BrowseControls controls;

    /// The key field's width: each thumb stop, LowKey and HighKey are this wide.
    [[nodiscard]] constexpr std::size_t keySize() const { return GRANTEE_RECORD_LAYOUT[keyField].width; }
};

/// The browse sorted by grantee code (BrowseByID).
inline constexpr SortOrder SORT_BY_ID = {
    .module = "kelvo$KELVO002",
    .windowLabel = "P1$BROWSEWINDOW",
    .title = "Browse Mirtel ID sort by ID",
    .browseKey = GID_KEYGRANTEEID_INDEX,
    .keyField = GID_GRANTEE_ID_FIELD,
    .secondField = GID_GRANTEE_FIELD,
    .controls = {.locator = 1,
                 .prompt = 2,
                 .list = 3,
                 .close = 4,
                 .insert = 5,
                 .change = 6,
                 .remove = 7,
                 .addr1 = 8,
                 .addr2 = 9,
                 .cityState = 10,
                 .zip = 11,
                 .comments = 12},
};

/// The browse sorted by grantee name (BrowseByGrantee); its prompt stands after ?GID:ADDR1.
inline constexpr SortOrder SORT_BY_GRANTEE = {
    .module = "kelvo$KELVO006",
    .windowLabel = "P1$BROWSEWINDOW",
    .title = "Browse Mirtel ID sort by Grantee",
    .browseKey = GID_KEYGRANTEE_INDEX,
    .keyField = GID_GRANTEE_FIELD,
    .secondField = GID_GRANTEE_ID_FIELD,
    .controls = {.locator = 1,
                 .prompt = 8,
                 .list = 2,
                 .close = 3,
                 .insert = 4,
                 .change = 5,
                 .remove = 6,
                 .addr1 = 7,
                 .addr2 = 9,
                 .cityState = 10,
                 .zip = 11,
                 .comments = 12},
};

} // namespace kelvo::app
