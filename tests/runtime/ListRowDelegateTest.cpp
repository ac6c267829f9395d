// A list cell's text stands exactly where QPainter::drawText puts one line centred in its rectangle, in
// every alignment, for texts that fit and texts cut at the cell's edge, in rectangles of even and odd height.
#include "list/ListRowDelegate.h"
#include "RuntimeHarness.h"
#include "windows/DialogUnits.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace kelvo::rt {
namespace {

// Paints each text twice on a fresh white image, once through QPainter::drawText as the reference
// and once through the delegate's drawOneLine, and requires the two images to be equal. The nested
// loops cross 2 font sizes, 3 heights, 3 alignments and 6 texts, which makes 108 comparisons.
// Image and painter are new for each drawing, so no case can leave ink or painter state behind for
// the next.
TEST(ListRowDelegate, DrawsOneLineAsDrawTextDoes) {
    // Fonts and text painting need the application object, so it must exist before the first font
    // is made.
    harness::ensureApplication();
    const ListRowDelegate delegate({}, 15, nullptr);
    const char* texts[] = {"ABQ",
                           "Friends of Carrow Youth League",
                           "Zoë & Åsa's Café",
                           "",
                           "  WWW   ",
                           "A text far too long for the narrow cell it has to stand in"};
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                        Qt::AlignHCenter | Qt::AlignVCenter};
    for (const int points : {8, 10}) {
        const QFont font = DialogUnits::fontFor(FontDefinition{"Arial", points});
        for (const int height : {15, 16, 13}) {
            for (const Qt::Alignment alignment : alignments) {
                for (const char* text : texts) {
                    // At most this covers x 3 to 122 and y 2 to 17 of a 130 by 24 image, so ink
                    // that strays past an edge still lands on the image and shows as a difference.
                    const QRect area(3, 2, 120, height);
                    const auto painted = [&](auto draw) {
                        QImage image(130, 24, QImage::Format_ARGB32_Premultiplied);
                        image.fill(Qt::white);
                        QPainter painter(&image);
                        painter.setFont(font);
                        painter.setPen(Qt::black);
                        draw(painter);
                        return image;
                    };
                    // Without Qt::TextDontClip, drawText clips to the rectangle, which makes this
                    // the reference for the overlong text too.
                    const QImage expected = painted(
                        [&](QPainter& p) { p.drawText(area, static_cast<int>(alignment), QString::fromUtf8(text)); });
                    const QImage drawn = painted(
                        [&](QPainter& p) { delegate.drawOneLine(p, area, alignment, QString::fromUtf8(text)); });
                    EXPECT_EQ(drawn, expected) << '"' << text << "\" at " << points << " points in a rectangle "
                                               << height << " high, alignment 0x" << std::hex << alignment;
                }
            }
        }
    }
}

} // namespace
} // namespace kelvo::rt
