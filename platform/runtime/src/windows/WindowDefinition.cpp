// Reading window definitions from their JSON documents (format in WindowDefinition.h). A definition that
// cannot be read is an error value naming the module, the window and what is wrong; nothing is guessed.
#include "windows/WindowDefinition.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace kelvo::rt {
namespace {

// Turns one window entry of a module's JSON document into a WindowDefinition. Both public entry
// points go through parseModule, which keeps a syntax error beside the document, and then
// windowOf, which finds the label and hands its entry to a Reader. The Reader does not stop at a
// fault: its methods note it in the shared error string and carry on with a substitute value.
// windowOf must therefore look at that string before it lets a definition out, and it makes a new
// Reader for each window so that no fault carries over.
struct Reader {
    QString error;

    // Keeps the first message only, since later ones may merely follow from it: "kind": 5 is
    // reported as not being a text, and the unknown kind "" that results is dropped.
    void fail(const QString& what) {
        if (error.isEmpty())
            error = what;
    }

    // Only an absent key takes the fallback silently. A JSON null is present but not a bool, so it
    // is a fault.
    bool flag(const QJsonObject& o, const char* key, bool fallback) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
        return v.toBool(fallback);
    }

    // An absent key and an empty text look the same to callers, which test with isEmpty() where
    // the text is required.
    QString text(const QJsonObject& o, const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return {};
        if (!v.isString())
            fail(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
        return v.toString();
    }

    /// A pair [a, b] of whole numbers.
    std::optional<std::pair<int, int>> pair(const QJsonObject& o, const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return std::nullopt;
        // toArray() gives an empty array for any other type, so the size test also guards the
        // element reads after it.
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) {
            fail(QStringLiteral("\"%1\" must be a pair of numbers").arg(QLatin1String(key)));
            return std::nullopt;
        }
        return std::pair{a[0].toInt(), a[1].toInt()};
    }

    // No value means that the definition sets no colour; an absent key and an empty text both lead
    // there without a fault.
    std::optional<QColor> color(const QJsonObject& o, const char* key) {
        const QString s = text(o, key);
        if (s.isEmpty())
            return std::nullopt;
        QColor c = QColor::fromString(s);
        if (!c.isValid()) {
            fail(QStringLiteral("\"%1\" is not a colour: %2").arg(QLatin1String(key), s));
            return std::nullopt;
        }
        return c;
    }

    /// A key code as a number or as a text in C notation ("0x20D").
    int keyCode(const QJsonObject& o, const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return 0;
        if (v.isDouble())
            return v.toInt();
        bool ok = false;
        // Base 0 lets the prefix choose the notation: "0x20D" gives 525 and "45" gives 45. A value
        // that is neither number nor text becomes an empty string here, which fails to convert and
        // is reported.
        const int code = v.toString().toInt(&ok, 0);
        if (!ok)
            fail(QStringLiteral("\"%1\" is not a key code").arg(QLatin1String(key)));
        return code;
    }

    std::optional<FontDefinition> font(const QJsonObject& o) {
        const QJsonValue v = o.value(QLatin1String("font"));
        if (v.isUndefined())
            return std::nullopt;
        const QJsonObject f = v.toObject();
        FontDefinition font;
        // The contains() tests keep FontDefinition's defaults for a key left out, so {"size": 10}
        // gives Arial at 10 points.
        if (f.contains(QLatin1String("name")))
            font.name = text(f, "name");
        if (f.contains(QLatin1String("size")))
            font.points = f.value(QLatin1String("size")).toInt(0);
        // The isObject() test is needed because "font": 5 becomes an empty object above, leaving
        // the defaults in place, and they would pass the other two tests.
        if (!v.isObject() || font.name.isEmpty() || font.points <= 0)
            fail(QStringLiteral("\"font\" must name a font and a size in points"));
        return font;
    }

    MenuItemDefinition menuItem(const QJsonObject& o) {
        MenuItemDefinition item;
        item.label = text(o, "label");
        item.number = o.value(QLatin1String("number")).toInt(0);
        item.text = text(o, "text");
        item.status = text(o, "status");
        const QString action = text(o, "action");
        if (!action.isEmpty() && action != QLatin1String("close"))
            fail(QStringLiteral("menu item %1: unknown action \"%2\"").arg(item.label, action));
        item.closesWindow = action == QLatin1String("close");
        // A missing number reads as 0 and is refused here, for submenu titles too. Positive
        // numbers belong to the controls, which window() counts from 1.
        if (item.number >= 0)
            fail(QStringLiteral("menu item %1: \"number\" must be negative").arg(item.label));
        // The recursion ends at an item without "items", whose array is empty. An element that is
        // not an object is read as an empty one and fails on its number.
        for (const QJsonValue& sub : o.value(QLatin1String("items")).toArray())
            item.items.push_back(menuItem(sub.toObject()));
        return item;
    }

    // `number` is the control's position from 1 and serves only the message below, where the label
    // may be the very thing missing.
    ControlDefinition control(const QJsonObject& o, int number) {
        ControlDefinition c;
        c.raw = o;
        c.kind = text(o, "kind");
        c.label = text(o, "label");
        if (c.kind.isEmpty() || c.label.isEmpty())
            fail(QStringLiteral("control %1: \"kind\" and \"label\" are required").arg(number));
        if (auto at = pair(o, "at")) {
            c.x = at->first;
            c.y = at->second;
        }
        // Without "size" both optionals stay empty, which keeps "not given" distinct from a size
        // of 0; a missing "at" simply leaves 0, 0.
        if (auto size = pair(o, "size")) {
            c.width = size->first;
            c.height = size->second;
        }
        c.text = text(o, "text");
        c.picture = text(o, "picture");
        c.readOnly = flag(o, "readOnly", false);
        c.skip = flag(o, "skip", false);
        c.color = color(o, "color");
        c.background = color(o, "background");
        c.vscroll = flag(o, "vscroll", false);
        c.key = keyCode(o, "key");
        c.isDefault = flag(o, "default", false);
        c.font = font(o);
        return c;
    }

    std::optional<WindowKind> kind(const QString& s) {
        if (s == QLatin1String("application"))
            return WindowKind::Application;
        if (s == QLatin1String("mdi"))
            return WindowKind::MdiChild;
        if (s == QLatin1String("window"))
            return WindowKind::Plain;
        fail(QStringLiteral("unknown window kind \"%1\"").arg(s));
        return std::nullopt;
    }

    WindowDefinition window(const QJsonObject& o) {
        WindowDefinition w;
        w.kind = kind(text(o, "kind")).value_or(WindowKind::Plain);
        const bool plain = w.kind == WindowKind::Plain;
        w.title = text(o, "title");
        if (auto size = pair(o, "size")) {
            w.width = size->first;
            w.height = size->second;
        }
        // Width and height start at 0, so a missing "size" is caught by the same test as a zero or
        // negative one.
        if (w.width <= 0 || w.height <= 0)
            fail(QStringLiteral("\"size\" is required and must be positive"));
        if (auto at = pair(o, "at")) {
            w.x = at->first;
            w.y = at->second;
        }
        w.font = font(o).value_or(FontDefinition{});
        w.icon = text(o, "icon");
        w.background = text(o, "background");
        w.systemMenu = flag(o, "systemMenu", true);
        w.resizable = flag(o, "resizable", !plain);
        w.minimize = flag(o, "minimize", !plain);
        w.maximize = flag(o, "maximize", !plain);
        w.statusBar = flag(o, "statusBar", true);
        for (const QJsonValue& item : o.value(QLatin1String("menu")).toArray())
            w.menu.push_back(menuItem(item.toObject()));
        int number = 0;
        // The loop variable hides the method of the same name, hence `this->`. The count is raised
        // before the call, so the first control is 1.
        for (const QJsonValue& control : o.value(QLatin1String("controls")).toArray())
            w.controls.push_back(this->control(control.toObject(), ++number));
        return w;
    }
};

} // namespace

QString moduleResourcePath(const QString& module) {
    // Without a '$' the index is -1 and mid(0) takes the whole name. In "kelvo$KELVO001" it is 5,
    // and mid(6) gives "KELVO001".
    const qsizetype dollar = module.lastIndexOf(QLatin1Char('$'));
    return QStringLiteral(":/") + module.mid(dollar + 1).toLower() + QStringLiteral(".json");
}

namespace {

/// A module's document as parsed, or why it is not one.
struct ParsedModule {
    QJsonDocument document;
    // Empty when the document parsed; windowOf tests this before it touches the document.
    QString error;
};

ParsedModule parseModule(const QByteArray& json) {
    QJsonParseError parseError;
    QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull())
        return {{}, QStringLiteral("not JSON: ") + parseError.errorString()};
    return {std::move(doc), {}};
}

LoadedDefinition windowOf(const ParsedModule& parsed, const QString& module, const QString& label) {
    const QString where = QStringLiteral("window %1 of module %2: ").arg(label, module);
    if (!parsed.error.isEmpty())
        return {std::nullopt, where + parsed.error};
    // Each step yields an empty object when its key is missing or of another type, so the one test
    // below also covers a document without "windows".
    const QJsonValue entry = parsed.document.object().value(QLatin1String("windows")).toObject().value(label);
    if (!entry.isObject())
        return {std::nullopt, where + QStringLiteral("no such window")};
    Reader reader;
    WindowDefinition definition = reader.window(entry.toObject());
    if (!reader.error.isEmpty())
        return {std::nullopt, where + reader.error};
    definition.module = module;
    definition.label = label;
    return {std::move(definition), {}};
}

} // namespace

// Parses the given bytes on every call and leaves the cache of loadWindowDefinition alone.
LoadedDefinition parseWindowDefinition(const QByteArray& json, const QString& module, const QString& label) {
    return windowOf(parseModule(json), module, label);
}

LoadedDefinition loadWindowDefinition(const QString& module, const QString& label) {
    // The definitions are compiled-in resources, fixed for the run, and a form may be declared once per
    // command: each resource is read and parsed once. Keyed by the resource, which names of one module
    // share. Only the GUI thread declares windows, so there is no lock.
    static QHash<QString, ParsedModule> parsed;
    const QString path = moduleResourcePath(module);
    auto found = parsed.constFind(path);
    if (found == parsed.constEnd()) {
        QFile file(path);
        // Returns before anything is stored, so a resource that cannot be opened is tried again on
        // the next call. A document that fails to parse is stored with its error and not read
        // again.
        if (!file.open(QIODevice::ReadOnly))
            return {std::nullopt,
                    QStringLiteral("window %1 of module %2: no definitions at %3").arg(label, module, path)};
        found = parsed.insert(path, parseModule(file.readAll()));
    }
    // Only the parsed document is shared. The definition is built anew for each call, and messages
    // carry the module name this caller used.
    return windowOf(*found, module, label);
}

} // namespace kelvo::rt
