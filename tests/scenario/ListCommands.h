// The scenario commands of lists and popup menus:
//   click LABEL row N, rclick LABEL [row N], dclick LABEL [row N]   (without `row N`: the list's empty area
//                                                                    below its rows)
//   scroll LABEL up|down|pageup|pagedown|top|bottom                 (through the list's scroll bar)
//   thumb LABEL P                                                   (drag the thumb to P and release it)
//   wheel LABEL up|down                                             (one notch over the rows)
//   popup N | popup none                                            (choose item N of the open popup menu,
//                                                                    or close it with Escape)
//   expect popup "TEXT"        the open popup menu, written as its text ('|' between items, '~' before a
//                              disabled one)
//   expect rows LABEL "c1|c2" ...   the list shows exactly these whole rows, each as its columns without
//                                   trailing blanks
//   expect selected LABEL N, expect thumb LABEL P, expect scrollbar LABEL shown|hidden,
//   expect visible LABEL N
// A list is read through Qt alone, as the runtime's list widget offers itself to scripted runs (its
// QTreeView, its QScrollBar and its properties; platform/runtime/src/ListBox.h).
//
// Main stack only.
#pragma once

#include "ArgReader.h"
#include "CommandTable.h"

#include <QString>

namespace kelvo::scenario {

/// Adds the rows of the list and popup commands (all but `click LABEL row N`, which shares its name with
/// `click LABEL`).
void addListCommands(CommandTable& table);

/// The action of `click LABEL row N` once `click` has read LABEL and sees `row` next.
[[nodiscard]] Action parseListRowClick(const QString& label, ArgReader& in);

} // namespace kelvo::scenario
