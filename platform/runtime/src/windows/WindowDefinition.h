// Window definitions: the data a window is built from, and the loader that reads them from the program's
// resources. A window procedure names its window by module and label; the runtime finds the module's JSON
// document among the compiled-in resources and builds the window from the entry with that label.
//
// WHERE A MODULE'S DEFINITIONS LIVE
//   The module name "kelvo$KELVO001" maps to the resource ":/kelvo001.json": the part after the last '$'
//   (the whole name when there is none), in lower case, with ".json" appended. The application's
//   resources/*.json are compiled in at prefix "/"; a test program compiles its own the same way.
//
// THE FORMAT (UTF-8 JSON; every text is Unicode and is converted to the windows' Windows-1252 where it
// reaches a variable; dialog units are those of the window's font, see DialogUnits.h)
//   {
//     "module": "kelvo$KELVO001",                  optional, for the reader
//     "windows": {
//       "P1$APPFRAME": {                            the window label
//         "kind": "application",                    "application" (MDI frame) | "mdi" (MDI child) | "window" (plain)
//         "title": "Kelvo - 2.0",                    the caption
//         "size": [407, 235],                        width, height in dialog units (required)
//         "at": [10, 10],                            optional x, y in dialog units; omitted: the platform places it
//         "font": {"name": "Arial", "size": 8},     optional; this is the default
//         "icon": "DRAVONK2.ICO",                    optional resource name (":/DRAVONK2.ICO")
//         "background": "Ad3.gif",                   optional resource name; application frame only (tiled)
//         "systemMenu": true,                        optional flags, defaults shown: the close command and
//         "resizable": true,                         system menu; a resizable border; the minimise and
//         "minimize": true, "maximize": true,        maximise boxes (a plain window defaults to false for the
//                                                    last three)
//         "statusBar": true,                         application frame only: show the status bar (default true)
//         "menu": [ MENU ITEM, ... ],                optional; application frame only
//         "controls": [ CONTROL, ... ]               optional; numbered from 1 in this order
//       }
//     }
//   }
//
//   MENU ITEM:
//     { "label": "?EXIT", "number": -1, "text": "E&xit", "status": "Exit this application", "action": "close" }
//     { "label": "?BROWSE", "number": -2, "text": "&Browse", "items": [ MENU ITEM, ... ] }
//     "number" is the (negative) control number the window's loop receives as ACCEPTED() when the item is
//     chosen; "text" marks the access letter with '&'; "status" (optional) is shown in the frame's status bar
//     while the item is highlighted; "action": "close" (optional) makes the item the window's close command
//     (a close-window event) instead of an accepted event; "items" makes it a submenu (a submenu title is
//     never accepted itself).
//
//   CONTROL (common keys; "kind" and "label" are required, the rest optional):
//     "kind":       "entry" | "text" | "prompt" | "button" | "list" (or any kind a module registered)
//     "label":      "?GID:GRANTEE_ID"                the control's name (objectName of its widget)
//     "at":         [x, y]                           dialog units within the window's client area
//     "size":       [w, h]                           dialog units; omitted: the kind's default size
//     "text":       "&OK"                            prompt and button text ('&' marks the access letter)
//     "picture":    "@s3"                            entry: a string picture, "@sN" holds N characters
//     "readOnly":   true                             typed keys are ignored
//     "skip":       true                             not a tab stop (Tab passes over it)
//     "color":      "#0000FF"                        text colour
//     "background": "#C0C0C0"                        background colour
//     "vscroll":    true                             a vertical scroll bar (text, list)
//     "key":        45  or  "0x20D"                  button: a key code that presses it (see KeyCodes.h)
//     "default":    true                             button: the window's default button (Enter presses it)
//     "font":       {"name": "Arial", "size": 8}     the control's own font
//   A display-only entry is an entry with "readOnly", "skip", "color" and "background".
//   Keys of other kinds (a list's "format", "message", "immediate") are kept in ControlDefinition::raw for
//   that kind's factory to read.
//
//   Variables: the window's bindings (DECLARE... in Windows.h) go, in order, to the controls whose kind takes
//   a variable (entry, text, list); prompts and buttons take none.
//
// Main stack and cooperative threads alike (pure data); the loader reads Qt resources.
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace kelvo::rt {

/// A font as a definition names it.
struct FontDefinition {
    QString name = QStringLiteral("Arial");
    int points = 8;
};

/// One item of a menu bar or submenu.
struct MenuItemDefinition {
    QString label;
    int number = 0;
    QString text;
    QString status;
    bool closesWindow = false;
    std::vector<MenuItemDefinition> items;
};

/// One control of a window, as its definition describes it.
struct ControlDefinition {
    QString kind;
    QString label;
    int x = 0;
    int y = 0;
    std::optional<int> width;
    std::optional<int> height;
    QString text;
    QString picture;
    bool readOnly = false;
    bool skip = false;
    std::optional<QColor> color;
    std::optional<QColor> background;
    bool vscroll = false;
    int key = 0;
    bool isDefault = false;
    std::optional<FontDefinition> font;
    /// The control's whole JSON object, for keys only its kind knows.
    QJsonObject raw;
};

/// The three kinds of window.
enum class WindowKind { Application, MdiChild, Plain };

/// One window, as its definition describes it.
struct WindowDefinition {
    QString module;
    QString label;
    WindowKind kind = WindowKind::Plain;
    QString title;
    int width = 0;
    int height = 0;
    std::optional<int> x;
    std::optional<int> y;
    FontDefinition font;
    QString icon;
    QString background;
    bool systemMenu = true;
    bool resizable = true;
    bool minimize = true;
    bool maximize = true;
    bool statusBar = true;
    std::vector<MenuItemDefinition> menu;
    std::vector<ControlDefinition> controls;
};

/// The resource path of a module's definitions: "kelvo$KELVO001" -> ":/kelvo001.json".
[[nodiscard]] QString moduleResourcePath(const QString& module);

/// A definition read, or the reason it could not be.
struct LoadedDefinition {
    std::optional<WindowDefinition> definition;
    QString error;
};

/// Parses one window of a module's JSON document; `error` names what is wrong when it cannot.
[[nodiscard]] LoadedDefinition parseWindowDefinition(const QByteArray& json, const QString& module,
                                                     const QString& label);

/// Reads the window `label` of `module` from the compiled-in resources.
[[nodiscard]] LoadedDefinition loadWindowDefinition(const QString& module, const QString& label);

} // namespace kelvo::rt
