// Reading window definitions: a full definition reads back field by field, every malformed one is refused
// with a reason naming the window, and module names map to their resources.
#include "windows/WindowDefinition.h"

#include <gtest/gtest.h>

namespace kelvo::rt {
namespace {

// Most checks parse JSON held in memory and compare the WindowDefinition in the returned
// LoadedDefinition, or its error text when there is none. This document serves the two read-back
// tests, which pick a window from it by label; its frame leaves out position and font so that the
// defaults show. The refusal test uses a small document per reason instead. The loading tests go
// through loadWindowDefinition, which finds the JSON by module name, so they depend on the
// resources built into the test program.
const QByteArray kDocument = R"({
  "windows": {
    "P1$APPFRAME": {
      "kind": "application", "title": "Frame \u00ae", "size": [407, 235], "icon": "DRAVONK2.ICO",
      "background": "Ad3.gif", "statusBar": false,
      "menu": [
        {"label": "?EXIT", "number": -1, "text": "E&xit", "status": "Exit this application", "action": "close"},
        {"label": "?BROWSE", "number": -2, "text": "&Browse", "items": [
          {"label": "?BYID", "number": -3, "text": "Sort by &ID"}]}
      ]
    },
    "P1$FORM": {
      "kind": "window", "title": "Form", "size": [214, 162], "at": [10, 20], "font": {"name": "Arial", "size": 10},
      "systemMenu": false,
      "controls": [
        {"kind": "entry", "label": "?ID", "at": [60, 6], "picture": "@s3", "readOnly": true, "skip": true,
         "color": "#0000FF", "background": "#C0C0C0"},
        {"kind": "button", "label": "?OK", "at": [114, 145], "size": [40, 12], "text": "OK", "default": true,
         "key": "0x20D"},
        {"kind": "list", "label": "?LIST", "at": [5, 20], "size": [241, 100], "format": "23L(2)|F~ID~@s3@",
         "vscroll": true, "key": 45}
      ]
    }
  }
})";

TEST(WindowDefinition, AFrameReadsBackWithItsMenu) {
    const LoadedDefinition loaded = parseWindowDefinition(kDocument, "kelvo$KELVO001", "P1$APPFRAME");
    // The assertion stops the test here on failure, because the next line dereferences the
    // optional definition.
    ASSERT_TRUE(loaded.definition) << loaded.error.toStdString();
    const WindowDefinition& d = *loaded.definition;
    EXPECT_EQ(d.kind, WindowKind::Application);
    EXPECT_EQ(d.title, QStringLiteral("Frame \u00ae"));
    EXPECT_EQ(d.width, 407);
    EXPECT_EQ(d.height, 235);
    // The frame has no "at", and its position stays unset rather than becoming 0, which would be a
    // real coordinate.
    EXPECT_FALSE(d.x);
    EXPECT_EQ(d.font.name, QStringLiteral("Arial"));
    // No font is given for the frame, so the name and size checked here are the defaults; the
    // form's explicit size of 10 shows that they can be overridden.
    EXPECT_EQ(d.font.points, 8);
    EXPECT_EQ(d.background, QStringLiteral("Ad3.gif"));
    EXPECT_FALSE(d.statusBar);
    ASSERT_EQ(d.menu.size(), 2u);
    // The item's "action": "close" is read into this flag.
    EXPECT_TRUE(d.menu[0].closesWindow);
    EXPECT_EQ(d.menu[0].status, QStringLiteral("Exit this application"));
    // The size is asserted before indexing, since reading items[0] of an empty list would be
    // undefined. A submenu entry sits under its parent's items and keeps its own negative number.
    ASSERT_EQ(d.menu[1].items.size(), 1u);
    EXPECT_EQ(d.menu[1].items[0].number, -3);
    EXPECT_EQ(d.menu[1].items[0].text, QStringLiteral("Sort by &ID"));
}

TEST(WindowDefinition, AWindowReadsBackWithItsControlsInOrder) {
    // The module name differs from the one in the frame test although the document is the same:
    // the text is passed in directly, so no resource is looked up by that name.
    const LoadedDefinition loaded = parseWindowDefinition(kDocument, "kelvo$KELVO003", "P1$FORM");
    ASSERT_TRUE(loaded.definition) << loaded.error.toStdString();
    const WindowDefinition& d = *loaded.definition;
    EXPECT_EQ(d.kind, WindowKind::Plain);
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.font.points, 10);
    EXPECT_FALSE(d.systemMenu);
    EXPECT_FALSE(d.resizable) << "a plain window is not resizable unless it says so";
    ASSERT_EQ(d.controls.size(), 3u);
    const ControlDefinition& id = d.controls[0];
    EXPECT_EQ(id.label, QStringLiteral("?ID"));
    EXPECT_FALSE(id.width) << "no size: the kind's default";
    EXPECT_TRUE(id.readOnly && id.skip);
    EXPECT_EQ(id.color, QColor(0, 0, 255));
    EXPECT_EQ(id.background, QColor(192, 192, 192));
    const ControlDefinition& ok = d.controls[1];
    // A key may be written as a hexadecimal string, as here, or as a plain JSON number, as in the
    // list control's 45. Both forms end up as an integer in the same field.
    EXPECT_EQ(ok.key, 0x20D);
    EXPECT_TRUE(ok.isDefault);
    EXPECT_EQ(ok.width, 40);
    const ControlDefinition& list = d.controls[2];
    EXPECT_EQ(list.key, 45);
    EXPECT_TRUE(list.vscroll);
    // The list's format is read from the control's raw JSON, where it must remain exactly as
    // written.
    EXPECT_EQ(list.raw.value(QStringLiteral("format")).toString(), QStringLiteral("23L(2)|F~ID~@s3@"));
}

TEST(WindowDefinition, MalformedDefinitionsAreRefusedWithTheirReason) {
    struct Case {
        // The reason is only a fragment that the error must contain, so the rest of the message
        // may change without touching the table.
        const char* json;
        const char* reason;
    };
    // Apart from the first two rows, each document is otherwise minimal, so that the refusal comes
    // from the member under test. The key "F5" is refused because a string key has to be numeric,
    // and the menu number 3 because menu items use negative numbers.
    const std::vector<Case> cases = {
        {"not json", "not JSON"},
        {R"({"windows": {}})", "no such window"},
        {R"({"windows": {"W": {"kind": "dialog", "size": [1, 1]}}})", "unknown window kind"},
        {R"({"windows": {"W": {"kind": "window"}}})", "\"size\" is required"},
        {R"({"windows": {"W": {"kind": "window", "size": [10]}}})", "\"size\" must be a pair"},
        {R"({"windows": {"W": {"kind": "window", "size": [1, 1], "controls": [{"kind": "entry"}]}}})",
         "\"kind\" and \"label\" are required"},
        {R"({"windows": {"W": {"kind": "window", "size": [1, 1], "controls": [
            {"kind": "entry", "label": "?E", "color": "blueish"}]}}})",
         "not a colour"},
        {R"({"windows": {"W": {"kind": "window", "size": [1, 1], "controls": [
            {"kind": "button", "label": "?B", "key": "F5"}]}}})",
         "not a key code"},
        {R"({"windows": {"W": {"kind": "application", "size": [1, 1], "menu": [
            {"label": "?M", "number": 3, "text": "M"}]}}})",
         "must be negative"},
        {R"({"windows": {"W": {"kind": "window", "size": [1, 1], "resizable": "yes"}}})", "true or false"},
    };
    for (const Case& c : cases) {
        // Every row asks for the window W, even where the document has no such window or is not
        // JSON at all.
        const LoadedDefinition loaded = parseWindowDefinition(c.json, "kelvo$TEST", "W");
        EXPECT_FALSE(loaded.definition) << c.json;
        EXPECT_TRUE(loaded.error.contains(QLatin1String(c.reason))) << loaded.error.toStdString();
        // The prefix comes from the names the caller passed, so it has to be there even when
        // nothing could be parsed.
        EXPECT_TRUE(loaded.error.startsWith(QStringLiteral("window W of module kelvo$TEST"))) << c.json;
    }
}

// The resource name is the part after the dollar sign in lower case, or the whole name when there
// is none: "kelvo$KELVO001" gives ":/kelvo001.json" and "PLAIN" gives ":/plain.json".
TEST(WindowDefinition, ModulesMapToTheirResource) {
    EXPECT_EQ(moduleResourcePath("kelvo$KELVO001"), QStringLiteral(":/kelvo001.json"));
    EXPECT_EQ(moduleResourcePath("kelvo$KELVO003"), QStringLiteral(":/kelvo003.json"));
    EXPECT_EQ(moduleResourcePath("PLAIN"), QStringLiteral(":/plain.json"));
    const LoadedDefinition missing = loadWindowDefinition("kelvo$NOSUCH", "W");
    EXPECT_FALSE(missing.definition);
    // A missing resource is reported in the error with the path that was tried, not by a crash or
    // an empty definition.
    EXPECT_TRUE(missing.error.contains(QStringLiteral(":/nosuch.json"))) << missing.error.toStdString();
}

TEST(WindowDefinition, LoadingAgainGivesEachWindowUnderTheNameItWasAskedBy) {
    // The module's document is kept after the first load; each window of it, and each name of the module,
    // must still come out as asked.
    struct Case {
        const char* module;
        const char* label;
        const char* title;
    };
    // The second round asks for everything again once the document has already been loaded, so a
    // kept copy has to answer just as the first load did.
    for (int round = 0; round < 2; ++round) {
        // "kelvo$RTTEST" and "RTTEST" lead to the same resource, ":/rttest.json". The third row
        // therefore repeats the first window under another module name, and would fail if the
        // definition carried the name used at the first load.
        for (const Case& c : {Case{"kelvo$RTTEST", "FORM", "Test Form"},
                              Case{"kelvo$RTTEST", "BADFORMAT", "Bad Format"}, Case{"RTTEST", "FORM", "Test Form"}}) {
            const LoadedDefinition loaded = loadWindowDefinition(c.module, c.label);
            ASSERT_TRUE(loaded.definition) << loaded.error.toStdString();
            EXPECT_EQ(loaded.definition->title, QString::fromLatin1(c.title)) << c.module << " " << c.label;
            EXPECT_EQ(loaded.definition->module, QString::fromLatin1(c.module));
            EXPECT_EQ(loaded.definition->label, QString::fromLatin1(c.label));
        }
        // A label unknown to a module that does load must be refused in both rounds, with the
        // label and module as asked. The failure in the first round must not disturb the lookups
        // of the second.
        const LoadedDefinition unknown = loadWindowDefinition("kelvo$RTTEST", "NOSUCH");
        EXPECT_FALSE(unknown.definition);
        EXPECT_TRUE(unknown.error.startsWith(QStringLiteral("window NOSUCH of module kelvo$RTTEST"))) << round;
    }
}

} // namespace
} // namespace kelvo::rt
