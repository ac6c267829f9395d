// The control kinds by name (see ControlRegistry.h).
#include "controls/ControlRegistry.h"

#include <map>
#include <set>
#include <string>

namespace kelvo::rt {
namespace {

// Keeps two process-wide tables: the kinds by name, and the names made available. Each lives in a
// function-local static, so a registration run from another file's static initialiser finds its
// table already built. A name enters the second table only once the first has it, and clearing the
// second leaves the registrations in place.
std::map<std::string, ControlKind, std::less<>>& kinds() {
    static std::map<std::string, ControlKind, std::less<>> registered;
    return registered;
}

std::set<std::string, std::less<>>& available() {
    static std::set<std::string, std::less<>> names;
    return names;
}

} // namespace

bool registerControlKind(std::string_view name, ControlKind kind) {
    // try_emplace leaves an existing entry untouched, so pointers already handed out by
    // findControlKind stay valid and unchanged.
    kinds().try_emplace(std::string(name), std::move(kind));
    return true;
}

const ControlKind* findControlKind(std::string_view name) {
    const auto it = kinds().find(name);
    return it == kinds().end() ? nullptr : &it->second;
}

bool makeControlKindAvailable(std::string_view name) {
    if (findControlKind(name) == nullptr)
        return false;
    available().emplace(name);
    return true;
}

bool isControlKindAvailable(std::string_view name) {
    return available().find(name) != available().end();
}

void resetAvailableControlKinds() {
    available().clear();
}

} // namespace kelvo::rt
