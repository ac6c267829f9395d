// The column format parser: the formats the browses use, read in full; the other alignments and optional
// parts; and a table of malformed formats, each refused at the position of its fault.
#include "list/ColumnFormat.h"

#include <gtest/gtest.h>

namespace kelvo::rt {
namespace {

// Checks parseColumnFormat from both sides: formats it must read, compared column by column, and
// formats it must refuse, with the place and wording of the error. column() builds the expected
// ListColumn by position, so its parameters have to stay in the order of that struct's members.
// Field offsets are running sums of the picture widths before them, which is how a row's bytes are
// divided among the columns.
ListColumn column(int width, ColumnAlignment a, int indent, bool border, bool f, const char* header,
                  const char* picture, int fieldWidth, int fieldOffset) {
    return {width,      a,          indent, border, f, QString::fromUtf8(header), QString::fromUtf8(picture),
            fieldWidth, fieldOffset};
}

TEST(ColumnFormat, BrowseByCode) {
    // The first column reads as width 23, left aligned, indent 2, border, the F flag, header ID
    // and picture s3. It takes 3 bytes at offset 0, so the second starts at 3, and 3 + 56 gives
    // the 59 bytes of a row.
    const ColumnFormat f = parseColumnFormat(u"23L(2)|F~ID~@s3@224L(2)F~GRANTEE~@s56@");
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    ASSERT_EQ(f.columns.size(), 2u);
    EXPECT_EQ(f.columns[0], column(23, ColumnAlignment::Left, 2, true, true, "ID", "s3", 3, 0));
    EXPECT_EQ(f.columns[1], column(224, ColumnAlignment::Left, 2, false, true, "GRANTEE", "s56", 56, 3));
    EXPECT_EQ(f.rowBytes(), 59);
}

TEST(ColumnFormat, BrowseByName) {
    // With the columns the other way round, ID moves to offset 56: offsets follow the order in the
    // format, not the field.
    const ColumnFormat f = parseColumnFormat(u"201L(2)|F~GRANTEE~@s56@23L(2)F~ID~@s3@");
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    ASSERT_EQ(f.columns.size(), 2u);
    EXPECT_EQ(f.columns[0], column(201, ColumnAlignment::Left, 2, true, true, "GRANTEE", "s56", 56, 0));
    EXPECT_EQ(f.columns[1], column(23, ColumnAlignment::Left, 2, false, true, "ID", "s3", 3, 56));
}

TEST(ColumnFormat, OtherAlignmentsAndOptionalParts) {
    // In the second column F comes before the border sign, so their order is free, and the |
    // between the tildes is header text. The picture keeps its capital S. An empty header, ~~,
    // gives the same result as none. The offsets run 0, 4, 6.
    const ColumnFormat f = parseColumnFormat(u"10R@s4@12C(3)F|~A|B~@S2@5L~~@s1@");
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    ASSERT_EQ(f.columns.size(), 3u);
    EXPECT_EQ(f.columns[0], column(10, ColumnAlignment::Right, 0, false, false, "", "s4", 4, 0));
    EXPECT_EQ(f.columns[1], column(12, ColumnAlignment::Center, 3, true, true, "A|B", "S2", 2, 4));
    EXPECT_EQ(f.columns[2], column(5, ColumnAlignment::Left, 0, false, false, "", "s1", 1, 6));
}

// errorAt counts characters from 0; mentions is a piece of the message, not the whole of it.
struct Malformed {
    const char* format;
    int errorAt;
    const char* mentions;
};

class MalformedFormats : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedFormats, AreRefusedWhereTheyGoWrong) {
    const Malformed& m = GetParam();
    const ColumnFormat f = parseColumnFormat(QString::fromUtf8(m.format));
    EXPECT_FALSE(f.ok());
    // No column survives an error, not even a complete one before the fault, as in "23L@s3@
    // 10L@s2@".
    EXPECT_TRUE(f.columns.empty());
    EXPECT_EQ(f.errorAt, m.errorAt) << f.error.toStdString();
    EXPECT_TRUE(f.error.contains(QString::fromUtf8(m.mentions))) << f.error.toStdString();
}

// A missing part is reported where it was expected: "23L(2@s3@" fails at 5, where the ')' should
// stand, and "23L@s3@10L" at 10, its very end. An unclosed header or picture is reported at its
// opening sign instead, at 3 in "23L~ID@s3@". A repeated sign is reported at its second
// occurrence.
INSTANTIATE_TEST_SUITE_P(Table, MalformedFormats,
                         ::testing::Values(Malformed{"", 0, "no column"},                        //
                                           Malformed{"L(2)@s3@", 0, "width of column 1"},        //
                                           Malformed{"0L@s3@", 0, "width 0"},                    //
                                           Malformed{"23X@s3@", 2, "alignment"},                 //
                                           Malformed{"23l@s3@", 2, "alignment"},                 //
                                           Malformed{"23L(@s3@", 4, "indent"},                   //
                                           Malformed{"23L(2@s3@", 5, "')'"},                     //
                                           Malformed{"23L||@s3@", 4, "twice"},                   //
                                           Malformed{"23LFF@s3@", 4, "twice"},                   //
                                           Malformed{"23L~ID@s3@", 3, "header"},                 //
                                           Malformed{"23L~ID~", 7, "no picture"},                //
                                           Malformed{"23L~ID~M@s3@", 7, "unexpected 'M'"},       //
                                           Malformed{"23L@s3", 3, "closing '@'"},                //
                                           Malformed{"23L@n3@", 3, "unsupported picture"},       //
                                           Malformed{"23L@s0@", 3, "unsupported picture"},       //
                                           Malformed{"23L@s@", 3, "unsupported picture"},        //
                                           Malformed{"23L@s3@ 10L@s2@", 7, "width of column 2"}, //
                                           Malformed{"23L@s3@10L", 10, "no picture"},            //
                                           Malformed{"999999L@s3@", 5, "too large"}));

} // namespace
} // namespace kelvo::rt
