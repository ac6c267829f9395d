// Offsets, look-ups, checks and key values of a file declaration.
#include "kelvo/files/FileDeclaration.h"

#include "PositionText.h"

#include <cassert>
#include <set>

namespace kelvo::files {

namespace {
/// `name` without a leading "<prefix>:".
std::string_view withoutPrefix(std::string_view name, std::string_view prefix) {
    // The strict size test keeps the read of name[prefix.size()] in range. With prefix "CUS",
    // "CUS:Name" becomes "Name", while "CUS" and "CUSName" come back whole.
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix && name[prefix.size()] == ':') {
        return name.substr(prefix.size() + 1);
    }
    return name;
}

bool sameName(std::string_view a, std::string_view b) {
    return text::equalIgnoringAsciiCase(a, b);
}

// Compares with explicit ASCII ranges, so the outcome does not depend on the locale and a byte
// above 0x7F is refused. A leading digit is accepted; an empty name is not.
bool isPlainName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}
} // namespace

std::size_t FileDeclaration::recordSize() const {
    std::size_t size = 0;
    for (const auto& field : fields) {
        size += field.width;
    }
    return size;
}

// Fields lie back to back without padding, so the offset is the sum of the widths before it: with
// widths 4, 10 and 2, index 2 starts at 14. Each call walks the list, which is why key look-ups go
// through the remembered places instead.
std::size_t FileDeclaration::fieldOffset(std::size_t index) const {
    assert(index < fields.size());
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index; ++i) {
        offset += fields[i].width;
    }
    return offset;
}

// Takes the name with or without the declaration's prefix and returns the first match, ignoring
// ASCII case. In a declaration that passes problem() no second field can match.
std::optional<std::size_t> FileDeclaration::findField(std::string_view name) const {
    name = withoutPrefix(name, prefix);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (sameName(fields[i].name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FileDeclaration::findKey(std::string_view name) const {
    name = withoutPrefix(name, prefix);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (sameName(keys[i].name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

// Returns the first problem found, or an empty text for a usable declaration. The key value code
// relies on a declaration that has passed here, since it looks up each key's component without
// handling a missing one.
std::string FileDeclaration::problem() const {
    if (!isPlainName(name)) {
        return "the file name must be letters, digits and underscores";
    }
    if (fields.empty()) {
        return "the record has no fields";
    }
    std::set<std::string> names;
    // Fields, keys and the memo share this one set, so a key may not carry a field's name. Names
    // go in upper-cased, so "Name" and "NAME" collide.
    auto claim = [&names](const std::string& itemName) {
        return isPlainName(itemName) && names.insert(text::upperAscii(itemName)).second;
    };
    for (const auto& field : fields) {
        if (field.width == 0 || !claim(field.name)) {
            return "field " + field.name + " has no width or a bad or repeated name";
        }
    }
    for (const auto& key : keys) {
        // This has to come before the width test below, which dereferences the result of findField
        // without looking at it.
        if (!claim(key.name) || !findField(key.component)) {
            return "key " + key.name + " has a bad or repeated name or no such component";
        }
        // Measures the declared width, not the trimmed value, so even a completely filled field
        // fits into a position. A component 200 wide passes and one of 201 is refused.
        if (fields[*findField(key.component)].width > detail::MaxPositionKeyValue) {
            return "the component of key " + key.name + " is wider than a position can name";
        }
        if (key.primary && !key.unique) {
            return "primary key " + key.name + " is not unique";
        }
    }
    if (memo && (memo->size == 0 || !claim(memo->name))) {
        return "the memo has no size or a bad or repeated name";
    }
    return {};
}

// Brings field bytes into the form in which key values are held: "Ab  " becomes "AB" in a key that
// ignores case and "Ab" in one that does not. A blank field gives an empty value.
std::string FileDeclaration::normaliseKeyValue(std::size_t key, std::string_view fieldBytes) const {
    assert(key < keys.size());
    const std::string_view value = trimTrailingBlanks(fieldBytes);
    return keys[key].ignoreCase ? text::upperAscii(value) : std::string(value);
}

// Works out the places of all keys on the first call and answers later calls from the list. The
// list is not rebuilt once ready, so the fields and keys of the declaration must not change after
// the first key value is taken.
detail::KeyPlaces::Place detail::KeyPlaces::of(const FileDeclaration& declaration, std::size_t key) const {
    // The acquire load pairs with the release store below: a thread that sees true also sees the
    // filled list, and skips the mutex.
    if (!ready_.load(std::memory_order_acquire)) {
        std::lock_guard lock(mutex_);
        // Another thread may have filled the list while this one waited for the mutex.
        if (!ready_.load(std::memory_order_relaxed)) {
            places_.clear();
            places_.reserve(declaration.keys.size());
            for (const auto& declared : declaration.keys) {
                auto field = declaration.findField(declared.component);
                assert(field);
                places_.push_back({declaration.fieldOffset(*field), declaration.fields[*field].width});
            }
            // Set last, because readers outside the mutex use the list as soon as they see it.
            ready_.store(true, std::memory_order_release);
        }
    }
    assert(key < places_.size());
    return places_[key];
}

// Needs the whole record buffer, blanks included, because the key's component is cut out by
// position. With fields 4 and 10 wide, a key on the second takes bytes 4 to 13.
std::string FileDeclaration::keyValue(std::size_t key, std::string_view record) const {
    assert(key < keys.size() && record.size() == recordSize());
    auto place = keyPlaces.of(*this, key);
    return normaliseKeyValue(key, record.substr(place.offset, place.width));
}

// Writes the layout in declaration order, so reordering fields or keys changes the text. A file T
// with prefix P, a field Id of width 4 and a unique, primary, case-sensitive key ById on it gives
// "name=T;prefix=P;fields=Id:4,;keys=ById:Id:unique:case:blank:primary,;memo=".
std::string FileDeclaration::layoutText() const {
    std::string text = "name=" + name + ";prefix=" + prefix + ";fields=";
    for (const auto& field : fields) {
        text += field.name + ":" + std::to_string(field.width) + ",";
    }
    text += ";keys=";
    for (const auto& key : keys) {
        text += key.name + ":" + key.component + (key.unique ? ":unique" : ":dup") +
                (key.ignoreCase ? ":nocase" : ":case") + (key.blanksNotEntered ? ":noblank" : ":blank") +
                (key.primary ? ":primary" : "") + ",";
    }
    text += ";memo=";
    if (memo) {
        text += memo->name + ":" + std::to_string(memo->size);
    }
    return text;
}

} // namespace kelvo::files
