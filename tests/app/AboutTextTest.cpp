// Tests of the About window's text: the pieces at their lengths, and the joined text as four paragraphs
// separated by single empty lines, padded with blanks to 1,000 characters.
#include "shell/AboutText.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvo::app;

namespace {

TEST(AboutText, PiecesHaveTheirLengths) {
    const auto& pieces = aboutPieces();
    EXPECT_EQ(pieces[0].size(), 150u);
    EXPECT_EQ(pieces[0].substr(146), "\r\n\r\n");
    EXPECT_EQ(pieces[1].size(), 179u);
    EXPECT_EQ(pieces[2].size(), 138u);
    EXPECT_EQ(pieces[3], "Kelvo Version - 2.0");
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].find_first_of("\r\n"), std::string_view::npos) << "piece " << i + 1;
    }
}

TEST(AboutText, FourParagraphsThenBlanks) {
    std::string text(ABOUT_TEXT_SIZE, '#');
    buildAboutText(text.data(), text.size());

    const auto& pieces = aboutPieces();
    const std::string expected = std::string(pieces[0]) + std::string(pieces[1]) + "\r\n\r\n" + std::string(pieces[2]) +
                                 "\r\n\r\n" + std::string(pieces[3]);
    ASSERT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_EQ(text.substr(expected.size()), std::string(ABOUT_TEXT_SIZE - expected.size(), ' '));
}

TEST(AboutText, KeepsToTheSizeOfItsVariable) {
    std::string text(160, '#');
    buildAboutText(text.data(), text.size());
    EXPECT_EQ(text, std::string(aboutPieces()[0]) + std::string(aboutPieces()[1].substr(0, 10)));
}

} // namespace
