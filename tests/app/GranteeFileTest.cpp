// Tests of the grantee file's data dictionary as the file layer reads it: the record layout at its offsets,
// the keys and their rules on a real register (a blank code stored twice and listed by neither key's
// duplicate test, a second equal code refused).
#include "RegisterFolder.h"

#include "shell/GranteeFile.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"

#include <gtest/gtest.h>

using namespace kelvo::app;
namespace files = kelvo::files;

namespace {

TEST(GranteeDeclaration, LayoutAsTheFileLayerComputesIt) {
    const files::FileDeclaration& declaration = granteeDeclaration();
    EXPECT_EQ(declaration.problem(), "");
    EXPECT_EQ(declaration.recordSize(), GRANTEE_RECORD_SIZE);
    ASSERT_EQ(declaration.fields.size(), GRANTEE_RECORD_LAYOUT.size());
    for (std::size_t i = 0; i < GRANTEE_RECORD_LAYOUT.size(); ++i) {
        EXPECT_EQ(declaration.fieldOffset(i), GRANTEE_RECORD_LAYOUT[i].offset) << GRANTEE_RECORD_LAYOUT[i].name;
    }
    EXPECT_EQ(declaration.findField("GID:CITY_STATE"), GID_CITY_STATE_FIELD);
    EXPECT_EQ(declaration.findKey("GID:KEYGRANTEEID"), GID_KEYGRANTEEID_INDEX);
    EXPECT_EQ(declaration.findKey("GID:KEYGRANTEE"), GID_KEYGRANTEE_INDEX);
    EXPECT_EQ(declaration.memoSize(), GID_COMMENTS_SIZE);
}

/// Adds a record with `code` and `name` to `file`; returns the error code.
int add(files::FileInstance& file, std::string_view code, std::string_view name) {
    file.clear();
    file.setField(GID_GRANTEE_ID_FIELD, code);
    file.setField(GID_GRANTEE_FIELD, name);
    files::ADDfile(file);
    return files::ERRCODE();
}

TEST(GranteeDeclaration, KeyRulesOnARegister) {
    const kelvo::app::testing::RegisterFolder folder;
    files::FileInstance file(granteeDeclaration());
    files::CREATEfile(file);
    files::OPENfile(file);
    ASSERT_EQ(files::ERRCODE(), 0);

    EXPECT_EQ(add(file, "AB1", "Smith"), 0);
    // Codes compare without regard to case.
    EXPECT_EQ(add(file, "ab1", "Jones"), files::CreatesDuplicateKey);
    // Names may repeat; blank codes are not entered in the code key, so they never clash.
    EXPECT_EQ(add(file, "", "Smith"), 0);
    EXPECT_EQ(add(file, "", "Smith"), 0);
    EXPECT_FALSE(files::DUPLICATEkey(file.key(GID_KEYGRANTEEID_INDEX)));
    files::CLOSEfile(file);
}

} // namespace
