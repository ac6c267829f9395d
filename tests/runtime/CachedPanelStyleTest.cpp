// An entry painted with its panel taken from the cache looks exactly as the style paints it, in every state
// that changes the panel, the first time (drawn into the cache) and the next (copied from it).
#include "CachedPanelStyle.h"
#include "RuntimeHarness.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvo::rt {
namespace {

TEST(CachedPanelStyle, AnEntryLooksAsTheStyleDrawsIt) {
    harness::ensureApplication();
    const QString styleName = QApplication::style()->name();
    std::unique_ptr<QStyle> direct(QStyleFactory::create(styleName));
    CachedPanelStyle cached(QStyleFactory::create(styleName));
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
        EXPECT_EQ(painted(&cached), expected) << c.what << ", drawn into the cache";
        EXPECT_EQ(painted(&cached), expected) << c.what << ", copied from the cache";
    }
}

} // namespace
} // namespace kelvo::rt
