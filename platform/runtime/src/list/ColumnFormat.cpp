// The column format parser (syntax in ColumnFormat.h): a small cursor over the text that reads one column at
// a time and stops at the first fault, so that a malformed definition is reported where it goes wrong instead
// of being shown half-understood.
#include "list/ColumnFormat.h"

#include "windows/Picture.h"

#include <algorithm>
#include <optional>

namespace kelvo::rt {
namespace {

/// Sane upper bound for widths and indents, far beyond any window; keeps the arithmetic in range.
constexpr int MaxNumber = 100000;

// The readers share one cursor, pos_, and one error slot. Each leaves the cursor just past what it
// took, or records the fault through fail() and returns false or nothing, on which run() gives up.
// An instance parses once: pos_ is not reset.
class Parser {
public:
    explicit Parser(QStringView text) : text_(text) {}

    ColumnFormat run() {
        ColumnFormat result;
        if (text_.isEmpty())
            return failed(0, QStringLiteral("the format has no column"));
        int offset = 0;
        while (pos_ < text_.size()) {
            // Columns are numbered from 1 in the messages, so the number is one more than the
            // columns already read.
            std::optional<ListColumn> column = readColumn(result.columns.size() + 1);
            if (!column)
                return failed(errorAt_, error_);
            // A field starts where the one before it ends. With pictures s3 and s56 the offsets
            // are 0 and 3, and the running offset ends at 59.
            column->fieldOffset = offset;
            offset += column->fieldWidth;
            result.columns.push_back(std::move(*column));
        }
        return result;
    }

private:
    // Builds a fresh result, so columns read before the fault are dropped and a caller never sees
    // half a format.
    ColumnFormat failed(int at, const QString& why) const {
        ColumnFormat result;
        result.error = QStringLiteral("column format \"%1\", at %2: %3").arg(text_.toString()).arg(at).arg(why);
        result.errorAt = at;
        return result;
    }

    // Returns false in every case, so that a reader can record the fault and leave in one
    // statement. The position recorded is where the cursor stands now; a reader that wants to
    // point at the start of its text must move pos_ back first.
    bool fail(const QString& why) {
        error_ = why;
        errorAt_ = static_cast<int>(pos_);
        return false;
    }

    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
    // The null character returned at the end is no digit and matches none of the syntax's
    // characters, so the readers can test peek() without asking for the end first.
    [[nodiscard]] QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }

    std::optional<int> number(const QString& what) {
        if (!peek().isDigit()) {
            fail(QStringLiteral("expected %1 (a number)").arg(what));
            return std::nullopt;
        }
        int value = 0;
        while (peek().isDigit()) {
            value = value * 10 + peek().digitValue();
            // Tested after each digit, so value is at most 100000 before the next multiplication
            // and an endless run of digits cannot overflow. For "100001" the fault is placed on
            // the sixth digit, index 5, as the cursor has not passed it yet.
            if (value > MaxNumber) {
                fail(QStringLiteral("%1 is too large").arg(what));
                return std::nullopt;
            }
            ++pos_;
        }
        return value;
    }

    bool alignment(ListColumn& column) {
        switch (peek().unicode()) {
        case 'L':
            column.alignment = ColumnAlignment::Left;
            break;
        case 'R':
            column.alignment = ColumnAlignment::Right;
            break;
        case 'C':
            column.alignment = ColumnAlignment::Center;
            break;
        default:
            return fail(QStringLiteral("expected the alignment L, R or C"));
        }
        ++pos_;
        return true;
    }

    // The indent is optional: with no '(' the cursor stays put, the indent stays 0 and the result
    // is true. Once '(' is there, a number and ')' must follow, so "()" is a fault.
    bool indent(ListColumn& column) {
        if (peek() != u'(')
            return true;
        ++pos_;
        const std::optional<int> value = number(QStringLiteral("the indent"));
        if (!value)
            return false;
        if (peek() != u')')
            return fail(QStringLiteral("expected ')' after the indent"));
        ++pos_;
        column.indent = *value;
        return true;
    }

    bool attributes(ListColumn& column) {
        for (;;) {
            const QChar c = peek();
            // Points at the column's own field, which starts false; finding it already true
            // therefore means the attribute came before. The order is free: "|F" and "F|" give the
            // same column.
            bool* flag = c == u'|' ? &column.rightBorder : c == u'F' ? &column.fixedWidth : nullptr;
            if (!flag)
                return true;
            if (*flag)
                return fail(QStringLiteral("'%1' given twice").arg(c));
            *flag = true;
            ++pos_;
        }
    }

    /// The text up to the next `delimiter`, the cursor standing on the opening one.
    std::optional<QString> delimited(QChar delimiter, const QString& what) {
        const qsizetype open = pos_;
        // The search starts behind the opening delimiter, which would otherwise be found as its
        // own closing one. An empty text such as "~~" is accepted here and gives an empty string.
        const qsizetype close = text_.indexOf(delimiter, open + 1);
        if (close < 0) {
            fail(QStringLiteral("%1 has no closing '%2'").arg(what, delimiter));
            return std::nullopt;
        }
        pos_ = close + 1;
        return text_.mid(open + 1, close - open - 1).toString();
    }

    bool header(ListColumn& column) {
        if (peek() != u'~')
            return true;
        std::optional<QString> text = delimited(u'~', QStringLiteral("the header"));
        if (!text)
            return false;
        column.header = std::move(*text);
        return true;
    }

    // The picture is required and comes last, so a stray character after the optional parts is
    // reported here: "10LX@s3@" fails at index 3 with "unexpected 'X'".
    bool picture(ListColumn& column) {
        if (peek() != u'@')
            return fail(atEnd() ? QStringLiteral("the column has no picture")
                                : QStringLiteral("unexpected '%1'").arg(peek()));
        const qsizetype start = pos_;
        std::optional<QString> text = delimited(u'@', QStringLiteral("the picture"));
        if (!text)
            return false;
        const std::optional<int> width = stringPictureWidth(*text);
        if (!width) {
            // The cursor already stands behind the closing '@'; it goes back so that the error
            // names the picture's opening one.
            pos_ = start;
            return fail(QStringLiteral("unsupported picture \"@%1@\" (a list column takes @sN@)").arg(*text));
        }
        column.picture = std::move(*text);
        column.fieldWidth = *width;
        return true;
    }

    /// N of the picture "sN", nothing for any other picture.
    static std::optional<int> stringPictureWidth(const QString& picture) {
        // The entries' picture reader is lenient about signs and blanks; a column format is not.
        const bool digitsOnly = std::all_of(picture.begin() + std::min<qsizetype>(1, picture.size()), picture.end(),
                                            [](QChar c) { return c.isDigit(); });
        const std::optional<std::size_t> width = pictureWidth(QLatin1Char('@') + picture);
        // The upper limit is checked before the cast, so the width fits an int.
        if (!digitsOnly || !width || *width > static_cast<std::size_t>(MaxNumber))
            return std::nullopt;
        return static_cast<int>(*width);
    }

    std::optional<ListColumn> readColumn(std::size_t number) {
        ListColumn column;
        const qsizetype start = pos_;
        const std::optional<int> width = this->number(QStringLiteral("the width of column %1").arg(number));
        if (!width)
            return std::nullopt;
        if (*width < 1) {
            // Back to the first digit, so that the error points at the width and not behind it.
            // Since number() takes no sign, 0 is the only value that gets here.
            pos_ = start;
            fail(QStringLiteral("column %1 has width 0").arg(number));
            return std::nullopt;
        }
        column.width = *width;
        // The calls stand in the order of the syntax, and || stops at the first that fails, so the
        // error recorded is not overwritten by a later reader.
        if (!alignment(column) || !indent(column) || !attributes(column) || !header(column) || !picture(column))
            return std::nullopt;
        return column;
    }

    QStringView text_;
    qsizetype pos_ = 0;
    QString error_;
    int errorAt_ = 0;
};

} // namespace

// Fields lie in column order without gaps, so the last one ends the row: offset 3 plus width 56
// gives 59. A format that failed to parse has no columns and gives 0.
int ColumnFormat::rowBytes() const {
    if (columns.empty())
        return 0;
    return columns.back().fieldOffset + columns.back().fieldWidth;
}

// The parser only views the text, which must stay alive during this call; the result holds its own
// strings.
ColumnFormat parseColumnFormat(QStringView format) {
    return Parser(format).run();
}

} // namespace kelvo::rt
