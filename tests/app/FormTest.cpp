// Tests of the update form called from a browse: a duplicate key keeps the form open until corrected, a
// cancel with only comments typed asks first, a change beaten by another station shows that station's version
// with ditto recalling the user's value, and the form reopens where it first opened. Each runs the real
// program through BrowseHarness.h.
#include "BrowseHarness.h"

#include "browse/Browse.h"
#include "shell/GranteeFile.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"

#include <QMessageBox>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kelvo::app {
namespace {

using namespace kelvo::app::testing::browse;

// --- the update form ------------------------------------------------------------------------------------

TEST_F(BrowseTest, ADuplicateCodeKeepsTheFormOpenUntilTheCodeIsCorrected) {
    // The script relies on these records holding the code AAB, which the first attempt repeats,
    // and not ZZA, which the second attempt uses.
    makeRegister(grantees(30));
    // Filled through the pointer given to answerBox, so it has to outlive the whole run and is
    // read only in a step after the box.
    std::string text;
    run(&BrowseByID, {waitFor(BY_ID), once([] { keyOnList(BY_ID, Qt::Key_Insert); }), waitFor(ADD_CAPTION), once([] {
                          retype(ADD_CAPTION, "?GID:GRANTEE_ID", "AAB");
                          // The name typed in this failed attempt is the value that the later
                          // Ctrl+' has to bring back.
                          retype(ADD_CAPTION, "?GID:GRANTEE", "Twin");
                          clickButton(ADD_CAPTION, "?OK");
                      }),
                      answerBox("Duplicate Key Error", QMessageBox::Ok, &text), waitFor(ADD_CAPTION), once([&] {
                          EXPECT_EQ(text, "Adding this record creates a duplicate entry for the key:GID:KeyGranteeID");
                          // After the box the focus has to be on the field that caused the clash,
                          // although the last action before it was a click on OK.
                          EXPECT_TRUE(focused(ADD_CAPTION, "?GID:GRANTEE_ID"));
                          // Ctrl+' recalls the values of the failed attempt field by field.
                          retype(ADD_CAPTION, "?GID:GRANTEE", "x");
                          // The x has just replaced the name, so finding Twin in the next step can
                          // only come from the recall and not from text left in the field.
                          press(editOf(ADD_CAPTION, "?GID:GRANTEE"), Qt::Key_Apostrophe, Qt::ControlModifier, "'");
                      }),
                      once([] {
                          EXPECT_EQ(textOf(ADD_CAPTION, "?GID:GRANTEE"), "Twin");
                          // Only the code is corrected. The recalled name is saved with it, which
                          // the browse confirms by showing Twin in the highlighted row.
                          retype(ADD_CAPTION, "?GID:GRANTEE_ID", "ZZA");
                          clickButton(ADD_CAPTION, "?OK");
                      }),
                      waitFor(BY_ID), once([] {
                          EXPECT_EQ(highlightedText(BY_ID), "ZZA");
                          EXPECT_EQ(highlightedText(BY_ID, 1), "Twin");
                      })});
}

// Cancels twice to cover two answers: Cancel returns to the open form, and No drops the typed text
// and goes back to the browse with its five rows.
TEST_F(BrowseTest, CancellingAFormWithOnlyCommentsTypedAsksFirst) {
    makeRegister(grantees(5));
    std::string text;
    run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), once([] {
                          // The comments are the file's memo, declared apart from the fixed record
                          // fields, so this covers a change that a comparison of those fields
                          // alone would not see.
                          typeInto(editOf(ADD_CAPTION, "?GID:COMMENTS"), "note");
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      answerBox("Update Cancelled", QMessageBox::Cancel, &text), once([&] {
                          EXPECT_EQ(text, "Do you want to save the changes to this record?");
                          // An assertion rather than an expectation, because the second click
                          // needs the form to be still there.
                          ASSERT_NE(window(ADD_CAPTION), nullptr);
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      answerBox("Update Cancelled", QMessageBox::No), waitFor(BY_ID),
                      once([] { EXPECT_EQ(rows(BY_ID).size(), 5u); })});
}

TEST_F(BrowseTest, AChangeBeatenByAnotherStationShowsItsVersionAndDittoRecallsTheUsersValue) {
    makeRegister(grantees(5));
    // The caption carries the code of the record being changed and has to match exactly, including
    // the two spaces. The lambdas capture the pointer by value, and the literal it points to lasts
    // for the whole program.
    const char* caption = "Record will be Changed  (AAA)";
    std::string text;
    run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?CHANGE"); }), waitFor(caption), once([caption] {
                          // The other station writes while the form is already open and before OK
                          // is clicked. Done earlier, the form would simply load Elsewhere and
                          // there would be no conflict.
                          asAnotherStation([](files::FileInstance& station) {
                              // Reading in code order makes the first NEXTfile return AAA, the
                              // same record that the form is changing.
                              files::SETkey(station.key(GID_KEYGRANTEEID_INDEX));
                              files::View view(station);
                              files::OPENfile(view, files::ViewOpenMode);
                              files::NEXTfile(view);
                              station.setField(GID_ADDR1_FIELD, "Elsewhere");
                              files::PUTfile(station);
                              // Checked straight after the write: if the PUT failed, the form
                              // would meet no conflict and the later steps would fail for a
                              // misleading reason.
                              EXPECT_EQ(files::ERRCODE(), 0);
                          });
                          retype(caption, "?GID:ADDR1", "Mine");
                          clickButton(caption, "?OK");
                      }),
                      answerBox("Record Was Not Updated", QMessageBox::Ok), waitFor(caption), once([caption] {
                          EXPECT_EQ(textOf(caption, "?GID:ADDR1"), "Elsewhere");
                          QWidget* addr = editOf(caption, "?GID:ADDR1");
                          // No typing comes before Ctrl+' in this step, so it puts the focus on
                          // the address field itself.
                          addr->setFocus();
                          press(addr, Qt::Key_Apostrophe, Qt::ControlModifier, "'");
                      }),
                      once([caption] {
                          EXPECT_EQ(textOf(caption, "?GID:ADDR1"), "Mine");
                          // This second OK has to go through without a box, because the form now
                          // starts from the other station's version. The browse then shows Mine.
                          clickButton(caption, "?OK");
                      }),
                      waitFor(BY_ID), once([] { EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "Mine"); })});
}

TEST_F(BrowseTest, TheFormOpensWhereItFirstOpenedAndItsFirstDittoIsBlank) {
    makeRegister(grantees(5));
    QPoint first;
    run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), once([&] {
                          first = window(ADD_CAPTION)->pos();
                          // Moving the form separates the two possible rules: a form that
                          // remembered its last place would reopen 40 right and 30 down from the
                          // first and fail the later comparison.
                          window(ADD_CAPTION)->move(first + QPoint(40, 30));
                          QWidget* name = editOf(ADD_CAPTION, "?GID:GRANTEE");
                          typeInto(name, "abc");
                          // No attempt has been made in this run yet, so there is nothing to
                          // recall and abc has to give way to a blank.
                          press(name, Qt::Key_Apostrophe, Qt::ControlModifier, "'");
                      }),
                      once([] {
                          EXPECT_EQ(textOf(ADD_CAPTION, "?GID:GRANTEE"), "");
                          // No answerBox follows, so the script expects this Cancel to return to
                          // the browse without a question.
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      waitFor(BY_ID), once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), once([&] {
                          EXPECT_EQ(window(ADD_CAPTION)->pos(), first);
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      waitFor(BY_ID)});
}

} // namespace
} // namespace kelvo::app
