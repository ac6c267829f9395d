// The demo grantee generator.
#include "DemoGrantees.h"

#include <utility>
#include <vector>

namespace kelvo::admin {

namespace {
// These lists supply the words of the made-up grantees. Entries are picked by an index drawn below
// the list's size, so a list can grow without other changes, but adding or moving an entry alters
// the generated register.
constexpr const char* Places[] = {
    "Ashford",      "Bellamy",   "Carrow",      "Dunmore",      "Elston",      "Fairbourne",   "Garrick",
    "Halloway",     "Ingram",    "Jessop",      "Kellerman",    "Lindqvist",   "Marlow",       "Northcote",
    "Ormsby",       "Pellham",   "Quimby",      "Radcliffe",    "Sutter",      "Thornbury",    "Upton",
    "Vance",        "Whitlock",  "Yardley",     "Zeller",       "Brightwater", "Cedar Valley", "Eastgate",
    "Harbor Point", "Lakeside",  "Maple Ridge", "Oak Hollow",   "Pine Crest",  "Riverbend",    "Silver Creek",
    "Stonebridge",  "Sunnyvale", "Westfield",   "Willow Grove", "Greenfield",  "Hawthorne",    "Millbrook"};
constexpr const char* Kinds[] = {"Foundation",       "Community Trust",    "Arts Council",       "Library Association",
                                 "Youth League",     "Historical Society", "Food Bank",          "Health Clinic",
                                 "Literacy Project", "Music School",       "Nature Conservancy", "Senior Center",
                                 "Scholarship Fund", "Theatre Company",    "Family Services",    "Housing Cooperative",
                                 "Science Museum",   "Garden Club",        "Rescue Mission",     "Education Fund"};
constexpr const char* Streets[] = {"Maple",  "Oak",      "Cedar",    "Elm",    "Walnut",  "Chestnut",
                                   "Linden", "Juniper",  "Harbor",   "Meadow", "Orchard", "Prospect",
                                   "Summit", "Lake",     "Mill",     "Church", "Spring",  "Ridge",
                                   "Valley", "Highland", "Franklin", "Union",  "Market"};
constexpr const char* StreetKinds[] = {"Street", "Avenue", "Road", "Lane", "Drive", "Boulevard", "Way", "Court"};
constexpr const char* Cities[] = {"Brookhaven",    "Clearwater Falls", "Dunridge",    "Fernbury",
                                  "Glenmoor",      "Hartwell",         "Kingsbridge", "Larchmont",
                                  "Marston",       "Newfield",         "Oakmere",     "Port Ellis",
                                  "Redmond Hills", "Saltmarsh",        "Tillbury",    "Wexford Park"};
constexpr const char* States[] = {"OH", "NY", "PA", "MI", "WI", "MN", "IA", "IL", "IN", "VT", "ME", "OR", "WA", "CO"};
// Stored as Windows-1252 bytes, the form the register keeps: \xE9 is an accented e and \x96 an en
// dash. A hex escape runs on over any hex digits that follow, so the space after each one matters.
constexpr const char* Notes[] = {"Annual grant renewed.",
                                 "Contact prefers e-mail over telephone.",
                                 "Site visit planned for the spring.",
                                 "Final report overdue; follow up with the treasurer.",
                                 "Matching funds confirmed by the board.",
                                 "New director since last year.",
                                 "Funds the caf\xE9 programme for volunteers.",
                                 "Budget review \x96 see the March minutes.",
                                 "Applied for the capital projects round.",
                                 "Receipts filed; no open questions."};

std::string number(std::size_t value) {
    return std::to_string(value);
}
} // namespace

// Prepares the codes that next() hands out: the 36 x 36 x 36 = 46,656 three-character codes,
// joined in codes_ without separators. The 17,576 codes made of letters alone come first, so small
// registers have no digits in their codes. The constant starting state makes random() repeat its
// sequence from run to run.
DemoGrantees::DemoGrantees() : state_(0x4B454C564F2D3230ull) {
    constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr char Symbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<std::string> lettersOnly;
    std::vector<std::string> withDigits;
    for (char a : std::string_view(Symbols)) {
        for (char b : std::string_view(Symbols)) {
            for (char c : std::string_view(Symbols)) {
                std::string code{a, b, c};
                // One digit in any position is enough to put the code in the second group.
                bool letters = std::string_view(Letters).find(a) != std::string_view::npos &&
                               std::string_view(Letters).find(b) != std::string_view::npos &&
                               std::string_view(Letters).find(c) != std::string_view::npos;
                (letters ? lettersOnly : withDigits).push_back(code);
            }
        }
    }
    for (auto* group : {&lettersOnly, &withDigits}) {
        // A Fisher-Yates shuffle from the end: slot i - 1 swaps with a slot drawn from 0 to i - 1,
        // itself included. Each group is shuffled on its own, so the two do not mix.
        for (std::size_t i = group->size(); i > 1; --i) {
            std::swap((*group)[i - 1], (*group)[below(i)]);
        }
        for (const auto& code : *group) {
            codes_ += code;
        }
    }
}

// Each call moves state_ on, so a value depends on how many draws came before it; an extra draw
// anywhere changes what follows.
std::uint64_t DemoGrantees::random() {
    // splitmix64: the same sequence on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    // The products wrap modulo 2 to the 64th, which unsigned arithmetic defines and the mixing
    // relies on.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string DemoGrantees::name() {
    std::string place = Places[below(std::size(Places))];
    std::string kind = Kinds[below(std::size(Kinds))];
    // Draws 3 to 5 share the default, so about half the names are just place and kind.
    switch (below(6)) {
    case 0:
        return "The " + place + " " + kind;
    case 1:
        // The second place is drawn independently and may equal the first.
        return place + " & " + Places[below(std::size(Places))] + " " + kind;
    case 2:
        return "Friends of " + place + " " + kind;
    default:
        return place + " " + kind;
    }
}

std::string DemoGrantees::comments() {
    std::string text = Notes[below(std::size(Notes))];
    // Adds 0 to 2 further notes, so a comment holds one to three. The same note can come up twice.
    for (std::size_t more = below(3); more > 0; --more) {
        // About half the joins are line breaks, which gives the register memos of more than one
        // line.
        text += below(2) == 0 ? " " : "\r\n";
        text += Notes[below(std::size(Notes))];
    }
    return text;
}

DemoGrantee DemoGrantees::next() {
    DemoGrantee grantee;
    auto& f = grantee.fields;
    // made_ counts the grantees handed out so far, and each code takes three characters: the third
    // grantee (made_ is 2) gets characters 6 to 8. Once the 46,656 codes are used up the code
    // stays empty; without the test, substr would throw past the end.
    f[0] = made_ * 3 < codes_.size() ? codes_.substr(made_ * 3, 3) : std::string();
    f[1] = name();
    // The 1 added to the draw keeps the house number from being 0; it runs from 1 to 9899.
    f[2] = number(1 + below(9899)) + " " + Streets[below(std::size(Streets))] + " " +
           StreetKinds[below(std::size(StreetKinds))];
    // Two draws in ten give a suite from 100 to 999, one gives a PO box, and the other seven leave
    // the second address line empty.
    switch (below(10)) {
    case 0:
    case 1:
        f[3] = "Suite " + number(100 + below(900));
        break;
    case 2:
        f[3] = "PO Box " + number(1 + below(9999));
        break;
    default:
        break;
    }
    f[4] = std::string(Cities[below(std::size(Cities))]) + ", " + States[below(std::size(States))];
    // Starting at 10000 keeps the code at five digits without padding; the highest is 99998.
    f[5] = number(10000 + below(89999));
    // About one in ten gets a four-digit extension, from 1000 to 9998.
    if (below(10) == 0) {
        f[5] += "-" + number(1000 + below(8999));
    }
    // About one grantee in six has comments; for the others the text is left unset.
    if (below(6) == 0) {
        grantee.comments = comments();
    }
    // Comes last because the code above is looked up with the count before this grantee.
    ++made_;
    return grantee;
}

} // namespace kelvo::admin
