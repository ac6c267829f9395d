// The column format of a list control: the text in a list's definition that says which columns the list
// shows, how wide they are, how their text is aligned, their headers and the pictures through which they show
// the fields of a row.
//
// Syntax, one column after the other with nothing between them:
//   WIDTH ALIGN [ "(" INDENT ")" ] { "|" | "F" } [ "~" HEADER "~" ] "@" PICTURE "@"
//   WIDTH, INDENT   whole numbers of dialog units (WIDTH at least 1)
//   ALIGN           L (left), R (right) or C (centred); the indent is kept from the aligned side
//   "|"             a line at the column's right edge
//   "F"             the F column attribute: the user cannot resize the column
//   HEADER          the column's header text (anything but '~')
//   PICTURE         sN: a text of N characters (N at least 1)
// For example "23L(2)|F~ID~@s3@224L(2)F~GRANTEE~@s56@". Column k shows the k-th field of the row; the fields
// lie one after the other from the row's first byte, each as wide as its column's picture.
//
// Pure functions; safe on any thread.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace kelvo::rt {

/// How a column aligns its text.
enum class ColumnAlignment { Left, Right, Center };

/// One column of a list, as its format describes it.
struct ListColumn {
    int width = 0; ///< dialog units
    ColumnAlignment alignment = ColumnAlignment::Left;
    int indent = 0; ///< dialog units from the aligned side
    bool rightBorder = false;
    bool fixedWidth = false; ///< the F attribute
    QString header;
    QString picture;     ///< as written, without the '@' delimiters: "s3"
    int fieldWidth = 0;  ///< characters of the row the column shows
    int fieldOffset = 0; ///< where its field starts in the row

    friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

/// A parsed column format, or where and why it could not be parsed.
struct ColumnFormat {
    std::vector<ListColumn> columns;
    /// Empty when the format is valid; otherwise what is wrong, naming the position.
    QString error;
    /// The character index (from 0) where the fault was found; -1 when valid.
    int errorAt = -1;

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
    /// The bytes of a row the columns show: the end of the last column's field.
    [[nodiscard]] int rowBytes() const;
};

/// Parses a column format. A format with no column, or any fault, gives no columns and the error.
[[nodiscard]] ColumnFormat parseColumnFormat(QStringView format);

} // namespace kelvo::rt
