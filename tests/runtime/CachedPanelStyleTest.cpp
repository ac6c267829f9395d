// An entry painted with its panel taken from the cache, and a scroll bar, look exactly as the style paints
// them, and a focus outline over a list row as good as exactly (one colour step at most), in every state that
// changes them, the first time (drawn into the cache) and the next (copied from it).
#include "controls/CachedPanelStyle.h"
#include "RuntimeHarness.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kelvo::rt {
namespace {

/// The application's style as it draws, and the cached style over another copy of it.
class CachedPanelStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::ensureApplication();
        // Each case's first painting draws into the cache, whatever an earlier test left there.
        QPixmapCache::clear();
        direct.reset(QStyleFactory::create(QApplication::style()->name()));
        cached = std::make_unique<CachedPanelStyle>(QStyleFactory::create(QApplication::style()->name()));
    }

    std::unique_ptr<QStyle> direct;
    std::unique_ptr<CachedPanelStyle> cached;
};

TEST_F(CachedPanelStyleTest, AnEntryLooksAsTheStyleDrawsIt) {
    struct Case {
        const char* what;
        std::function<void(QLineEdit&)> setUp;
    };
    const Case cases[] = {
        {"plain", [](QLineEdit&) {}},
        {"read-only", [](QLineEdit& e) { e.setReadOnly(true); }},
        {"disabled", [](QLineEdit& e) { e.setEnabled(false); }},
        {"coloured",
         [](QLineEdit& e) {
             QPalette palette = e.palette();
             palette.setColor(QPalette::Base, QColor(255, 255, 200));
             e.setPalette(palette);
         }},
        {"without a frame", [](QLineEdit& e) { e.setFrame(false); }},
    };
    for (const Case& c : cases) {
        const auto painted = [&](QStyle* style) {
            QLineEdit edit("1 Zoo Lane");
            edit.setStyle(style);
            edit.resize(140, 22);
            c.setUp(edit);
            return edit.grab().toImage();
        };
        const QImage expected = painted(direct.get());
        EXPECT_EQ(painted(cached.get()), expected) << c.what << ", drawn into the cache";
        EXPECT_EQ(painted(cached.get()), expected) << c.what << ", copied from the cache";
    }
}

TEST_F(CachedPanelStyleTest, AScrollBarLooksAsTheStyleDrawsIt) {
    struct Case {
        const char* what;
        Qt::Orientation orientation;
        int maximum;
        int value;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing to scroll", Qt::Vertical, 0, 0, true}, {"at the top", Qt::Vertical, 100, 0, true},
        {"in the middle", Qt::Vertical, 100, 50, true},  {"a step further", Qt::Vertical, 100, 51, true},
        {"at the bottom", Qt::Vertical, 100, 100, true}, {"disabled", Qt::Vertical, 100, 30, false},
        {"across", Qt::Horizontal, 40, 10, true},
    };
    for (const Case& c : cases) {
        const auto painted = [&](QStyle* style) {
            QScrollBar bar(c.orientation);
            bar.setStyle(style);
            bar.resize(c.orientation == Qt::Vertical ? QSize(16, 120) : QSize(120, 16));
            bar.setRange(0, c.maximum);
            bar.setPageStep(10);
            bar.setValue(c.value);
            bar.setEnabled(c.enabled);
            return bar.grab().toImage();
        };
        const QImage expected = painted(direct.get());
        EXPECT_EQ(painted(cached.get()), expected) << c.what << ", drawn into the cache";
        EXPECT_EQ(painted(cached.get()), expected) << c.what << ", copied from the cache";
    }
}

/// The largest difference of one colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
        }
    }
    return largest;
}

TEST_F(CachedPanelStyleTest, AFocusOutlineLooksAsTheStyleDrawsIt) {
    const QStyle::State focused = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    const QStyle::State states[] = {focused, focused | QStyle::State_Selected, QStyle::State_Enabled};
    for (const QStyle::State state : states) {
        const auto painted = [&](QStyle* style) {
            // A row of a list over a background of two colours, with the outline around its middle row.
            QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(30, 90, 160));
            QPainter painter(&image);
            painter.fillRect(0, 20, 120, 20, QColor(250, 250, 240));
            QStyleOptionFocusRect option;
            option.rect = QRect(4, 20, 110, 20);
            option.state = state;
            option.backgroundColor = QColor(250, 250, 240);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
            return image;
        };
        const QImage expected = painted(direct.get());
        // The outline's translucent fill, blended in two steps, may come out one colour step off.
        EXPECT_LE(largestDifference(painted(cached.get()), expected), 1)
            << "state 0x" << std::hex << state << ", drawn";
        EXPECT_LE(largestDifference(painted(cached.get()), expected), 1)
            << "state 0x" << std::hex << state << ", copied";
    }
}

} // namespace
} // namespace kelvo::rt
